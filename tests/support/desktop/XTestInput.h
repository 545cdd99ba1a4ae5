#pragma once

// Synthesised keyboard and pointer input on the test's private X server, and
// the window-manager requests the desktop tests need. Only for a display that
// with-xvfb started for the test: onPrivateXvfb() says whether that is the case,
// and a test that finds it false skips, so that no synthesised key ever reaches
// a real desktop.

#include "platform/desktop/X11Connection.h"

#include <QPoint>
#include <QString>

class XTestInput
{
public:
    // True when the test runs on a virtual X server of its own (with-xvfb).
    static bool onPrivateXvfb();

    // An empty text when connected and XTest is there, else why not.
    QString open();
    // open(), on the test's own virtual X server only: an empty text when
    // connected there, else why a test should skip.
    QString openOnPrivateXvfb();

    // X keycodes: the evdev key number plus 8 (Left Ctrl 37, Down 116, F12 96).
    void key(quint32 keycode, bool pressed);
    void moveTo(const QPoint& pos);
    // Pointer buttons: 1 left, 2 middle, 3 right.
    void button(quint8 number, bool pressed);
    // Asks the window manager to activate the window, as a pager would.
    void activate(quint32 window);
    // Waits until the server has handled every request sent so far.
    void sync();

    // The root window's _NET_ACTIVE_WINDOW, 0 when none.
    quint32 activeWindow();
    // Whether an EWMH window manager has announced itself.
    bool windowManagerRunning();

    Desktop::X11Connection& connection() { return m_x11; }

private:
    Desktop::X11Connection m_x11;
};
