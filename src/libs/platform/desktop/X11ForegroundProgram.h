#pragma once

// The foreground program of an X11 desktop: the window manager names the active
// window in the root window's _NET_ACTIVE_WINDOW, the window's client names its
// process in _NET_WM_PID, and /proc gives that process's executable. A window
// without _NET_WM_PID, or a process of another pid namespace, gives no path.
//
// Main thread only. The connection is opened at the first query and opened
// again after it broke; a display that cannot be reached is logged once.

#include "platform/desktop/ForegroundProgram.h"
#include "platform/desktop/X11Connection.h"

namespace Desktop {

class X11ForegroundProgram final : public ForegroundProgram
{
public:
    QString activeProgramPath() override;

private:
    bool connect();

    X11Connection m_x11;
    quint32 m_activeWindowAtom = 0;
    quint32 m_pidAtom = 0;
    bool m_unreachableLogged = false;
};

} // namespace Desktop
