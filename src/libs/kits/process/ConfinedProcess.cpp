#include "kits/process/ConfinedProcess.h"

#include "kits/process/SystemCallFilter.h"

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>


namespace Confinement {

namespace {

QString systemError(const char* what, int error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
}

std::vector<char*> pointersTo(QVector<QByteArray>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

ConfinedProcess::Exit exitOf(int status)
{
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

} // namespace

int reapWithGroup(pid_t pid)
{
    // The child is not reaped yet, so its number still names its group alone.
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

ConfinedProcess::~ConfinedProcess()
{
    if (m_pid > 0 && !m_exit)
        reapWithGroup(m_pid);
    if (m_channel >= 0)
        ::close(m_channel);
}

bool ConfinedProcess::start(const QString& program, const QStringList& arguments, const QStringList& environment,
                            QString* error)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *error = systemError("socketpair", errno);
        return false;
    }
    QVector<QByteArray> argumentTexts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argumentTexts.append(argument.toLocal8Bit());
    QVector<QByteArray> environmentTexts;
    for (const QString& entry : environment)
        environmentTexts.append(entry.toLocal8Bit());
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // Nothing blocked and nothing ignored, whatever the calling thread had.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    sigdelset(&signalSet, SIGKILL);
    sigdelset(&signalSet, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    // A group of its own, so that a kill reaches whatever it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        *error = systemError("Cannot start the process", spawned);
        return false;
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    m_pid = pid;
    m_channel = ends[0];
    return true;
}

void ConfinedProcess::endInput()
{
    if (m_channel >= 0)
        ::shutdown(m_channel, SHUT_WR);
}

void ConfinedProcess::kill()
{
    if (m_pid > 0 && !m_exit)
        ::kill(-m_pid, SIGKILL);
}

std::optional<ConfinedProcess::Exit> ConfinedProcess::waitForExit(QDeadlineTimer deadline)
{
    if (m_exit || m_pid <= 0)
        return m_exit;
    // A descriptor of the process lets the wait sleep until it ends; where the
    // system has none, it looks every few milliseconds.
    const int pidfd = int(::syscall(SYS_pidfd_open, m_pid, 0));
    for (;;) {
        siginfo_t ended{};
        const int waited = ::waitid(P_PID, id_t(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && ended.si_pid == m_pid) {
            m_exit = exitOf(reapWithGroup(m_pid));
            break;
        }
        if (waited < 0 && errno != EINTR)
            break;
        if (deadline.hasExpired())
            break;
        if (pidfd >= 0) {
            pollfd ready{pidfd, POLLIN, 0};
            ::poll(&ready, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        } else {
            QThread::msleep(5);
        }
    }
    if (pidfd >= 0)
        ::close(pidfd);
    return m_exit;
}

bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

SelfConfinement confineSelf(const SelfLimits& limits)
{
    ::close(STDERR_FILENO);
    ::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 0);
    QStringList failed;
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0)
        failed.append(QStringLiteral("core files"));
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0)
        failed.append(QStringLiteral("file size"));
    // The filter refuses new processes; this holds where it cannot be installed
    // (for every user but root, whom the system does not count).
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        failed.append(QStringLiteral("new processes"));
    // The soft limit sends SIGXCPU, the hard one a second later SIGKILL.
    const rlimit cpu{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1)};
    if (limits.cpuSeconds > 0 && ::setrlimit(RLIMIT_CPU, &cpu) != 0)
        failed.append(QStringLiteral("processor time"));
    if (limits.addressSpaceBytes > 0 && !underAddressSanitizer()) {
        // What is mapped now (the program and its libraries), and the
        // allowance on top; closed before the limit: from then on only
        // standard input and output are open.
        qint64 mapped = 0;
        const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
        if (statm >= 0) {
            char text[64] = {};
            if (::read(statm, text, sizeof text - 1) > 0)
                mapped = std::strtoll(text, nullptr, 10) * ::sysconf(_SC_PAGESIZE);
            ::close(statm);
        }
        const rlimit space{rlim_t(mapped + limits.addressSpaceBytes), rlim_t(mapped + limits.addressSpaceBytes)};
        if (mapped <= 0 || ::setrlimit(RLIMIT_AS, &space) != 0)
            failed.append(QStringLiteral("address space"));
    }
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        failed.append(QStringLiteral("privileges"));
    if (!dropCapabilities())
        failed.append(QStringLiteral("capabilities"));
    SelfConfinement confinement;
    if (!failed.isEmpty()) {
        confinement.failed = QStringLiteral("Cannot limit ") + failed.join(QStringLiteral(", "));
        return confinement;
    }
    confinement.unfiltered = limits.filter ? installSystemCallFilter(*limits.filter) : installSystemCallFilter();
    return confinement;
}

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace Confinement
