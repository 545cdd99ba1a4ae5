// The desktop session told from the environment, the one log record of what
// reaches which programs, and the session as the interface sees it.

#include "kits/log/LogPipeline.h"
#include "platform/desktop/DesktopSession.h"

#include <QTest>

using Desktop::Session;
using Desktop::SessionKind;
using Desktop::TypingRoute;

Q_DECLARE_METATYPE(Desktop::SessionKind)

namespace {

Session session(SessionKind kind)
{
    Session result;
    result.kind = kind;
    result.x11Display = QStringLiteral(":3");
    if (kind == SessionKind::Wayland)
        result.waylandDisplay = QStringLiteral("wayland-1");
    return result;
}

const TypingRoute kThroughUinput{true, {}};
const TypingRoute kUinputDenied{false, QStringLiteral("/dev/uinput: Permission denied")};

} // namespace

class tst_DesktopSession : public QObject
{
    Q_OBJECT

private slots:
    void kindFromEnvironment_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<SessionKind>("kind");
        QTest::newRow("X11") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << SessionKind::X11;
        QTest::newRow("Wayland with XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1", "XDG_SESSION_TYPE=wayland"} << SessionKind::Wayland;
        QTest::newRow("Wayland display lost on the way (sudo)")
            << QStringList{"DISPLAY=:1", "XDG_SESSION_TYPE=wayland"} << SessionKind::Wayland;
        QTest::newRow("session type in other letter case")
            << QStringList{"DISPLAY=:1", "XDG_SESSION_TYPE=Wayland"} << SessionKind::Wayland;
        QTest::newRow("compositor nested in an X11 session")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1", "XDG_SESSION_TYPE=x11"} << SessionKind::Wayland;
        QTest::newRow("empty Wayland display is none") << QStringList{"WAYLAND_DISPLAY=", "DISPLAY=:0"} << SessionKind::X11;
        QTest::newRow("text console") << QStringList{"XDG_SESSION_TYPE=tty"} << SessionKind::None;
        QTest::newRow("nothing") << QStringList{} << SessionKind::None;
    }

    void kindFromEnvironment()
    {
        QFETCH(QStringList, variables);
        QFETCH(SessionKind, kind);
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        const Session found = Session::fromEnvironment(environment);
        QCOMPARE(found.kind, kind);
        QCOMPARE(found.waylandDisplay, environment.value(QStringLiteral("WAYLAND_DISPLAY")));
        QCOMPARE(found.x11Display, environment.value(QStringLiteral("DISPLAY")));
    }

    // One Info record; on Wayland the text actions stand on the side their way of typing reaches.
    void capabilitiesLoggedOnce_data()
    {
        QTest::addColumn<SessionKind>("kind");
        QTest::addColumn<bool>("uinput");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("X11") << SessionKind::X11 << false
                             << QStringList{"X11 session on display \":3\"",
                                            "linked programs, profile shortcuts, the pointer and text actions reach every program"};
        QTest::newRow("Wayland, kernel virtual keyboard")
            << SessionKind::Wayland << true
            << QStringList{"Wayland session (display \"wayland-1\", XWayland on \":3\")",
                           "reaching every program: text actions (kernel virtual keyboard); "
                           "reaching only programs running through XWayland: linked programs (the foreground "
                           "program), profile shortcuts (desktop-wide keys), the pointer (desk pad's interactive effect)"};
        QTest::newRow("Wayland, XTest")
            << SessionKind::Wayland << false
            << QStringList{"reaching every program: none; reaching only programs running through XWayland: linked "
                           "programs",
                           "the pointer (desk pad's interactive effect), text actions (XTest; /dev/uinput: Permission denied)"};
        QTest::newRow("no desktop") << SessionKind::None << false << QStringList{"No desktop session"};
    }

    void capabilitiesLoggedOnce()
    {
        QFETCH(SessionKind, kind);
        QFETCH(bool, uinput);
        QFETCH(QStringList, parts);
        Log::LogCapture capture;
        Desktop::logSessionCapabilities(session(kind), uinput ? kThroughUinput : kUinputDenied);
        const std::vector<Log::Entry> entries = capture.entries();
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries.front().severity, Log::Severity::Info);
        for (const QString& part : parts)
            QVERIFY2(entries.front().message.contains(part), qPrintable(entries.front().message));
    }

    // What the three pages ask: on Wayland they say so; text only while it goes through XTest.
    void sessionForTheInterface_data()
    {
        QTest::addColumn<SessionKind>("kind");
        QTest::addColumn<bool>("uinput");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("typingEverywhere");
        QTest::newRow("X11") << SessionKind::X11 << false << false << true;
        QTest::newRow("Wayland, kernel virtual keyboard") << SessionKind::Wayland << true << true << true;
        QTest::newRow("Wayland, XTest") << SessionKind::Wayland << false << true << false;
        QTest::newRow("no desktop") << SessionKind::None << false << false << false;
    }

    void sessionForTheInterface()
    {
        QFETCH(SessionKind, kind);
        QFETCH(bool, uinput);
        QFETCH(bool, wayland);
        QFETCH(bool, typingEverywhere);
        const Desktop::DesktopSession desktop(session(kind), uinput ? kThroughUinput : kUinputDenied);
        QCOMPARE(desktop.property("wayland").toBool(), wayland);
        QCOMPARE(desktop.property("typingReachesEveryProgram").toBool(), typingEverywhere);
    }

    void typingRouteOnlyMattersOnWayland()
    {
        QVERIFY(!Desktop::typingRoute(session(SessionKind::X11)).throughUinput);
        QVERIFY(Desktop::typingRoute(session(SessionKind::X11)).uinputUnusable.isEmpty());
        const TypingRoute wayland = Desktop::typingRoute(session(SessionKind::Wayland));
        QCOMPARE(wayland.throughUinput, wayland.uinputUnusable.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DesktopSession)
#include "tst_DesktopSession.moc"
