#pragma once

// Which program owns the window that has the focus on the desktop.

#include <QString>

#include <functional>
#include <memory>

namespace Desktop {

class ForegroundProgram
{
public:
    virtual ~ForegroundProgram() = default;
    // The full path of the executable of the process that owns the focused
    // top-level window, or an empty text when there is none or it cannot be told.
    virtual QString activeProgramPath() = 0;
    // Calls onChange from the caller's event loop whenever the answer may have
    // changed, and returns true; false where nothing announces changes and the
    // caller has to ask on a timer.
    virtual bool watchChanges(std::function<void()> onChange)
    {
        Q_UNUSED(onChange)
        return false;
    }
};

// X11 where a display can be reached; elsewhere a source that always answers
// empty, after one log line.
std::unique_ptr<ForegroundProgram> createPlatformForegroundProgram();

// The executable of a process as /proc shows it; empty when it cannot be read
// (the process ended, belongs to another user, or pid is not positive).
QString executableOfProcess(qint64 pid);

} // namespace Desktop
