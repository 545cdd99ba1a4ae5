#pragma once

// The hooks behind GlobalEventsMonitor: a keyboard hook thread and a mouse hook
// thread of the platform's backend, each running only while enabled. Key events
// become DeviceKeys::Key here; auto-repeated presses and events without a key
// are passed on unreported and never kept. Without a backend nothing runs.

#include "DeviceKeys/DeviceKeys.h"
#include "platform/desktop/HookSource.h"
#include "platform/desktop/HookThread.h"

#include <memory>

class GlobalEventsMonitor;

class GlobalEventsMonitorHooks final : private Desktop::HookEventSink
{
public:
    GlobalEventsMonitorHooks(GlobalEventsMonitor& monitor, std::unique_ptr<Desktop::HookBackend> backend);
    // Stops the mouse hook, then the keyboard hook.
    ~GlobalEventsMonitorHooks() override;

    // Main thread; a call that changes nothing does nothing.
    void setKeyboardEnabled(bool enabled);
    void setMouseEnabled(bool enabled);

    // The key of a platform key code; Key_Unknown when it stands for none.
    static DeviceKeys::Key translate(quint32 nativeScanCode);

private:
    bool keyEvent(const Desktop::NativeKeyEvent& event) override;
    void pointerMoved(const QPoint& pos) override;

    GlobalEventsMonitor& m_monitor;
    std::unique_ptr<Desktop::HookBackend> m_backend;
    std::unique_ptr<Desktop::HookThread> m_keyboard;
    std::unique_ptr<Desktop::HookThread> m_mouse;
};
