#pragma once

// Reports every key press and release it receives and keeps each of them from
// the other programs: while it is registered, keys typed anywhere reach only its
// receivers. The signals are emitted on the keyboard hook thread.

#include "GlobalEventsMonitor/GlobalKeyboardListener.h"

#include <QObject>

class GlobalKeyListener : public QObject, public GlobalKeyboardListener
{
    Q_OBJECT
public:
    GlobalKeyListener() = default;

    bool onKeyPressed(DeviceKeys::Key key) override;
    bool onKeyReleased(DeviceKeys::Key key) override;

signals:
    void pressed(DeviceKeys::Key key);
    void released(DeviceKeys::Key key);
};
