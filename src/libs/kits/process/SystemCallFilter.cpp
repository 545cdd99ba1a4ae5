#include "kits/process/SystemCallFilter.h"

#include "kits/process/ConfinedProcess.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <seccomp.h>
#include <sys/syscall.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Confinement {

namespace {

// A call, allowed whatever its arguments or only when one argument compares as given.
struct Allowed
{
    Allowed(int call) : call(call) {}
    Allowed(int call, scmp_arg_cmp only) : call(call), conditions(1), only(only) {}
    int call;
    unsigned conditions = 0;
    scmp_arg_cmp only{};
};

// The call's argument at index equal to value, or holding none of mask's bits.
constexpr scmp_arg_cmp equal(unsigned index, scmp_datum_t value)
{
    return scmp_arg_cmp{index, SCMP_CMP_EQ, value, 0};
}

constexpr scmp_arg_cmp without(unsigned index, scmp_datum_t mask)
{
    return scmp_arg_cmp{index, SCMP_CMP_MASKED_EQ, mask, 0};
}

QString errorText(int negativeError)
{
    return QString::fromLocal8Bit(std::strerror(-negativeError));
}

} // namespace

// Why the filter cannot be made: the library gives no reason, the kernel's
// answer to the question the library asks first does.
QString unmadeFilterReason()
{
    quint32 action = SECCOMP_RET_KILL_PROCESS;
    if (::syscall(SYS_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &action) != 0)
        return QStringLiteral("seccomp: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return QStringLiteral("the filter cannot be made");
}

namespace {

// Stands for the process's own id in a prepared filter, until the process
// that installs it puts its own in: far beyond any process id (at most 2^22),
// and than any other number the rules compare with.
constexpr quint32 kOwnProcess = 0x3FFFFFF3;

} // namespace

PreparedFilter prepareSystemCallFilter()
{
    PreparedFilter prepared;
    const scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter) {
        prepared.problem = unmadeFilterReason();
        return prepared;
    }
    // Calls of another architecture's numbering (a 32-bit call from a 64-bit
    // process) would slip past the rules below.
    ::seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    const Allowed allowed[] = {
        {SCMP_SYS(read), equal(0, STDIN_FILENO)},
        {SCMP_SYS(write), equal(0, STDOUT_FILENO)},
        // Memory, never executable: no code can be loaded or made.
        {SCMP_SYS(mmap), without(2, PROT_EXEC)},
        {SCMP_SYS(mprotect), without(2, PROT_EXEC)},
        SCMP_SYS(munmap),
        SCMP_SYS(mremap),
        SCMP_SYS(brk),
        // Only what the C library's allocator asks: pages given back, and
        // large buffers in huge pages (glibc.malloc.hugetlb).
        {SCMP_SYS(madvise), equal(2, MADV_DONTNEED)},
        {SCMP_SYS(madvise), equal(2, MADV_HUGEPAGE)},
        SCMP_SYS(futex),
        SCMP_SYS(sched_yield),
        SCMP_SYS(clock_gettime),
        SCMP_SYS(gettimeofday),
        SCMP_SYS(clock_nanosleep),
        SCMP_SYS(nanosleep),
        // Its own size and end: the resident-size watch of a sanitizer build, raise().
        SCMP_SYS(getrusage),
        SCMP_SYS(getpid),
        SCMP_SYS(gettid),
        {SCMP_SYS(tgkill), equal(0, scmp_datum_t(kOwnProcess))},
        SCMP_SYS(rt_sigprocmask),
        SCMP_SYS(rt_sigreturn),
        SCMP_SYS(exit),
        SCMP_SYS(exit_group),
    };
    // The undefined-behaviour sanitizer tells a readable pointer by writing
    // through a pipe of its own, and the address sanitizer looks at the signal
    // stack as the process ends: a sanitizer build reads, writes and closes any
    // descriptor it holds (its input, its output and such pipes: it can open
    // nothing else), asks for its signal stack, and advises on its shadow
    // memory as it likes.
    const Allowed sanitizers[] = {SCMP_SYS(pipe2), SCMP_SYS(read),        SCMP_SYS(write),
                                  SCMP_SYS(close), SCMP_SYS(sigaltstack), SCMP_SYS(madvise)};
    int result = 0;
    for (const Allowed& rule : allowed) {
        result = ::seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, rule.call, rule.conditions, &rule.only);
        if (result < 0)
            break;
    }
    // Libraries write their complaints to standard error (a reader about a
    // damaged picture, the C library as it ends a process): the process has
    // none, and is told so rather than stopped as if it had been broken into.
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)}) {
        if (result < 0 || underAddressSanitizer())
            break;
        result = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EBADF), call, 1, SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO));
    }
    for (const Allowed& rule : sanitizers) {
        if (result < 0 || !underAddressSanitizer())
            break;
        result = ::seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, rule.call, rule.conditions, &rule.only);
    }
    if (result < 0) {
        ::seccomp_release(filter);
        prepared.problem = QStringLiteral("seccomp_rule_add: %1").arg(errorText(result));
        return prepared;
    }
    // The instructions, through a pipe (the library writes them to a descriptor).
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ::seccomp_release(filter);
        prepared.problem = QStringLiteral("pipe2: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return prepared;
    }
    result = ::seccomp_export_bpf(filter, ends[1]);
    ::close(ends[1]);
    ::seccomp_release(filter);
    char part[4096];
    for (ssize_t got = 0; (got = ::read(ends[0], part, sizeof part)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        prepared.program.append(part, int(got));
    }
    ::close(ends[0]);
    if (result < 0)
        prepared.problem = QStringLiteral("seccomp_export_bpf: %1").arg(errorText(result));
    else if (prepared.program.isEmpty() || prepared.program.size() % int(sizeof(sock_filter)) != 0)
        prepared.problem = QStringLiteral("seccomp_export_bpf: a filter of %1 bytes").arg(prepared.program.size());
    return prepared;
}

QString installSystemCallFilter(const PreparedFilter& filter)
{
    if (!filter.problem.isEmpty())
        return filter.problem;
    // This process's own id in place of the one it stands for.
    QByteArray program = filter.program;
    auto* instructions = reinterpret_cast<sock_filter*>(program.data());
    const size_t count = size_t(program.size()) / sizeof(sock_filter);
    int own = 0;
    for (size_t i = 0; i < count; ++i) {
        if (instructions[i].code == (BPF_JMP | BPF_JEQ | BPF_K) && instructions[i].k == kOwnProcess) {
            instructions[i].k = quint32(::getpid());
            ++own;
        }
    }
    if (own == 0)
        return QStringLiteral("the filter names no process of its own");
    sock_fprog prog{static_cast<unsigned short>(count), instructions};
    // Every thread, the sanitizer's included, and not only the calling one.
    const long result = ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &prog);
    if (result == 0)
        return {};
    return result > 0 ? QStringLiteral("seccomp: thread %1 cannot be synchronised").arg(result)
                      : QStringLiteral("seccomp: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

QString installSystemCallFilter()
{
    return installSystemCallFilter(prepareSystemCallFilter());
}

} // namespace Confinement
