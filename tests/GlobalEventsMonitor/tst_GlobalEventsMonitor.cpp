// The monitor with its hook threads, driven through fake hooks that deliver
// events on those threads.

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "GlobalEventsMonitor/GlobalHotkeyListener.h"
#include "GlobalEventsMonitor/GlobalKeyListener.h"
#include "GlobalEventsMonitor/GlobalMouseListener.h"
#include "desktop/FakeHooks.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using DeviceKeys::Key;

namespace {

// Records what it was called with and answers as told; can be made to wait
// inside its call until released.
class RecordingListener : public GlobalKeyboardListener
{
public:
    explicit RecordingListener(bool answer) : m_answer(answer) {}

    bool onKeyPressed(Key key) override { return called(key); }
    bool onKeyReleased(Key key) override { return called(key); }

    int calls() const { return m_calls.load(); }

    void blockCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocking = true;
    }
    bool waitUntilInside()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_inside; });
    }
    void unblock()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocking = false;
        m_changed.notify_all();
    }

private:
    bool called(Key)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_blocking; });
        m_inside = false;
        ++m_calls;
        return m_answer;
    }

    const bool m_answer;
    std::atomic<int> m_calls{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_blocking = false;
    bool m_inside = false;
};

// Runs a call on a thread of its own and tells whether it has returned.
class Background
{
public:
    explicit Background(std::function<void()> call)
        : m_thread([this, call = std::move(call)] {
              call();
              m_done = true;
          })
    {
    }
    ~Background() { m_thread.join(); }
    bool done() const { return m_done.load(); }

private:
    std::atomic_bool m_done{false};
    std::thread m_thread;
};

} // namespace

