#pragma once

// Desktop-wide hooks for tests. GlobalEventsMonitor runs them through its real
// hook threads; the test hands an event to the thread of the hook and waits for
// the answer given there, as the platform's hook would.
//
//   FakeHooks hooks;
//   GlobalEventsMonitor monitor(hooks.backend());
//   std::optional<bool> kept = hooks.press(DeviceKeys::Key::Key_A);  // nothing: no hook runs
//
// Counters tell how many hook threads were started and how many live now.
// holdInstalls keeps new hook threads in their installing step (starting)
// until released or stopped; failInstalls makes them fail to install.

#include "DeviceKeys/DeviceKeys.h"
#include "platform/desktop/HookSource.h"

#include <QPoint>

#include <chrono>
#include <memory>
#include <optional>

class FakeHooks
{
public:
    FakeHooks();
    ~FakeHooks();
    FakeHooks(const FakeHooks&) = delete;
    FakeHooks& operator=(const FakeHooks&) = delete;

    // The backend for the monitor; it shares its state with this object.
    std::unique_ptr<Desktop::HookBackend> backend();

    // One key event on the keyboard hook thread; the answer (true: keep the
    // event from the other programs), or nothing when no keyboard hook runs.
    std::optional<bool> key(quint32 nativeScanCode, bool pressed, bool autoRepeat = false);
    std::optional<bool> press(DeviceKeys::Key key, bool autoRepeat = false);
    std::optional<bool> release(DeviceKeys::Key key);
    // One pointer movement on the mouse hook thread; false when no mouse hook runs.
    bool move(const QPoint& pos);

    bool keyboardRunning() const;
    bool mouseRunning() const;
    int keyboardStarts() const;
    int mouseStarts() const;
    // Hook threads between the start of their installing and the end of their loop.
    int threadsAlive() const;

    void holdInstalls(bool hold);
    // Waits until a hook thread waits in its installing step.
    bool waitForHeldInstall(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void failInstalls(bool fail);

    // The platform code of a key: the inverse of the hooks' translation.
    static quint32 nativeScanCodeOf(DeviceKeys::Key key);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
