#pragma once

// Driving another program's window, as a vendor updater is driven: find its
// top-level window by title, list the controls that can be pressed with their
// texts, and press one.
//
// On Linux this goes through the accessibility bus (AT-SPI over D-Bus): a
// window is an application's top-level accessible whose name is the title,
// its controls are the descendants that offer a press action, in tree order.
// Only a program that exposes its window on that bus can be driven. Where no
// accessibility bus can be reached every look-up finds nothing, after one
// Warning for the process.
//
// Main thread only; every call may block for a round trip to the bus.

#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class QProcess;

namespace Platform {

class WindowAutomation
{
public:
    // Opaque to callers: what the implementation needs to reach the object again.
    struct Window
    {
        QString service;
        QString path;
    };

    struct Control
    {
        QString service;
        QString path;
        QString text;
        int action = 0;
    };

    virtual ~WindowAutomation() = default;

    // The top-level window whose title is exactly title; none when no program shows one.
    virtual std::optional<Window> findWindow(const QString& title) = 0;
    // The window's controls that can be pressed, in the window's own order.
    virtual QVector<Control> pressableControls(const Window& window) = 0;
    // False when the control is gone or refused the press.
    virtual bool press(const Control& control) = 0;
};

// The automation of the desktop, shared by every user in the process.
std::shared_ptr<WindowAutomation> platformWindowAutomation();

// Asks that the process's window starts hidden, without a console. Linux has no
// way to ask that of a program: the program shows its window (one Info line
// for the process says so).
void requestHiddenStart(QProcess& process);

} // namespace Platform
