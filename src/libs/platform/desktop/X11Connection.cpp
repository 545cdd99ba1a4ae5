#include "platform/desktop/X11Connection.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace Desktop {

X11Connection::~X11Connection()
{
    close();
}

QString X11Connection::open()
{
    close();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return QStringLiteral("DISPLAY is not set");
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (const int error = xcb_connection_has_error(m_connection)) {
        close();
        return QStringLiteral("cannot connect to display %1 (xcb error %2)").arg(QString::fromLocal8Bit(display)).arg(error);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; it.rem && i < screenNumber; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        close();
        return QStringLiteral("display %1 has no screen %2").arg(QString::fromLocal8Bit(display)).arg(screenNumber);
    }
    m_root = it.data->root;
    return {};
}

void X11Connection::close()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
    m_root = 0;
}

bool X11Connection::isUsable() const
{
    return m_connection && !xcb_connection_has_error(m_connection);
}

int X11Connection::fileDescriptor() const
{
    return m_connection ? xcb_get_file_descriptor(m_connection) : -1;
}

quint32 X11Connection::atom(const QByteArray& name) const
{
    if (!isUsable())
        return 0;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, quint16(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

std::optional<quint32> X11Connection::cardinalProperty(quint32 window, quint32 property, quint32 type) const
{
    if (!isUsable() || !window || !property)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1);
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, &error);
    std::free(error);
    std::optional<quint32> value;
    if (reply && reply->type == type && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const quint32*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

} // namespace Desktop
