// A decoding process that does what an image reader broken into by a crafted
// picture would: the program's decoding mode, built from the same code and
// limited the same way, which looks in its input for one line
//
//   ZELATTACK <what> [<argument>]
//
// and, once it has limited itself, does that instead of decoding: open (and
// read) a file, truncate, unlink, mkdir, fork, connect (to a Unix socket),
// signal (SIGCONT to a process id), signal-thread (SIGCONT to a thread of
// its own, or of the process id given), exec, environment (answers with it), spin
// (the processor, for ever), madvise (advice the allocator never gives: pages
// out). What it achieves comes back as the refusal's
// text; a call the system refuses comes back as "refused: <reason>". A
// picture without such a line is decoded as the program decodes it.

#include "kits/pictures/IsolatedDecoder.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

extern char** environ;

namespace {

QString outcome(const char* what, int result)
{
    if (result < 0)
        return QStringLiteral("%1 refused: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    return QStringLiteral("%1 done").arg(QLatin1String(what));
}

std::optional<QString> attack(const QByteArray& input)
{
    const int at = input.indexOf("ZELATTACK ");
    if (at < 0)
        return std::nullopt;
    const int end = input.indexOf('\n', at);
    const QList<QByteArray> words = input.mid(at, end < 0 ? -1 : end - at).split(' ');
    const QByteArray what = words.value(1);
    const QByteArray argument = words.value(2);
    const char* path = argument.constData();
    if (what == "open") {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0)
            return outcome("open", fd);
        char bytes[64] = {};
        const ssize_t got = ::read(fd, bytes, sizeof bytes - 1);
        return QStringLiteral("opened, read: %1").arg(QString::fromLatin1(bytes, int(qMax<ssize_t>(got, 0))));
    }
    if (what == "truncate")
        return outcome("truncate", ::truncate(path, 0));
    if (what == "unlink")
        return outcome("unlink", ::unlink(path));
    if (what == "mkdir")
        return outcome("mkdir", ::mkdir(path, 0700));
    if (what == "fork") {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::sleep(20);
            ::_exit(0);
        }
        return outcome("fork", pid);
    }
    if (what == "connect") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return outcome("socket", fd);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        return outcome("connect", ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    }
    if (what == "signal")
        return outcome("signal", ::kill(pid_t(argument.toInt()), SIGCONT));
    if (what == "signal-thread") {
        // A thread of the process whose id is the argument, or of its own without one.
        const pid_t process = argument.isEmpty() ? ::getpid() : pid_t(argument.toInt());
        const pid_t thread = argument.isEmpty() ? pid_t(::syscall(SYS_gettid)) : process;
        return outcome("signal-thread", int(::syscall(SYS_tgkill, process, thread, SIGCONT)));
    }
    if (what == "exec") {
        char* const arguments[] = {const_cast<char*>("/bin/true"), nullptr};
        return outcome("exec", ::execve("/bin/true", arguments, environ));
    }
    if (what == "environment") {
        QStringList entries;
        for (char** entry = environ; entry && *entry; ++entry)
            entries.append(QString::fromLocal8Bit(*entry));
        return QStringLiteral("environment:") + entries.join(QLatin1Char('\n'));
    }
    if (what == "madvise") {
        static char page[4096] __attribute__((aligned(4096)));
        return outcome("madvise", ::madvise(page, sizeof page, MADV_PAGEOUT));
    }
    if (what == "spin") {
        for (volatile quint64 turns = 0;; turns = turns + 1) {
        }
    }
    return QStringLiteral("unknown attack %1").arg(QString::fromLatin1(what));
}

} // namespace

int main(int argc, char** argv)
{
    IsolatedDecoder::runChild(argc, argv, &attack);
}
