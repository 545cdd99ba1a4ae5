#include "GlobalEventsMonitor/GlobalEventsMonitorHooks.h"

#include "DeviceKeys/KeyCodeMaps.h"
#include "DeviceKeys/NativeScanCode.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "kits/log/Log.h"

#include <Qt>

LOG_MODULE("GlobalEventsMonitorHooks");

GlobalEventsMonitorHooks::GlobalEventsMonitorHooks(GlobalEventsMonitor& monitor,
                                                   std::unique_ptr<Desktop::HookBackend> backend)
    : m_monitor(monitor), m_backend(std::move(backend))
{
    LOG_DEBUG;
    if (!m_backend)
        return;
    m_keyboard = std::make_unique<Desktop::HookThread>(QStringLiteral("keyboard hook"),
                                                       [this] { return m_backend->createKeyboardSource(*this); });
    m_mouse = std::make_unique<Desktop::HookThread>(QStringLiteral("mouse hook"),
                                                    [this] { return m_backend->createMouseSource(*this); });
}

GlobalEventsMonitorHooks::~GlobalEventsMonitorHooks()
{
    m_mouse.reset();
    m_keyboard.reset();
}

void GlobalEventsMonitorHooks::setKeyboardEnabled(bool enabled)
{
    LOG_DEBUG;
    if (m_keyboard)
        m_keyboard->setEnabled(enabled);
}

void GlobalEventsMonitorHooks::setMouseEnabled(bool enabled)
{
    LOG_DEBUG;
    if (m_mouse)
        m_mouse->setEnabled(enabled);
}

DeviceKeys::Key GlobalEventsMonitorHooks::translate(quint32 nativeScanCode)
{
    // No Qt key code comes with a hook event: the scan code alone decides.
    return DeviceKeys::keyFromQtKey(Qt::Key_unknown, DeviceKeys::scanCodeFromNativeScanCode(nativeScanCode));
}

bool GlobalEventsMonitorHooks::keyEvent(const Desktop::NativeKeyEvent& event)
{
    LOG_DEBUG;
    if (event.pressed && event.autoRepeat)
        return false;
    const DeviceKeys::Key key = translate(event.nativeScanCode);
    if (key == DeviceKeys::Key::Key_Unknown)
        return false;
    return event.pressed ? m_monitor.notifyKeyPressed(key) : m_monitor.notifyKeyReleased(key);
}

void GlobalEventsMonitorHooks::pointerMoved(const QPoint& pos)
{
    m_monitor.notifyMouseMoved(pos);
}
