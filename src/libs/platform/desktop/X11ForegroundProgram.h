#pragma once

// The foreground program of an X11 desktop: the window manager names the active
// window in the root window's _NET_ACTIVE_WINDOW, the window's client names its
// process in _NET_WM_PID, and /proc gives that process's executable. A window
// without _NET_WM_PID, or a process of another pid namespace, gives no path.
//
// Where the window manager lists _NET_ACTIVE_WINDOW in _NET_SUPPORTED, changes
// are announced: a connection of its own listens to the root window's
// _NET_ACTIVE_WINDOW and to the active window's _NET_WM_PID and WM_CLASS, on
// the event loop, so that nothing is asked while the focus stays.
//
// Main thread only. The connection is opened at the first query and opened
// again after it broke; a display that cannot be reached is logged once.

#include "platform/desktop/ForegroundProgram.h"
#include "platform/desktop/X11Connection.h"

#include <QSocketNotifier>

#include <memory>

namespace Desktop {

class X11ForegroundProgram final : public ForegroundProgram
{
public:
    ~X11ForegroundProgram() override;
    QString activeProgramPath() override;
    bool watchChanges(std::function<void()> onChange) override;

private:
    bool connect();
    // Reads what the server sent; calls m_onChange once when anything of interest changed.
    void readEvents();
    // Listens to the active window's properties instead of the previous one's.
    void followActiveWindow();

    X11Connection m_x11;
    quint32 m_activeWindowAtom = 0;
    quint32 m_pidAtom = 0;
    bool m_unreachableLogged = false;

    X11Connection m_events;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onChange;
    quint32 m_eventsActiveAtom = 0;
    quint32 m_eventsPidAtom = 0;
    quint32 m_followedWindow = 0;
};

} // namespace Desktop
