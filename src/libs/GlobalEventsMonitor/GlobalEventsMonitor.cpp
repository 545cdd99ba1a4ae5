#include "GlobalEventsMonitor/GlobalEventsMonitor.h"

#include "GlobalEventsMonitor/GlobalEventsMonitorHooks.h"
#include "GlobalEventsMonitor/GlobalMouseListener.h"
#include "kits/log/Log.h"
#include "platform/desktop/HookSource.h"

LOG_MODULE("GlobalEventsMonitor");

GlobalEventsMonitor::GlobalEventsMonitor() : GlobalEventsMonitor(Desktop::createPlatformHookBackend()) {}

GlobalEventsMonitor::GlobalEventsMonitor(std::unique_ptr<Desktop::HookBackend> backend)
{
    LOG_DEBUG;
    // The listeners' signals carry keys to the main thread as queued calls.
    qRegisterMetaType<DeviceKeys::Key>("DeviceKeys::Key");
    m_hooks = std::make_unique<GlobalEventsMonitorHooks>(*this, std::move(backend));
}

GlobalEventsMonitor::~GlobalEventsMonitor()
{
    if (m_mouseListeners.clear() > 0) {
        LOG_INFO << "Mouse listeners enabled during shutdown.";
    }
    if (m_keyboardListeners.clear() > 0) {
        LOG_INFO << "Keyboard listeners enabled during shutdown.";
    }
    m_hooks.reset();
}

// The registry's mutex is released before the hooks are told: disabling joins
// the hook thread, which may be waiting for that mutex in a dispatch.
void GlobalEventsMonitor::addKeyboardListener(GlobalKeyboardListener* listener)
{
    m_hooks->setKeyboardEnabled(m_keyboardListeners.add(listener));
}

void GlobalEventsMonitor::removeKeyboardListener(GlobalKeyboardListener* listener)
{
    m_hooks->setKeyboardEnabled(m_keyboardListeners.remove(listener));
}

bool GlobalEventsMonitor::hasKeyboardListener(GlobalKeyboardListener* listener) const
{
    return m_keyboardListeners.contains(listener);
}

void GlobalEventsMonitor::addMouseListener(GlobalMouseListener* listener)
{
    m_hooks->setMouseEnabled(m_mouseListeners.add(listener));
}

void GlobalEventsMonitor::removeMouseListener(GlobalMouseListener* listener)
{
    m_hooks->setMouseEnabled(m_mouseListeners.remove(listener));
}

// Every listener hears every key, also after one of them asked to keep it.
bool GlobalEventsMonitor::notifyKeyPressed(DeviceKeys::Key key)
{
    bool keep = false;
    m_keyboardListeners.dispatch([&](GlobalKeyboardListener* listener) { keep = listener->onKeyPressed(key) || keep; });
    return keep;
}

bool GlobalEventsMonitor::notifyKeyReleased(DeviceKeys::Key key)
{
    bool keep = false;
    m_keyboardListeners.dispatch([&](GlobalKeyboardListener* listener) { keep = listener->onKeyReleased(key) || keep; });
    return keep;
}

void GlobalEventsMonitor::notifyMouseMoved(const QPoint& pos)
{
    m_mouseListeners.dispatch([&](GlobalMouseListener* listener) { emit listener->moved(pos); });
}
