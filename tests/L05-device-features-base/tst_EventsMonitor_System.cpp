// Keys and mouse buttons of the program's own window, as Qt delivers them: first
// to the main window, then to the items in it.

#include "L05-device-features-base/EventsMonitor_System.h"
#include "features/FakeEventsMonitor.h"
#include "FutureWait.h"
#include "kits/log/LogPipeline.h"

#include <QFocusEvent>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <linux/input-event-codes.h>

using DeviceKeys::Key;

namespace {

// X reports the evdev key number plus 8.
constexpr quint32 xKeycode(quint32 evdev)
{
    return evdev + 8;
}

using Reports = QList<QPair<int, Key>>;

Reports reportsOf(const QSignalSpy& spy)
{
    Reports reports;
    for (const QList<QVariant>& arguments : spy)
        reports << qMakePair(arguments.at(0).toInt(), arguments.at(1).value<Key>());
    return reports;
}

// The main window and an item in it, named as the interface names them.
struct Window
{
    Window()
    {
        root.setObjectName(QStringLiteral("RootWindow"));
        item.setObjectName(QStringLiteral("KeyboardView"));
        recordingSwitch.setObjectName(QStringLiteral("MacroRecordingSwitch-2"));
    }

    // One key event as a real delivery passes it on: window first, then the focused item.
    void key(QEvent::Type type, int qtKey, quint32 evdev, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, xKeycode(evdev), 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(&root, &event);
        QCoreApplication::sendEvent(&item, &event);
    }

    void mouse(QEvent::Type type, QObject& target, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(5, 5), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&root, &event);
        QCoreApplication::sendEvent(&target, &event);
    }

    void click(QObject& target)
    {
        mouse(QEvent::MouseButtonPress, target);
        mouse(QEvent::MouseButtonRelease, target);
    }

    QObject root;
    QObject item;
    QObject recordingSwitch;
};

void settle()
{
    TestSupport::spinFor(10);
}

} // namespace

