#pragma once

// Which kind of desktop session the program runs in, and what that means for
// the services that act on other programs.
//
// The program draws its window through X11 in every session. On a Wayland
// session that X server is XWayland, which sees only the programs that run
// through it as well: the foreground program, the desktop-wide keys and the
// pointer then follow XWayland programs alone (most games), never native
// Wayland ones. Text actions reach every program there only through a kernel
// virtual keyboard (/dev/uinput), where the user may open it.

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

namespace Desktop {

enum class SessionKind {
    None,    // no display at all
    X11,     // an X server of its own: everything reaches every program
    Wayland, // a Wayland compositor; X11 only through XWayland
};

struct Session
{
    SessionKind kind = SessionKind::None;
    QString waylandDisplay; // WAYLAND_DISPLAY, on a Wayland session where set
    QString x11Display;     // DISPLAY: on a Wayland session, the XWayland server

    // A compositor names itself to its clients in WAYLAND_DISPLAY; a session
    // started as Wayland says so in XDG_SESSION_TYPE even where the variable
    // was lost on the way (sudo, a terminal multiplexer). DISPLAY alone is an
    // X11 session.
    static Session fromEnvironment(const QProcessEnvironment& environment);
};

// The session of this process, from its environment when first asked.
const Session& currentSession();

// How text actions are typed: on a Wayland session, as the platform's typing
// port does (Typing::uinputUnusable).
struct TypingRoute
{
    bool throughUinput = false;
    // Why the kernel virtual keyboard is not used; empty when it is, or on X11.
    QString uinputUnusable;
};
TypingRoute typingRoute(const Session& session);

// One Info record: the session, and which capabilities reach every program
// and which only programs running through XWayland.
void logSessionCapabilities(const Session& session, const TypingRoute& typing);

// On a Wayland session with XWayland and no platform chosen, asks Qt for its
// X11 platform: the program's desktop services all speak X11, and Qt would
// otherwise look for a Wayland platform. Call before the application object exists.
void preferXWayland();

// The session as the interface sees it (the QML singleton "DesktopSession").
class DesktopSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool wayland READ isWayland CONSTANT)
    // Text actions reach native Wayland programs too.
    Q_PROPERTY(bool typingReachesEveryProgram READ typingReachesEveryProgram CONSTANT)

public:
    explicit DesktopSession(QObject* parent = nullptr);
    DesktopSession(const Session& session, const TypingRoute& typing, QObject* parent = nullptr);

    bool isWayland() const { return m_wayland; }
    bool typingReachesEveryProgram() const { return m_typingEverywhere; }

private:
    bool m_wayland = false;
    bool m_typingEverywhere = false;
};

} // namespace Desktop
