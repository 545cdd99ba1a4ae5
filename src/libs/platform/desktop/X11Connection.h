#pragma once

// One connection to the X server named by DISPLAY, through xcb, whose errors
// come back as values: a window that vanishes between two requests is an empty
// answer here, never a process-wide error handler's business. A connection is
// used by one thread at a time.

#include <QByteArray>
#include <QString>

#include <optional>

struct xcb_connection_t;

namespace Desktop {

class X11Connection
{
public:
    X11Connection() = default;
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // An empty text when connected, else why not. Closes an open connection first.
    QString open();
    void close();
    // Open and not broken.
    bool isUsable() const;

    xcb_connection_t* handle() const { return m_connection; }
    quint32 root() const { return m_root; }
    int fileDescriptor() const;

    // 0 when the atom cannot be had.
    quint32 atom(const QByteArray& name) const;
    // The first 32-bit item of a window's property of the given type; nothing
    // when the window or the property is missing or of another form.
    std::optional<quint32> cardinalProperty(quint32 window, quint32 property, quint32 type) const;

private:
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
};

} // namespace Desktop