class tst_GlobalEventsMonitor : public QObject
{
    Q_OBJECT

private slots:
    void noListenerNoHook()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        QCOMPARE(hooks.press(Key::Key_A), std::nullopt);
        QCOMPARE(hooks.keyboardStarts(), 0);
        QVERIFY(!hooks.move({1, 2}));
        QCOMPARE(hooks.mouseStarts(), 0);
    }

    void everyListenerHearsEveryKey()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener keeps(true), passes(false), alsoKeeps(true);

        monitor.addKeyboardListener(&passes);
        QTRY_VERIFY(hooks.keyboardRunning());
        QCOMPARE(hooks.press(Key::Key_A), false);
        monitor.addKeyboardListener(&keeps);
        monitor.addKeyboardListener(&alsoKeeps);
        QCOMPARE(hooks.release(Key::Key_A), true);
        QCOMPARE(passes.calls(), 2);
        QCOMPARE(keeps.calls(), 1);
        QCOMPARE(alsoKeeps.calls(), 1);
        QCOMPARE(hooks.keyboardStarts(), 1); // one thread for all listeners

        monitor.removeKeyboardListener(&keeps);
        monitor.removeKeyboardListener(&alsoKeeps);
        monitor.removeKeyboardListener(&passes);
        QVERIFY(!hooks.keyboardRunning());
        QCOMPARE(hooks.threadsAlive(), 0);
    }

    void listenerRegisteredTwice()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener listener(false);
        monitor.addKeyboardListener(&listener);
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(hooks.keyboardRunning());
        hooks.press(Key::Key_B);
        QCOMPARE(listener.calls(), 2);
        monitor.removeKeyboardListener(&listener);
        QVERIFY(monitor.hasKeyboardListener(&listener));
        hooks.release(Key::Key_B);
        QCOMPARE(listener.calls(), 3);
        monitor.removeKeyboardListener(&listener);
        QVERIFY(!monitor.hasKeyboardListener(&listener));
        monitor.removeKeyboardListener(&listener); // not registered: nothing changes
        QCOMPARE(hooks.keyboardStarts(), 1);
    }

    // Repeats and codes without a key pass unreported and are never kept.
    void unreportedKeyEvents()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener listener(true);
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(hooks.keyboardRunning());

        QCOMPARE(hooks.press(Key::Key_LeftAlt), true);
        QCOMPARE(hooks.press(Key::Key_LeftAlt, true), false);
        QCOMPARE(hooks.key(0, true), false);
        QCOMPARE(hooks.key(0x2FF, false), false);
        QCOMPARE(listener.calls(), 1);
    }

    void hotkeyThroughTheHook()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        GlobalHotkeyListener hotkey({Key::Key_LeftCtrl, Key::Key_Down}, true);
        QSignalSpy released(&hotkey, &GlobalHotkeyListener::released);
        monitor.addKeyboardListener(&hotkey);
        QTRY_VERIFY(hooks.keyboardRunning());

        QCOMPARE(hooks.press(Key::Key_LeftCtrl), false);
        QCOMPARE(hooks.press(Key::Key_Down), true);
        QCOMPARE(hooks.release(Key::Key_Down), true);
        QCOMPARE(hooks.release(Key::Key_LeftCtrl), false);
        QTRY_COMPARE(released.count(), 1);
        monitor.removeKeyboardListener(&hotkey);
    }

    void mouseHookFollowsItsListeners()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        GlobalMouseListener first, second;
        QSignalSpy moved(&first, &GlobalMouseListener::moved);

        monitor.addMouseListener(&first);
        QTRY_VERIFY(hooks.mouseRunning());
        monitor.addMouseListener(&second);
        QVERIFY(hooks.move({640, 400}));
        QTRY_COMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().toPoint(), QPoint(640, 400));

        monitor.removeMouseListener(&first);
        QVERIFY(hooks.mouseRunning());
        monitor.removeMouseListener(&second);
        QVERIFY(!hooks.mouseRunning());
        QCOMPARE(hooks.mouseStarts(), 1);
        QCOMPARE(hooks.keyboardStarts(), 0);
    }

    // Once removeMouseListener has returned, no movement reaches the listener,
    // however fast the pointer moves.
    void noMovementAfterRemoval()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        GlobalMouseListener listener;
        std::atomic<int> moves{0};
        connect(&listener, &GlobalMouseListener::moved, &listener, [&] { ++moves; }, Qt::DirectConnection);
        monitor.addMouseListener(&listener);
        QTRY_VERIFY(hooks.mouseRunning());

        std::atomic_bool stop{false};
        std::thread mover([&] {
            for (int x = 0; !stop.load(); ++x)
                hooks.move({x % 1000, 7});
        });
        QTRY_VERIFY(moves.load() > 10);
        monitor.removeMouseListener(&listener);
        const int afterRemoval = moves.load();
        QTest::qWait(50);
        stop = true;
        mover.join();
        QCOMPARE(moves.load(), afterRemoval);
        QCOMPARE(hooks.threadsAlive(), 0);
    }

    // A listener being called while it is removed: the removal waits for that
    // call, so the owner may destroy the listener once removal has returned.
    void removalWaitsForDispatchInFlight()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener stays(false);
        auto leaving = std::make_unique<RecordingListener>(true);
        monitor.addKeyboardListener(&stays);
        monitor.addKeyboardListener(leaving.get());
        QTRY_VERIFY(hooks.keyboardRunning());

        leaving->blockCalls();
        std::optional<bool> kept;
        auto typing = std::make_unique<Background>([&] { kept = hooks.press(Key::Key_Q); });
        QVERIFY(leaving->waitUntilInside());

        auto removing = std::make_unique<Background>([&] { monitor.removeKeyboardListener(leaving.get()); });
        QTest::qWait(100);
        QVERIFY(!removing->done());
        leaving->unblock();
        removing.reset();
        typing.reset();
        QCOMPARE(kept, true);

        const int callsAtRemoval = leaving->calls();
        leaving.reset(); // what an owner does right after removing it
        QCOMPARE(hooks.release(Key::Key_Q), false);
        QCOMPARE(stays.calls(), 2);
        QCOMPARE(callsAtRemoval, 1);
        monitor.removeKeyboardListener(&stays);
    }

    // A listener may remove itself from within its own call without waiting for it.
    void listenerRemovesItselfWhileCalled()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        GlobalKeyListener self;
        RecordingListener other(false);
        monitor.addKeyboardListener(&other);
        monitor.addKeyboardListener(&self);
        connect(&self, &GlobalKeyListener::pressed, &self, [&] { monitor.removeKeyboardListener(&self); },
                Qt::DirectConnection);
        QTRY_VERIFY(hooks.keyboardRunning());
        QCOMPARE(hooks.press(Key::Key_W), true);
        QVERIFY(!monitor.hasKeyboardListener(&self));
        QCOMPARE(hooks.release(Key::Key_W), false);
        monitor.removeKeyboardListener(&other);
    }

    // Stopping a hook joins its thread also while it is still installing.
    void stoppingWhileStarting()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener listener(true);
        hooks.holdInstalls(true);
        monitor.addKeyboardListener(&listener);
        QVERIFY(hooks.waitForHeldInstall());

        monitor.removeKeyboardListener(&listener);
        QCOMPARE(hooks.threadsAlive(), 0);
        hooks.holdInstalls(false);
        QCOMPARE(hooks.press(Key::Key_E), std::nullopt);
        QCOMPARE(listener.calls(), 0);

        // And it starts again normally.
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(hooks.keyboardRunning());
        QCOMPARE(hooks.press(Key::Key_E), true);
        monitor.removeKeyboardListener(&listener);
    }

    void destroyedWhileStarting()
    {
        FakeHooks hooks;
        RecordingListener listener(true);
        {
            GlobalEventsMonitor monitor(hooks.backend());
            hooks.holdInstalls(true);
            monitor.addKeyboardListener(&listener);
            GlobalMouseListener mouse;
            monitor.addMouseListener(&mouse);
            QVERIFY(hooks.waitForHeldInstall());
        }
        QCOMPARE(hooks.threadsAlive(), 0);
        QCOMPARE(GlobalEventsMonitor::instance(), nullptr);
    }

    void shutdownWithListeners()
    {
        FakeHooks hooks;
        Log::LogCapture capture;
        RecordingListener listener(true);
        GlobalMouseListener mouse;
        {
            GlobalEventsMonitor monitor(hooks.backend());
            monitor.addKeyboardListener(&listener);
            monitor.addMouseListener(&mouse);
            QTRY_VERIFY(hooks.keyboardRunning() && hooks.mouseRunning());
        }
        QVERIFY(capture.contains(Log::Severity::Info, "Mouse listeners enabled during shutdown."));
        QVERIFY(capture.contains(Log::Severity::Info, "Keyboard listeners enabled during shutdown."));
        QVERIFY(capture.contains(Log::Severity::Info, "keyboard hook enabled during shutdown"));
        QVERIFY(capture.contains(Log::Severity::Info, "End mouse hook"));
        QCOMPARE(hooks.threadsAlive(), 0);
        QCOMPARE(listener.calls(), 0);
    }

    // A hook that cannot be installed says so and is tried again at the next enable.
    void failedInstallIsRetried()
    {
        FakeHooks hooks;
        Log::LogCapture capture;
        GlobalEventsMonitor monitor(hooks.backend());
        RecordingListener listener(true);
        hooks.failInstalls(true);
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Cannot install the keyboard hook: installing is made to fail"));
        QTRY_COMPARE(hooks.threadsAlive(), 0);
        QCOMPARE(hooks.press(Key::Key_R), std::nullopt);

        hooks.failInstalls(false);
        monitor.removeKeyboardListener(&listener);
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(hooks.keyboardRunning());
        QCOMPARE(hooks.press(Key::Key_R), true);
        monitor.removeKeyboardListener(&listener);
    }

    void withoutHooksNothingRuns()
    {
        GlobalEventsMonitor monitor(nullptr);
        RecordingListener listener(true);
        monitor.addKeyboardListener(&listener);
        QVERIFY(monitor.hasKeyboardListener(&listener));
        QCOMPARE(monitor.notifyKeyPressed(Key::Key_T), true);
        monitor.removeKeyboardListener(&listener);
    }
};

QTEST_GUILESS_MAIN(tst_GlobalEventsMonitor)
#include "tst_GlobalEventsMonitor.moc"
