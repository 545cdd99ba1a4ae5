#pragma once

// A child process started to work on data from outside, holding nothing of
// its parent: one socket of a pair is its standard input and output, its
// standard error is closed, and no other descriptor (settings files, device
// nodes, sockets) is inherited. Signal dispositions and the signal mask are the
// defaults. The child limits itself with confineSelf as it starts; the parent
// keeps the wall-clock deadline and kills the child at it.
//
// Not copyable; the destructor kills a child that is still running and reaps it.

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace Platform {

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

    // program: an absolute path. environment: "NAME=value" entries that
    // replace or add to the parent's environment. False, with the reason,
    // when the child could not be started.
    bool start(const QString& program, const QStringList& arguments, const QStringList& environment, QString* error);

    // The parent's end of the socket, non-blocking; -1 before a start.
    int channel() const { return m_channel; }
    // The child reads the end of its input.
    void endInput();
    // SIGKILL; the child is reaped by waitForExit or the destructor.
    void kill();
    // The child's end, once it has ended before the deadline.
    std::optional<Exit> waitForExit(QDeadlineTimer deadline);

private:
    pid_t m_pid = -1;
    int m_channel = -1;
    std::optional<Exit> m_exit;
};

struct SelfLimits
{
    // Address space beyond what the process has mapped when it limits itself.
    qint64 addressSpaceBytes = 0;
    int cpuSeconds = 0;
};

// Limits the calling process: its address space (not under AddressSanitizer,
// whose shadow mapping alone is larger than any limit: there the parent sets
// the sanitizer's own resident-memory limit), its processor time, no core
// files, no files written, and every descriptor beyond standard input and
// output closed. Empty when every limit holds, else what failed.
QString confineSelf(const SelfLimits& limits);

// Whether this build runs under AddressSanitizer.
bool underAddressSanitizer();

} // namespace Platform
