// The real program on a virtual X server of the test's own: with a system
// tray, and under real pointer moves.

#include "ZelProcess.h"
#include "dbus/DesktopNotifications.h"
#include "dbus/PrivateDBus.h"
#include "desktop/XEmbedTray.h"
#include "desktop/XTestInput.h"
#include "desktop/XvfbServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

// The program on the test's X server, with a session bus that offers no tray
// of its own, so that only the test decides whether there is one.
void useDesktop(ZelProcess& zel, const PrivateDBus& bus)
{
    zel.setEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    zel.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    zel.unsetEnvironmentVariable(QStringLiteral("XDG_CURRENT_DESKTOP"));
}

// The emulated dongle alone, its battery at level (not charging).
void useDongleAt(ZelProcess& zel, int level)
{
    zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QStringLiteral("0"));
    zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_MODELS"), QStringLiteral("D87"));
    zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_BATTERY"), QStringLiteral("%1,0").arg(level));
}

// How long the program may take to answer a pointer move, a click or a new
// device: a sanitized program on a loaded machine takes many seconds, and a
// wait that ends early only makes the test fail where the program is slow.
constexpr int kAnswerMs = 60000;

// Time of the program's own for the battery to be read again at least once
// (every 3000 ms).
constexpr int kNextBatteryReads = 4000;
const QString kNoTrayLine = QStringLiteral("No system tray with messages: critical battery messages are not shown");

// The last state the program reported on a line "<prefix><value>", or -1.
int lastReported(ZelProcess& zel, const QString& prefix)
{
    const QStringList lines = zel.standardOutput().split(QLatin1Char('\n')).filter(prefix);
    return lines.isEmpty() ? -1 : lines.last().mid(prefix.size()).toInt();
}

// The end of the program's error output, where a failure explains itself.
QString tail(ZelProcess& zel)
{
    return zel.standardError().right(4000);
}

} // namespace

