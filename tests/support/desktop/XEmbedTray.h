#pragma once

// A system tray stand-in on the test's X server: it owns the screen's
// _NET_SYSTEM_TRAY_S<n> selection and announces itself as a tray manager does,
// which is all a program looks for before it docks an icon. Icons asking to
// dock are counted, not embedded. Releasing the selection (destruction) leaves
// a desktop without a tray again.

#include "platform/desktop/X11Connection.h"

#include <QString>

namespace TestSupport {

class XEmbedTray
{
public:
    XEmbedTray() = default;
    ~XEmbedTray();
    XEmbedTray(const XEmbedTray&) = delete;
    XEmbedTray& operator=(const XEmbedTray&) = delete;

    // An empty text when the selection is held, else why not.
    QString start();
    // The dock requests received so far (reads what the server queued).
    int dockRequests();

private:
    Desktop::X11Connection m_x11;
    quint32 m_window = 0;
    quint32 m_opcodeAtom = 0;
    int m_dockRequests = 0;
};

} // namespace TestSupport
