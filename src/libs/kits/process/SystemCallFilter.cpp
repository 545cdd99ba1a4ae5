#include "kits/process/SystemCallFilter.h"

#include "kits/process/ConfinedProcess.h"

#include <cerrno>
#include <cstring>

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

QString installSystemCallFilter()
{
    const scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return unmadeFilterReason();
    // Calls of another architecture's numbering (a 32-bit call from a 64-bit
    // process) would slip past the rules below.
    ::seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    // Every thread, the sanitizer's included, and not only the calling one.
    ::seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    const pid_t self = ::getpid();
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
        {SCMP_SYS(tgkill), equal(0, scmp_datum_t(self))},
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
        return QStringLiteral("seccomp_rule_add: %1").arg(errorText(result));
    }
    result = ::seccomp_load(filter);
    ::seccomp_release(filter);
    return result < 0 ? QStringLiteral("seccomp_load: %1").arg(errorText(result)) : QString();
}

} // namespace Confinement
