// The real program on a Wayland desktop of the test's own (weston with
// XWayland): its window shows, it follows an XWayland program brought to the
// front, and the places that set up what acts on other programs say that it
// reaches XWayland programs only. On an X server the same places say nothing
// of the kind. The compositor's pictures of each step are written to
// session-shots/ beside the test, to be looked at.
//
// Weston's headless back end has no seat: nothing there ever has the focus, so
// XWayland names no active window and no program can come to the front. The
// following is therefore tested with weston drawing into a window on the
// test's private X server instead, whose back end gives it a keyboard and a
// pointer; everything else runs on both.

#include "ZelProcess.h"
#include "dbus/PrivateDBus.h"
#include "desktop/WestonServer.h"
#include "desktop/XTestInput.h"
#include "ScopedEnvironment.h"
#include "platform/desktop/ForegroundProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

Q_DECLARE_METATYPE(TestSupport::WestonServer::Backend)

namespace {

struct Page
{
    const char* command;
    bool noticeOnWayland;
};

QString tail(ZelProcess& zel)
{
    return zel.standardError().right(4000) + zel.standardOutput().right(2000);
}

QString shotsFolder(const QString& session)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("session-shots/") + session);
    QDir().mkpath(folder);
    return folder;
}

// The program over an emulated keyboard, with a session bus of its own that offers no tray.
void prepare(ZelProcess& zel, const PrivateDBus& bus)
{
    zel.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    zel.setEnvironmentVariable(QStringLiteral("ZEL_SESSION_LINKED_PROGRAM"), QStringLiteral(ZEL_TEST_WINDOW));
    zel.unsetEnvironmentVariable(QStringLiteral("XDG_CURRENT_DESKTOP"));
}

// The three places; on Wayland the text page says so only while text goes
// through XTest, as the program's log says its typing port does.
std::vector<Page> pages(bool typingEverywhere)
{
    return {{"profiles", true}, {"shortcuts", true}, {"text", !typingEverywhere}};
}

// What Qt and the QML engine complained of: their messages carry their category as module.
QStringList qtWarnings(ZelProcess& zel)
{
    static const QRegularExpression complaint(
        QStringLiteral("\\[(Warn|Error|Critical) *\\] \\[(qml|js|default|qt\\.[^ \\]]*) *\\]"));
    return zel.logLines().filter(complaint);
}

void quit(ZelProcess& zel)
{
    zel.signal(SIGTERM);
    QVERIFY(zel.waitForFinished(60000));
    QVERIFY2(zel.exitStatus() == QProcess::NormalExit && zel.exitCode() == 0, qPrintable(tail(zel)));
}

} // namespace

class tst_ZelSession : public QObject
{
    Q_OBJECT
private slots:
    void waylandSession_data()
    {
        QTest::addColumn<TestSupport::WestonServer::Backend>("backend");
        QTest::newRow("headless") << TestSupport::WestonServer::Backend::Headless;
        QTest::newRow("nested in X11, with a seat") << TestSupport::WestonServer::Backend::NestedInX11;
    }

