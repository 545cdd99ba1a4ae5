#pragma once

// What a process that works on data from outside may still ask of the system
// once it has everything it needs loaded: reads of its standard input, writes
// of its standard output, memory that is never executable, waiting, the clock,
// a signal to itself, and its end. Anything else (opening, removing, renaming
// or truncating a file, a socket, a new process, a program run, a signal to
// another process) kills the process at once; a write to standard error (a
// library's complaint; the process has none) fails as on a closed descriptor. It holds for every thread of
// the process and for good. A sanitizer build also reads, writes and closes
// pipes of its own and asks for its signal stack, as the sanitizers do.

#include <QByteArray>
#include <QString>

namespace Confinement {

// The filter as the system takes it, made once by a process that forks the
// processes it filters: installing it then costs a forked process one system
// call, not the making of the filter.
struct PreparedFilter
{
    QByteArray program; // the filter's instructions, for any process
    QString problem;    // why it could not be made
};
PreparedFilter prepareSystemCallFilter();

// Installs the filter on the calling process: empty once it holds, else why
// the system refused it.
QString installSystemCallFilter(const PreparedFilter& filter);
QString installSystemCallFilter();

} // namespace Confinement
