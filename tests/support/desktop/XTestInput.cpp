#include "desktop/XTestInput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

bool XTestInput::onPrivateXvfb()
{
    return qgetenv("ZEL_TEST_XVFB") == "1" && !qgetenv("DISPLAY").isEmpty();
}

QString XTestInput::openOnPrivateXvfb()
{
    if (!onPrivateXvfb())
        return QStringLiteral("No private virtual X server (run through with-xvfb)");
    return open();
}

QString XTestInput::open()
{
    if (const QString error = m_x11.open(); !error.isEmpty())
        return error;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_x11.handle(), &xcb_test_id);
    if (!extension || !extension->present)
        return QStringLiteral("the X server has no XTEST extension");
    return {};
}

void XTestInput::key(quint32 keycode, bool pressed)
{
    xcb_test_fake_input(m_x11.handle(), pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE, quint8(keycode), XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    sync();
}

void XTestInput::moveTo(const QPoint& pos)
{
    xcb_test_fake_input(m_x11.handle(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_x11.root(), qint16(pos.x()),
                        qint16(pos.y()), 0);
    sync();
}

void XTestInput::button(quint8 number, bool pressed)
{
    xcb_test_fake_input(m_x11.handle(), pressed ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, number, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    sync();
}

void XTestInput::activate(quint32 window)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = m_x11.atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // from a pager: the window manager obeys
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_x11.handle(), 0, m_x11.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    sync();
}

void XTestInput::sync()
{
    xcb_connection_t* c = m_x11.handle();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

quint32 XTestInput::activeWindow()
{
    return m_x11.cardinalProperty(m_x11.root(), m_x11.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW).value_or(0);
}

bool XTestInput::windowManagerRunning()
{
    return m_x11.cardinalProperty(m_x11.root(), m_x11.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).has_value();
}
