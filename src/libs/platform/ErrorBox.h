#pragma once

// The error box that a fatal error shows before the process ends.
//
// A box only makes sense for a process that nobody watches from a terminal and
// that can actually put a window on a screen; everywhere else the caller's
// stderr line is all the user gets.

#include <QString>

namespace Platform {

// What decides whether an error box can be shown.
struct ProcessEnvironment
{
    bool hasTerminal = false;          // a tty on stdin, stdout or stderr
    bool hasWidgetApplication = false; // a QApplication object exists
    bool onApplicationThread = false;  // widgets can only be shown from its thread
    QString platformName;              // the Qt platform plugin in use
    bool hasDisplay = false;           // DISPLAY or WAYLAND_DISPLAY is set
};

// The environment of this process, as it is now.
ProcessEnvironment currentProcessEnvironment();

// True when the environment calls for an error box: no terminal, and a
// widget application on a real display ("offscreen" and "minimal" draw nowhere).
bool isWindowed(const ProcessEnvironment& environment);

// isWindowed(currentProcessEnvironment()).
bool isWindowedProcess();

// Shows a modal, top-most error box without an owner window and waits until the
// user closes it. Does nothing when the process is not windowed.
void showErrorBox(const QString& caption, const QString& text);

} // namespace Platform
