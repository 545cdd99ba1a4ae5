#include "GlobalEventsMonitor/GlobalKeyListener.h"

bool GlobalKeyListener::onKeyPressed(DeviceKeys::Key key)
{
    emit pressed(key);
    return true;
}

bool GlobalKeyListener::onKeyReleased(DeviceKeys::Key key)
{
    emit released(key);
    return true;
}