    void waylandSession()
    {
        QFETCH(TestSupport::WestonServer::Backend, backend);
        const bool headless = backend == TestSupport::WestonServer::Backend::Headless;
        if (const QString missing = TestSupport::WestonServer::missingPrograms(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No Wayland desktop to test on (%1; scripts/install-deps installs them)").arg(missing)));
        if (!headless && !XTestInput::onPrivateXvfb())
            QSKIP("weston nested in X11 needs a virtual X server of the test's own");
        TestSupport::WestonServer weston(backend);
        QVERIFY2(weston.isRunning(), qPrintable(weston.error()));
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        const QDir shots(shotsFolder(headless ? QStringLiteral("wayland-headless") : QStringLiteral("wayland-nested")));
        const auto shoot = [&](const QString& name) {
            const QString error = weston.screenshot(shots.filePath(name + QStringLiteral(".png")));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            qInfo("Picture: %s", qPrintable(shots.filePath(name + QStringLiteral(".png"))));
        };

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SESSION_BINARY));
        prepare(zel, bus);
        // As a user's Wayland session starts it: no platform chosen.
        zel.unsetEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"));
        zel.setEnvironmentVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        zel.setEnvironmentVariable(QStringLiteral("WAYLAND_DISPLAY"), weston.waylandDisplay());
        zel.setEnvironmentVariable(QStringLiteral("DISPLAY"), weston.x11Display());
        zel.start({"-v"});
        QVERIFY2(zel.waitForOutput(QStringLiteral("Window shown"), 120000), qPrintable(tail(zel) + weston.log()));
        QVERIFY2(zel.standardOutput().contains(QStringLiteral("Platform: xcb\n")), qPrintable(zel.standardOutput()));
        const QStringList sessionLines = zel.logLines().filter(QStringLiteral("Wayland session (display"));
        QCOMPARE(sessionLines.size(), 1);
        QVERIFY2(sessionLines.constFirst().contains(
                     QStringLiteral("reaching only programs running through XWayland: linked programs")),
                 qPrintable(sessionLines.constFirst()));
        QVERIFY2(zel.waitForOutput(QStringLiteral("Profile switching: 1"), 60000), qPrintable(tail(zel)));

        // With a seat the compositor gives the window the focus; headless, nothing has it.
        TestSupport::ScopedEnvironment display;
        display.set("DISPLAY", weston.x11Display().toLocal8Bit());
        const std::unique_ptr<Desktop::ForegroundProgram> foreground = Desktop::createPlatformForegroundProgram();
        if (!headless)
            QTRY_COMPARE_WITH_TIMEOUT(foreground->activeProgramPath(), QStringLiteral(ZEL_SESSION_BINARY), 10000);
        else
            QCOMPARE(foreground->activeProgramPath(), QString());
        shoot(QStringLiteral("1_window"));

        // An XWayland program comes to the front: its profile is selected.
        if (!headless) {
            QProcess other;
            QProcessEnvironment otherEnv = QProcessEnvironment::systemEnvironment();
            otherEnv.insert(QStringLiteral("DISPLAY"), weston.x11Display());
            other.setProcessEnvironment(otherEnv);
            other.start(QStringLiteral(ZEL_TEST_WINDOW), {QStringLiteral("XWayland program")});
            QVERIFY(other.waitForStarted());
            QVERIFY2(zel.waitForOutput(QStringLiteral("Selected profile: Linked"), 20000), qPrintable(tail(zel)));
            QCOMPARE(foreground->activeProgramPath(), QStringLiteral(ZEL_TEST_WINDOW));
            QTest::qWait(1000); // the profiles menu marks the selection
            shoot(QStringLiteral("2_xwayland_program_in_front"));
            other.closeWriteChannel();
            QVERIFY(other.waitForFinished(10000));
        }

        int number = 3;
        const bool typingEverywhere =
            sessionLines.constFirst().contains(QStringLiteral("reaching every program: text actions"));
        QCOMPARE(zel.logLines().filter(QStringLiteral("Text actions are typed through a kernel virtual keyboard")).size(),
                 int(typingEverywhere));
        for (const Page& page : pages(typingEverywhere)) {
            const QString command = QString::fromLatin1(page.command);
            zel.write(page.command + QByteArray("\n"));
            QVERIFY2(zel.waitForOutput(command + QStringLiteral(" shown, notice visible: ")
                                           + QString::number(int(page.noticeOnWayland)) + QLatin1Char('\n'),
                                       20000),
                     qPrintable(zel.standardOutput()));
            shoot(QStringLiteral("%1_%2").arg(number++).arg(command));
        }
        quit(zel);
        QVERIFY2(qtWarnings(zel).isEmpty(), qPrintable(qtWarnings(zel).join(QLatin1Char('\n'))));
    }

    // On an X server nothing of the above shows, and the log says everything reaches every program.
    void x11SessionUnchanged()
    {
        if (!XTestInput::onPrivateXvfb())
            QSKIP("needs a virtual X server of the test's own");
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SESSION_BINARY));
        prepare(zel, bus);
        zel.setEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        zel.unsetEnvironmentVariable(QStringLiteral("WAYLAND_DISPLAY"));
        zel.unsetEnvironmentVariable(QStringLiteral("XDG_SESSION_TYPE"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SESSION_GRAB_DIR"), shotsFolder(QStringLiteral("x11")));
        zel.start({"-v"});
        QVERIFY2(zel.waitForOutput(QStringLiteral("Window shown"), 120000), qPrintable(tail(zel)));
        QVERIFY2(zel.waitForOutput(QStringLiteral("Profile switching: 1"), 60000), qPrintable(tail(zel)));
        QCOMPARE(zel.logLines().filter(QStringLiteral("X11 session on display")).size(), 1);
        for (const Page& page : pages(true)) {
            const QString command = QString::fromLatin1(page.command);
            zel.write(page.command + QByteArray("\n"));
            QVERIFY2(zel.waitForOutput(command + QStringLiteral(" shown, notice visible: 0\n"), 20000),
                     qPrintable(zel.standardOutput()));
        }
        quit(zel);
        QVERIFY2(qtWarnings(zel).isEmpty(), qPrintable(qtWarnings(zel).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_ZelSession)
#include "tst_ZelSession.moc"
