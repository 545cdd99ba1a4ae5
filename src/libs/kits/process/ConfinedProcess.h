#pragma once

// A child process started to work on data from outside, holding nothing of
// its parent: one socket of a pair is its standard input and output, its
// standard error is closed, no other descriptor (settings files, device
// nodes, sockets) is inherited, and its environment is only what the caller
// names. Signal dispositions and the signal mask are the defaults. It leads a
// process group of its own, and every kill reaches the whole group: whatever
// it may have started ends with it. The child limits itself with confineSelf
// as it starts; the parent keeps the wall-clock deadline and kills the child
// at it.
//
// Not copyable; the destructor kills a child that is still running and reaps it.

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace Confinement {

class ConfinedProcess
{
public:
    struct Exit
    {
        bool signalled = false; // ended by a signal (code is its number), else exited with code
        int code = 0;
    };

    ConfinedProcess() = default;
    ~ConfinedProcess();
    ConfinedProcess(const ConfinedProcess&) = delete;
    ConfinedProcess& operator=(const ConfinedProcess&) = delete;

    // program: an absolute path. environment: the child's whole environment,
    // "NAME=value" entries. False, with the reason, when the child could not
    // be started.
    bool start(const QString& program, const QStringList& arguments, const QStringList& environment, QString* error);

    // The parent's end of the socket, non-blocking; -1 before a start.
    int channel() const { return m_channel; }
    // The child reads the end of its input.
    void endInput();
    // SIGKILL to the child's group; the child is reaped by waitForExit or the destructor.
    void kill();
    // The child's end, once it has ended before the deadline. What is left of
    // its group is killed before the child is reaped, while its number cannot
    // yet name another group.
    std::optional<Exit> waitForExit(QDeadlineTimer deadline);

private:
    pid_t m_pid = -1;
    int m_channel = -1;
    std::optional<Exit> m_exit;
};

// Ends the group that the ended (not yet reaped) child pid leads, then reaps
// the child: its status. Never kills a group that a process id given out
// again could name.
int reapWithGroup(pid_t pid);

struct PreparedFilter;

struct SelfLimits
{
    // Address space beyond what the process has mapped when it limits itself.
    qint64 addressSpaceBytes = 0;
    int cpuSeconds = 0;
    // The system-call filter made beforehand by the process this one was
    // forked from (prepareSystemCallFilter); made here where there is none.
    const PreparedFilter* filter = nullptr;
};

struct SelfConfinement
{
    QString failed;     // the limits that could not be set: the process must not go on
    QString unfiltered; // why the system-call filter is not installed (the system refuses it); empty when it is
};

// Started by root, a process holds every capability: a broken-into reader
// could do what the filter's rules on arguments do not foresee. Capabilities
// belong to each thread: this drops the calling thread's, and so those of the
// threads it starts afterwards. Whether none is left.
bool dropCapabilities();

// Limits the calling process, for good: every descriptor beyond standard
// input and output closed; its address space (not under AddressSanitizer,
// whose shadow mapping alone is larger than any limit: there the sanitizer's
// resident size stands in), its processor time, no core files, no files
// written, no new processes; no capabilities for the calling thread (see
// dropCapabilities), and no privileges gained through an executable;
// and, where the system allows it, the system-call filter (SystemCallFilter).
// Where the filter is refused the process goes on with the limits alone.
SelfConfinement confineSelf(const SelfLimits& limits);

// Whether this build runs under AddressSanitizer.
bool underAddressSanitizer();

} // namespace Confinement
