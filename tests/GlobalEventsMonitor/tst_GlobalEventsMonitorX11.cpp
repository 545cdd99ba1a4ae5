// The X11 hooks on a private virtual X server: keys and pointer movements
// synthesised with XTest reach the listeners as DeviceKeys keys and screen
// positions. Skips where no such server can be started.

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "GlobalEventsMonitor/GlobalKeyListener.h"
#include "GlobalEventsMonitor/GlobalMouseListener.h"
#include "desktop/XTestInput.h"
#include "kits/log/LogPipeline.h"
#include "platform/desktop/HookSource.h"

#include <QSignalSpy>
#include <QTest>

using DeviceKeys::Key;

namespace {

constexpr quint32 kLeftCtrl = 37;
constexpr quint32 kDown = 116;
constexpr quint32 kF12 = 96;
constexpr quint32 kA = 38;

} // namespace

class tst_GlobalEventsMonitorX11 : public QObject
{
    Q_OBJECT

private:
    XTestInput m_input;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<DeviceKeys::Key>("DeviceKeys::Key");
        if (const QString skip = m_input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
    }

    void keysReachTheListener()
    {
        GlobalEventsMonitor monitor;
        GlobalKeyListener listener;
        QSignalSpy pressed(&listener, &GlobalKeyListener::pressed);
        QSignalSpy released(&listener, &GlobalKeyListener::released);
        monitor.addKeyboardListener(&listener);

        // The hook installs itself on its own thread: tap until it hears.
        QTRY_VERIFY_WITH_TIMEOUT((m_input.key(kF12, true), m_input.key(kF12, false), QTest::qWait(20),
                                  released.count() > 0),
                                 5000);
        pressed.clear();
        released.clear();

        m_input.key(kLeftCtrl, true);
        m_input.key(kDown, true);
        m_input.key(kDown, false);
        m_input.key(kLeftCtrl, false);
        QTRY_COMPARE(released.count(), 2);
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed.at(0).first().value<Key>(), Key::Key_LeftCtrl);
        QCOMPARE(pressed.at(1).first().value<Key>(), Key::Key_Down);
        QCOMPARE(released.at(0).first().value<Key>(), Key::Key_Down);
        QCOMPARE(released.at(1).first().value<Key>(), Key::Key_LeftCtrl);

        // A second press of a held key is a repeat, which is not reported.
        m_input.key(kA, true);
        m_input.key(kA, true);
        m_input.key(kA, false);
        QTRY_COMPARE(released.count(), 3);
        QCOMPARE(pressed.count(), 3);
        monitor.removeKeyboardListener(&listener);
    }

    void pointerPositions()
    {
        GlobalEventsMonitor monitor;
        GlobalMouseListener listener;
        QSignalSpy moved(&listener, &GlobalMouseListener::moved);
        monitor.addMouseListener(&listener);

        QTRY_VERIFY_WITH_TIMEOUT((m_input.moveTo({10, 10}), m_input.moveTo({11, 11}), QTest::qWait(20),
                                  moved.count() > 0),
                                 5000);
        m_input.moveTo({321, 123});
        QTRY_COMPARE(moved.last().first().toPoint(), QPoint(321, 123));
        monitor.removeMouseListener(&listener);
    }

    void stoppedHookReportsNothing()
    {
        Log::LogCapture capture;
        GlobalEventsMonitor monitor;
        GlobalKeyListener listener;
        QSignalSpy pressed(&listener, &GlobalKeyListener::pressed);
        monitor.addKeyboardListener(&listener);
        QTRY_VERIFY(capture.contains(Log::Severity::Info, "Start keyboard hook"));
        monitor.removeKeyboardListener(&listener);
        QVERIFY(capture.contains(Log::Severity::Info, "End keyboard hook"));
        m_input.key(kA, true);
        m_input.key(kA, false);
        QTest::qWait(100);
        QCOMPARE(pressed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_GlobalEventsMonitorX11)
#include "tst_GlobalEventsMonitorX11.moc"