class tst_ZelDesktop : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!XTestInput::onPrivateXvfb())
            QSKIP("needs a virtual X server of the test's own");
    }

    // With a tray the close button hides the window and the program goes on;
    // the icon has its picture before it is shown, so Qt has nothing to warn of.
    void closeHidesToTheTray()
    {
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        TestSupport::XEmbedTray tray;
        const QString trayError = tray.start();
        QVERIFY2(trayError.isEmpty(), qPrintable(trayError));

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
        useDesktop(zel, bus);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_RENAME_AND_CLOSE"), QStringLiteral("Hidden to the tray"));
        QVERIFY(zel.run({"-v"}, 120000));
        QVERIFY2(zel.exitStatus() == QProcess::NormalExit && zel.exitCode() == 0, qPrintable(tail(zel)));
        QVERIFY2(zel.standardOutput().contains(QStringLiteral("Window visible after close: 0\n")),
                 qPrintable(zel.standardOutput()));
        QVERIFY(tray.dockRequests() >= 1);
        QVERIFY2(!zel.standardError().contains(QStringLiteral("No Icon set")),
                 qPrintable(zel.logLines().filter(QStringLiteral("No Icon set")).join(QLatin1Char('\n'))));
        QCOMPARE(zel.logLines().filter(QStringLiteral("[Warn    ]")).size(), 0);
        QFile settings(sandbox.filePath(QStringLiteral("config/Vorlan/ZEL/settings.json")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("Hidden to the tray"));
    }

    // The profiles menu widens under the pointer and narrows again when the
    // pointer leaves it: with a device there from the start, with one plugged
    // in while the pointer rests where the menu appears, and with the virtual
    // device added by its button and the pointer leaving over that button.
    // With no device the no-device screen shows and there is no menu.
    void profilesMenuFollowsThePointer_data()
    {
        QTest::addColumn<int>("keyboards");
        QTest::addColumn<bool>("plugWhileOnMenu");
        QTest::addColumn<bool>("virtualWithItsButton");
        QTest::newRow("no device") << 0 << false << false;
        QTest::newRow("a keyboard from the start") << 1 << false << false;
        QTest::newRow("a keyboard plugged in under the pointer") << 0 << true << false;
        QTest::newRow("the virtual device added with its button") << 0 << false << true;
    }

    void profilesMenuFollowsThePointer()
    {
        QFETCH(int, keyboards);
        QFETCH(bool, plugWhileOnMenu);
        QFETCH(bool, virtualWithItsButton);
        const QString expanded = QStringLiteral("Profiles menu expanded: ");
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        XTestInput input;
        const QString inputError = input.open();
        QVERIFY2(inputError.isEmpty(), qPrintable(inputError));
        // Away from where the window will be.
        input.moveTo({1270, 1010});

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        useDesktop(zel, bus);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QString::number(keyboards));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_REPORT_MENU"), QStringLiteral("1"));
        if (virtualWithItsButton)
            zel.setEnvironmentVariable(QStringLiteral("ZEL_USE_VIRTUAL_DEVICES"), QStringLiteral("1"));
        zel.start({"-v"});
        QVERIFY(zel.waitForOutput(QStringLiteral("Window at "), kAnswerMs));
        const auto deviceAdded = [&] {
            QVERIFY(zel.waitForOutput(QStringLiteral("[::onDeviceAdded:"), kAnswerMs));
            QTest::qWait(1500); // until the device's screens have settled
        };
        if (keyboards > 0)
            deviceAdded();
        static const QRegularExpression place(QStringLiteral("Window at (-?\\d+) (-?\\d+) scale ([\\d.]+)"));
        const QRegularExpressionMatch at = place.match(zel.standardOutput());
        QVERIFY(at.hasMatch());
        const QPoint origin(at.captured(1).toInt(), at.captured(2).toInt());
        // Window coordinates in the screen's pixels.
        const double scale = at.captured(3).toDouble();
        const auto inWindow = [&](int x, int y) { return origin + QPoint(qRound(x * scale), qRound(y * scale)); };

        // "Add virtual" lies over the menu, at the window's bottom left corner.
        QPoint buttonCentre;
        if (virtualWithItsButton) {
            QVERIFY(zel.waitForOutput(QStringLiteral("Virtual device button at "), kAnswerMs));
            static const QRegularExpression buttonAt(QStringLiteral("Virtual device button at (\\d+) (\\d+)"));
            const QRegularExpressionMatch button = buttonAt.match(zel.standardOutput());
            QVERIFY2(button.hasMatch(), qPrintable(zel.standardOutput()));
            // In the window, as the program reports it: the window need not lie at the screen's corner.
            buttonCentre = origin + QPoint(button.captured(1).toInt(), button.captured(2).toInt());
            input.moveTo(buttonCentre - QPoint(2, 0));
            input.moveTo(buttonCentre);
            QTest::qWait(200);
            input.button(1, true);
            QTest::qWait(100);
            input.button(1, false);
            QVERIFY2(zel.waitForOutput(QStringLiteral("[::injectVirtualDevice:"), kAnswerMs), qPrintable(zel.standardOutput()));
            QTest::qWait(1500);
        }
        bool menuMade = keyboards > 0 || virtualWithItsButton;
        if (menuMade)
            QVERIFY2(zel.waitForOutput(expanded, kAnswerMs), qPrintable(zel.standardOutput()));

        for (int round = 0; round < 2; ++round) {
            // In small steps, as a hand moves it: onto the menu, then off over
            // the sidebar and beyond, or out of the window in one jump.
            for (int x = 600; x >= 45; x -= 40)
                input.moveTo(inWindow(x, 500));
            input.moveTo(inWindow(45, 500));
            if (!menuMade && !plugWhileOnMenu) {
                // Nothing to widen: the no-device screen covers the window.
                QTest::qWait(1500);
                QVERIFY2(!zel.standardOutput().contains(expanded), qPrintable(zel.standardOutput()));
                break;
            }
            if (!menuMade) {
                // The menu appears under the resting pointer, and widens.
                zel.write("plug\n");
                deviceAdded();
                menuMade = true;
            }
            QVERIFY2(zel.waitUntil([&] { return lastReported(zel, expanded) == 1; }, kAnswerMs),
                     qPrintable(zel.standardOutput()));
            QTest::qWait(700); // fully open
            if (virtualWithItsButton && round == 0) {
                // Over the button that lies over the menu, then straight out.
                input.moveTo(buttonCentre - QPoint(2, 0));
                input.moveTo(buttonCentre);
                QTest::qWait(200);
                input.moveTo(inWindow(700, 500)); // straight from the button, as a quick hand does
            } else if (round == 0) {
                for (int x = 45; x <= 700; x += 40)
                    input.moveTo(inWindow(x, 500));
            } else {
                input.moveTo({1270, 1010}); // out of the window at once
            }
            QVERIFY2(zel.waitUntil([&] { return lastReported(zel, expanded) == 0; }, kAnswerMs),
                     qPrintable(zel.standardOutput()));
            QTest::qWait(700);
        }
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QVERIFY2(zel.exitCode() == 0, qPrintable(tail(zel)));
    }

    // On a laptop's 1366 × 768 screen, lower than the window is laid out for,
    // the window lies on the screen whole and its content, scaled with it,
    // reaches its lower right corner: nothing is cut off.
    void smallScreenShowsTheWholeWindow()
    {
        TestSupport::XvfbServer screen(QStringLiteral("1366x768x24"));
        QVERIFY2(screen.isRunning(), qPrintable(screen.error()));
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        useDesktop(zel, bus);
        zel.setEnvironmentVariable(QStringLiteral("DISPLAY"), QString::fromLatin1(screen.display()));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QStringLiteral("1"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_REPORT_MENU"), QStringLiteral("1"));
        zel.start({"-v"});
        QVERIFY2(zel.waitForOutput(QStringLiteral("Content ends at "), 60000), qPrintable(tail(zel)));
        const QString out = zel.standardOutput();
        const auto numbers = [&out](const char* pattern) {
            const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(out);
            return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint(-1, -1);
        };
        const QPoint at = numbers("Window at (-?\\d+) (-?\\d+) ");
        const QPoint size = numbers("Window size (\\d+) (\\d+)");
        const QPoint end = numbers("Content ends at (\\d+) (\\d+)");
        const QRect window(at, QSize(size.x(), size.y()));
        QVERIFY2(QRect(0, 0, 1366, 768).contains(window), qPrintable(out));
        // As large as the screen's height allows, and as wide as the design's proportions then give.
        QVERIFY2(window.height() >= 766 && window.width() >= 1240 && window.width() <= 1245, qPrintable(out));
        QVERIFY2(qAbs(end.x() - size.x()) <= 1 && qAbs(end.y() - size.y()) <= 1, qPrintable(out));

        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QVERIFY2(zel.exitCode() == 0, qPrintable(tail(zel)));
    }

    // A desktop with a tray and notifications: the dongle's critical battery
    // becomes one message per critical episode, from the detector through the
    // battery feature, the window and Qt's tray to the notification service.
    void criticalBatteryBecomesATrayMessage()
    {
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        DesktopNotifications desktop(bus.address());
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        useDesktop(zel, bus);
        useDongleAt(zel, 3);
        zel.start({"-v"});
        const auto messages = [&] { return desktop.notifications().size(); };
        QVERIFY2(zel.waitUntil([&] { return messages() >= 1; }, kAnswerMs), qPrintable(tail(zel)));
        const DesktopNotifications::Notification message = desktop.notifications().constFirst();
        QCOMPARE(message.summary, QStringLiteral("K87W Receiver"));
        QCOMPARE(message.body, QStringLiteral("The device has a critical battery level. Please plug it into a charger."));
        QCOMPARE(message.hints.value(QStringLiteral("urgency")).toInt(), 2); // critical
        QCOMPARE(message.expireTimeout, 3000);
        QVERIFY(!desktop.trayItems().isEmpty());

        zel.letRun(kNextBatteryReads); // still critical: no second message
        QCOMPARE(messages(), 1);
        zel.write("battery 3 1\n"); // charging ends the episode
        zel.letRun(kNextBatteryReads);
        QCOMPARE(messages(), 1);
        zel.write("battery 2 0\n"); // and falling again begins the next
        QVERIFY(zel.waitUntil([&] { return messages() == 2; }, kAnswerMs));
        zel.letRun(kNextBatteryReads);
        QCOMPARE(messages(), 2);
        QCOMPARE(zel.logLines().filter(kNoTrayLine).size(), 0);

        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QVERIFY2(zel.exitCode() == 0, qPrintable(tail(zel)));
    }

    // Without a tray the message has nowhere to go: one Info line says so, once.
    void criticalBatteryWithoutATrayIsLoggedOnce()
    {
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        useDesktop(zel, bus);
        useDongleAt(zel, 3);
        zel.start({"-v"});
        QVERIFY2(zel.waitForOutput(kNoTrayLine, kAnswerMs), qPrintable(tail(zel)));
        zel.write("battery 3 1\n");
        zel.letRun(kNextBatteryReads);
        zel.write("battery 2 0\n");
        zel.letRun(2 * kNextBatteryReads);
        const QStringList lines = zel.logLines().filter(kNoTrayLine);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.constFirst().contains(QStringLiteral("[Info")), qPrintable(lines.constFirst()));

        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QVERIFY2(zel.exitCode() == 0, qPrintable(tail(zel)));
    }
};

QTEST_GUILESS_MAIN(tst_ZelDesktop)
#include "tst_ZelDesktop.moc"
