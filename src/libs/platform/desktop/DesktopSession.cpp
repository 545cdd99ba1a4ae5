#include "platform/desktop/DesktopSession.h"

#include "kits/log/Log.h"
#include "platform/typing/TypingPort.h"

#include <QStringList>

LOG_MODULE("DesktopSession");

namespace Desktop {

Session Session::fromEnvironment(const QProcessEnvironment& environment)
{
    Session session;
    session.waylandDisplay = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    session.x11Display = environment.value(QStringLiteral("DISPLAY"));
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).trimmed().toLower();
    if (!session.waylandDisplay.isEmpty() || type == QLatin1String("wayland"))
        session.kind = SessionKind::Wayland;
    else if (!session.x11Display.isEmpty())
        session.kind = SessionKind::X11;
    return session;
}

const Session& currentSession()
{
    static const Session session = Session::fromEnvironment(QProcessEnvironment::systemEnvironment());
    return session;
}

TypingRoute typingRoute(const Session& session)
{
    TypingRoute route;
    if (session.kind != SessionKind::Wayland)
        return route;
    route.uinputUnusable = Typing::uinputUnusable();
    route.throughUinput = route.uinputUnusable.isEmpty();
    return route;
}

void logSessionCapabilities(const Session& session, const TypingRoute& typing)
{
    switch (session.kind) {
    case SessionKind::None:
        LOG_INFO << "No desktop session (neither WAYLAND_DISPLAY nor DISPLAY is set): nothing acts on other programs";
        return;
    case SessionKind::X11:
        LOG_INFO << "X11 session on display " << session.x11Display
                 << ": linked programs, profile shortcuts, the pointer and text actions reach every program";
        return;
    case SessionKind::Wayland:
        break;
    }

    QStringList everywhere;
    QStringList xwaylandOnly{QStringLiteral("linked programs (the foreground program)"),
                             QStringLiteral("profile shortcuts (desktop-wide keys)"),
                             QStringLiteral("the pointer (desk pad's interactive effect)")};
    if (typing.throughUinput)
        everywhere << QStringLiteral("text actions (kernel virtual keyboard)");
    else
        xwaylandOnly << QStringLiteral("text actions (XTest; %1)").arg(typing.uinputUnusable);
    const QString waylandDisplay =
        session.waylandDisplay.isEmpty() ? QStringLiteral("unnamed") : QLatin1Char('"') + session.waylandDisplay + QLatin1Char('"');
    const QString xwayland = session.x11Display.isEmpty() ? QStringLiteral("no XWayland display")
                                                          : QStringLiteral("XWayland on \"%1\"").arg(session.x11Display);
    LOG_INFO << "Wayland session (display " << Log::raw(waylandDisplay) << ", " << Log::raw(xwayland)
             << "): reaching every program: " << Log::raw(everywhere.isEmpty() ? QStringLiteral("none") : everywhere.join(QStringLiteral(", ")))
             << "; reaching only programs running through XWayland: " << Log::raw(xwaylandOnly.join(QStringLiteral(", ")));
}

void preferXWayland()
{
    const Session& session = currentSession();
    if (session.kind == SessionKind::Wayland && !session.x11Display.isEmpty()
        && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

DesktopSession::DesktopSession(QObject* parent) : DesktopSession(currentSession(), typingRoute(currentSession()), parent)
{
}

DesktopSession::DesktopSession(const Session& session, const TypingRoute& typing, QObject* parent)
    : QObject(parent),
      m_wayland(session.kind == SessionKind::Wayland),
      m_typingEverywhere(session.kind == SessionKind::X11 || typing.throughUinput)
{
}

} // namespace Desktop
