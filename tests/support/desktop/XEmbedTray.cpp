#include "desktop/XEmbedTray.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace TestSupport {

namespace {
constexpr quint32 kRequestDock = 0; // SYSTEM_TRAY_REQUEST_DOCK
}

XEmbedTray::~XEmbedTray()
{
    if (m_window && m_x11.isUsable()) {
        xcb_destroy_window(m_x11.handle(), m_window);
        xcb_flush(m_x11.handle());
    }
}

QString XEmbedTray::start()
{
    if (const QString error = m_x11.open(); !error.isEmpty())
        return error;
    xcb_connection_t* c = m_x11.handle();
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    m_window = xcb_generate_id(c);
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_x11.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const quint32 selection = m_x11.atom("_NET_SYSTEM_TRAY_S0");
    m_opcodeAtom = m_x11.atom("_NET_SYSTEM_TRAY_OPCODE");
    xcb_set_selection_owner(c, m_window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool held = owner && owner->owner == m_window;
    std::free(owner);
    if (!held)
        return QStringLiteral("another client holds the tray selection");

    // The announcement a tray manager broadcasts when it takes over.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_x11.root();
    event.type = m_x11.atom("MANAGER");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = selection;
    event.data.data32[2] = m_window;
    xcb_send_event(c, 0, m_x11.root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return {};
}

int XEmbedTray::dockRequests()
{
    if (!m_x11.isUsable())
        return m_dockRequests;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x11.handle())) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == m_opcodeAtom && message->data.data32[1] == kRequestDock)
                ++m_dockRequests;
        }
        std::free(event);
    }
    return m_dockRequests;
}

} // namespace TestSupport