class tst_EventsMonitor_System : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ActionParameters::KeyEvent>();
        qRegisterMetaType<DeviceKeys::Key>();
    }

    void keysOfTheWindow_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<quint32>("evdev");
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("pressEvent");
        QTest::addColumn<int>("releaseEvent");
        QTest::newRow("letter") << int(Qt::Key_A) << quint32(KEY_A) << Key::Key_A << int(ActionParameters::KeyPress)
                                << int(ActionParameters::KeyRelease);
        QTest::newRow("modifier") << int(Qt::Key_Shift) << quint32(KEY_LEFTSHIFT) << Key::Key_LeftShift
                                  << int(ActionParameters::ModifierKeyPress) << int(ActionParameters::ModifierKeyRelease);
        // X11 hands dead keys and Print Screen to Qt as ordinary key events.
        QTest::newRow("dead key") << int(Qt::Key_Dead_Circumflex) << quint32(KEY_GRAVE) << Key::Key_QuoteLeft
                                  << int(ActionParameters::KeyPress) << int(ActionParameters::KeyRelease);
        QTest::newRow("print") << int(Qt::Key_Print) << quint32(KEY_SYSRQ) << Key::Key_Print
                               << int(ActionParameters::KeyPress) << int(ActionParameters::KeyRelease);
    }
    void keysOfTheWindow()
    {
        QFETCH(int, qtKey);
        QFETCH(quint32, evdev);
        QFETCH(Key, key);
        QFETCH(int, pressEvent);
        QFETCH(int, releaseEvent);
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;

        window.key(QEvent::ShortcutOverride, qtKey, evdev);
        window.key(QEvent::KeyPress, qtKey, evdev);
        window.key(QEvent::KeyPress, qtKey, evdev, true); // held: the repeats report nothing
        window.key(QEvent::KeyPress, qtKey, evdev, true);
        settle();
        QCOMPARE(reportsOf(spy), (Reports{{pressEvent, key}}));
        window.key(QEvent::KeyRelease, qtKey, evdev);
        settle();
        QCOMPARE(reportsOf(spy), (Reports{{pressEvent, key}, {releaseEvent, key}}));
    }

    // Quick taps: every release reaches the filter before the queued step has
    // handled its press. Each press and release is reported, in order.
    void quickTapsKeepTheirReleases()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;
        const QList<std::tuple<int, quint32, Key>> taps{
            {Qt::Key_A, KEY_A, Key::Key_A}, {Qt::Key_B, KEY_B, Key::Key_B}, {Qt::Key_C, KEY_C, Key::Key_C}};
        Reports expected;
        for (const auto& [qtKey, evdev, key] : taps) {
            window.key(QEvent::KeyPress, qtKey, evdev);
            window.key(QEvent::KeyRelease, qtKey, evdev);
            expected << qMakePair(int(ActionParameters::KeyPress), key) << qMakePair(int(ActionParameters::KeyRelease), key);
        }
        // A press repeated before the step ran still counts once.
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        window.key(QEvent::KeyRelease, Qt::Key_A, KEY_A);
        expected << qMakePair(int(ActionParameters::KeyPress), Key::Key_A)
                 << qMakePair(int(ActionParameters::KeyRelease), Key::Key_A);
        QVERIFY(spy.isEmpty());
        settle();
        QCOMPARE(reportsOf(spy), expected);
    }

    void unpairedAndUnknownKeys()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;
        Log::LogCapture capture;

        window.key(QEvent::KeyRelease, Qt::Key_A, KEY_A); // never reported pressed
        // A code without a key warns at each receiver and reports nothing.
        window.key(QEvent::KeyPress, Qt::Key_unknown, 0);
        settle();
        QVERIFY(spy.isEmpty());
        QCOMPARE(capture.messages().filter(QStringLiteral("Key wasn't found")).size(), 2);
    }

    // The window loses the keyboard while a key is held (another window takes
    // it), so the key's release goes elsewhere: the key is reported released
    // then, and its next press is reported again. Focus moving between the
    // window's own items releases nothing.
    void keysHeldWhenTheWindowLosesTheKeyboardAreReleased()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;
        QObject other;
        other.setObjectName(QStringLiteral("OtherWindow"));

        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        QFocusEvent itemFocusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&window.item, &itemFocusOut);
        settle();
        QCOMPARE(reportsOf(spy), (Reports{{ActionParameters::KeyPress, Key::Key_A}}));

        QFocusEvent windowFocusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&window.root, &windowFocusOut);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, xKeycode(KEY_A), 0, 0);
        QCoreApplication::sendEvent(&other, &release);
        settle();
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        settle();
        QCOMPARE(reportsOf(spy), (Reports{{ActionParameters::KeyPress, Key::Key_A},
                                          {ActionParameters::KeyRelease, Key::Key_A},
                                          {ActionParameters::KeyPress, Key::Key_A}}));
    }

    void keyboardFlagOff()
    {
        EventsMonitor_System monitor;
        monitor.setMouseEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;
        Log::LogCapture capture;
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        window.key(QEvent::KeyPress, Qt::Key_unknown, 0);
        settle();
        QVERIFY(spy.isEmpty());
        QVERIFY(!capture.contains(Log::Severity::Warning, "Key wasn't found"));
    }

    void aKeyReportedByBothFiltersCountsOnce()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::keyPressRelease);
        Window window;

        monitor.handleKeyboardEvents(Key::Key_QuoteLeft, EventsMonitor_System::kKeyPressType,
                                     EventsMonitor_System::NativeEventFilter);
        window.key(QEvent::KeyPress, Qt::Key_Dead_Circumflex, KEY_GRAVE);
        // Only the filter that reported the press may report the release.
        monitor.handleKeyboardEvents(Key::Key_QuoteLeft, EventsMonitor_System::kKeyReleaseType,
                                     EventsMonitor_System::EventFilter);
        settle();
        QCOMPARE(spy.count(), 1);
        monitor.handleKeyboardEvents(Key::Key_QuoteLeft, EventsMonitor_System::kKeyReleaseType,
                                     EventsMonitor_System::NativeEventFilter);
        QCOMPARE(reportsOf(spy), (Reports{{ActionParameters::KeyPress, Key::Key_QuoteLeft},
                                          {ActionParameters::KeyRelease, Key::Key_QuoteLeft}}));
    }

    void mouseButtons()
    {
        EventsMonitor_System monitor;
        monitor.setMouseEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::mousePressRelease);
        Window window;

        window.mouse(QEvent::MouseButtonPress, window.item);
        settle();
        window.mouse(QEvent::MouseButtonRelease, window.item);
        settle();
        const Reports click{{ActionParameters::MousePress, Key::MouseLeftButton},
                            {ActionParameters::MouseRelease, Key::MouseLeftButton}};
        QCOMPARE(reportsOf(spy), click);
        spy.clear();

        // A quick click: Qt delivers press and release before the event loop turns.
        window.click(window.item);
        settle();
        QCOMPARE(reportsOf(spy), click);
        spy.clear();

        // The second press of a double click is a press too.
        window.mouse(QEvent::MouseButtonDblClick, window.item, Qt::RightButton);
        settle();
        QCOMPARE(reportsOf(spy), (Reports{{ActionParameters::MousePress, Key::MouseRightButton}}));
        spy.clear();

        window.click(window.recordingSwitch);
        window.mouse(QEvent::MouseMove, window.item, Qt::NoButton);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window.root, &wheel);
        settle();
        QVERIFY(spy.isEmpty());
    }

    void mouseFlagOff()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        QSignalSpy spy(&monitor, &EventsMonitor_System::mousePressRelease);
        Window window;
        window.click(window.item);
        settle();
        QVERIFY(spy.isEmpty());
    }

    void invalidationDropsWhatIsQueued()
    {
        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        monitor.setMouseEventsEnabled(true);
        QSignalSpy keys(&monitor, &EventsMonitor_System::keyPressRelease);
        QSignalSpy mouse(&monitor, &EventsMonitor_System::mousePressRelease);
        Window window;
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        window.mouse(QEvent::MouseButtonPress, window.item);
        monitor.invalidate();
        window.key(QEvent::KeyPress, Qt::Key_B, KEY_B);
        window.click(window.item);
        settle();
        QVERIFY(keys.isEmpty());
        QVERIFY(mouse.isEmpty());
    }

    // The owner forwards what its configuration switches on, and only that.
    void ownerForwardsByItsFlags_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("mouse");
        QTest::newRow("mouse only") << false << true;
        QTest::newRow("keyboard only") << true << false;
        QTest::newRow("both") << true << true;
        QTest::newRow("no config") << false << false;
    }
    void ownerForwardsByItsFlags()
    {
        QFETCH(bool, keyboard);
        QFETCH(bool, mouse);
        QJsonObject config;
        if (keyboard || mouse)
            config = {{QStringLiteral("enableKeyboardEvents"), keyboard}, {QStringLiteral("enableMouseEvents"), mouse}};
        FakeEventsMonitor feature({}, config);
        QSignalSpy keys(&feature, &IEventsMonitor::keyPressRelease);
        QSignalSpy buttons(&feature, &IEventsMonitor::mousePressRelease);
        Window window;
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        window.click(window.item);
        settle();
        QCOMPARE(keys.count(), keyboard ? 1 : 0);
        QCOMPARE(buttons.count(), mouse ? 2 : 0);
        QCOMPARE(feature.systemMonitor()->keyboardEventsEnabled(), keyboard);
        QCOMPARE(feature.systemMonitor()->mouseEventsEnabled(), mouse);
    }

    void forwardingEndsWithTheInitContext()
    {
        FakeEventsMonitor feature({}, QJsonObject{{QStringLiteral("enableKeyboardEvents"), true}});
        QSignalSpy keys(&feature, &IEventsMonitor::keyPressRelease);
        Window window;
        feature.setAvailable(true);
        feature.setAvailable(false); // a new init context: the forwarding ends with the old one
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        settle();
        QVERIFY(keys.isEmpty());
    }

    void invalidatingTheMonitorInvalidatesTheFeature()
    {
        FakeEventsMonitor feature({}, QJsonObject{{QStringLiteral("enableKeyboardEvents"), true}});
        QSignalSpy keys(&feature, &IEventsMonitor::keyPressRelease);
        feature.systemMonitor()->invalidate();
        QVERIFY(!feature.isValid());
        Window window;
        window.key(QEvent::KeyPress, Qt::Key_A, KEY_A);
        settle();
        QVERIFY(keys.isEmpty());
    }
};

QTEST_MAIN(tst_EventsMonitor_System)
#include "tst_EventsMonitor_System.moc"
