#pragma once

// The primary mouse button from the X server's pointer mapping.
//
// The buttons count as swapped when the physical right button (3) produces the
// logical button 1, as "xmodmap -e 'pointer = 3 2 1'" and the desktops'
// left-handed switches of the X server do. Every change of the pointer mapping
// reaches all clients as a MappingNotify event; this source keeps its own
// connection to the server and watches for it, so it works whatever Qt's
// platform plug-in is.
//
// xcb rather than Xlib: a broken Xlib connection ends the process, a broken xcb
// connection only stops answering.
//
// Without an X display (Wayland without XWayland, a console) the source is inert
// and says so in one log line: left is primary, nothing is ever notified.

#include "platform/mouse/MouseButtonsSource.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <memory>

struct xcb_connection_t;

namespace Platform {

class XcbMouseButtonsSource final : public MouseButtonsSource
{
    Q_OBJECT

public:
    // display: an X display name such as ":1"; empty for $DISPLAY.
    explicit XcbMouseButtonsSource(const QByteArray& display = QByteArray(), QObject* parent = nullptr);
    ~XcbMouseButtonsSource() override;

    bool primaryIsRight() override;
    bool isConnected() const;

private:
    void readEvents();
    // Events that arrived with a reply are already queued and wake no notifier.
    void scheduleQueuedEvents();
    void disconnectAfterError();

    xcb_connection_t* m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace Platform
