// The decoding process's side of IsolatedDecoder: everything here runs in the
// child, before and instead of the program's own start.

#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/PictureReader.h"
#include "kits/pictures/PictureWire.h"

#include "kits/pictures/StarterWire.h"
#include "platform/process/ConfinedProcess.h"

#include <QBuffer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace IsolatedDecoder {

namespace {

void writeAll(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(qMin<qint64>(size, 1 << 20)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            ::_exit(3); // the parent has gone
        data += written;
        size -= written;
    }
}

void writeAll(const QByteArray& bytes)
{
    writeAll(bytes.constData(), bytes.size());
}

[[noreturn]] void refuse(const QString& why)
{
    const QByteArray text = why.toUtf8().left(PictureWire::kMaxTextBytes);
    writeAll(QByteArray(1, PictureWire::kRefusal) + PictureWire::u32(quint32(text.size())) + text);
    ::_exit(0);
}

// Everything on standard input, or a refusal once it passes the limit.
QByteArray readInput()
{
    QByteArray input;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuse(QStringLiteral("Cannot read the picture: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0)
            return input;
        if (input.size() + got > PictureLimits::kMaxBytes)
            refuse(QStringLiteral("The picture has more than %1 bytes").arg(PictureLimits::kMaxBytes));
        input.append(chunk, int(got));
    }
}

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

// Decodes the picture on standard input, answers on standard output and
// ends the process: the decoding process's whole work, limited first.
[[noreturn]] void decodeOne(bool animation, const Platform::SelfLimits& limits)
{
    const QString unconfined = Platform::confineSelf(limits);
    writeAll(PictureWire::kMagic, PictureWire::kMagicSize);
    if (!unconfined.isEmpty())
        refuse(unconfined);

    QByteArray input = readInput();
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    // The canvas and every frame; how many frames a picture may have is the
    // parent's to decide (a picked animation counts whole, a stored one plays
    // the frames a display plays), and the frames read here stop at the limit.
    if (const QString problem = PictureLimits::problem(buffer, PictureLimits::Scope::Picture); !problem.isEmpty())
        refuse(problem);
    const PictureLimits::Scope scope = animation ? PictureLimits::Scope::Animation : PictureLimits::Scope::Picture;
    const QByteArray format = PictureFormat::ofContent(input.left(PictureFormat::kSignatureSize));

    // A still picture is read at the working resolution the program holds it
    // at: far less to decode (a JPEG) and to send.
    QSize fullSize;
    const auto sendFrame = [&format, &fullSize](int index, int declared, DecodedFrame frame) {
        const QImage& image = frame.image;
        if (index == 0) {
            const QSize size = fullSize.isValid() ? fullSize : image.size();
            writeAll(QByteArray(1, PictureWire::kPicture) + PictureWire::u32(quint32(format.size())) + format
                     + PictureWire::u32(quint32(size.width())) + PictureWire::u32(quint32(size.height()))
                     + PictureWire::u32(quint32(declared)));
        }
        writeAll(QByteArray(1, PictureWire::kFrame) + PictureWire::u32(quint32(image.width()))
                 + PictureWire::u32(quint32(image.height())) + PictureWire::u32(quint32(frame.delayMs)));
        // Rows of 32-bit pixels need no padding: the buffer is the rows, one after the other.
        writeAll(reinterpret_cast<const char*>(image.constBits()), qint64(image.width()) * 4 * image.height());
    };
    const QString problem = PictureReader::readFrames(buffer, scope, sendFrame, kStillWorkingPixels, &fullSize);
    if (!problem.isEmpty())
        refuse(problem);
    writeAll(QByteArray(1, PictureWire::kEnd));
    ::_exit(0);
}

// A process forked by the starter has no sanitizer thread watching its
// resident size: under AddressSanitizer it watches its own, as the sanitizer
// does in a process started afresh.
void watchResidentSize(qint64 memoryBytes)
{
    if (!Platform::underAddressSanitizer())
        return;
    const qint64 limitKiB = (memoryBytes + kSanitizerOverheadMiB * 1024 * 1024) / 1024;
    std::thread([limitKiB] {
        for (;;) {
            rusage usage{};
            // The peak resident size, in KiB: asked for without opening anything.
            if (::getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > limitKiB)
                ::raise(SIGKILL);
            ::usleep(10000);
        }
    }).detach();
}

// The starter's side: a request on the control socket, a decoding process
// forked for it, its process descriptor handed back, its end reported.
struct Starter
{
    int children = -1; // signalfd of SIGCHLD
    std::map<pid_t, int> reports; // running decoding process -> its report socket

    void reap()
    {
        signalfd_siginfo info;
        while (::read(children, &info, sizeof info) > 0) {
        }
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(-1, &status, WNOHANG);
            if (ended <= 0)
                return;
            const auto report = reports.find(ended);
            if (report == reports.end())
                continue;
            const StarterWire::Exit exit{WIFSIGNALED(status) ? 1 : 0, WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)};
            StarterWire::send(report->second, &exit, sizeof exit, nullptr, 0, MSG_DONTWAIT);
            ::close(report->second);
            reports.erase(report);
        }
    }

    // False when the program has gone.
    bool serve()
    {
        StarterWire::Request request{};
        int passed[StarterWire::kMaxPassed];
        const ssize_t got = StarterWire::receive(STDIN_FILENO, &request, sizeof request, passed, 0);
        if (got < 0)
            return errno == EAGAIN;
        if (got == 0)
            return false;
        const auto closePassed = [&passed] {
            for (const int fd : passed) {
                if (fd >= 0)
                    ::close(fd);
            }
        };
        if (passed[0] < 0 || passed[1] < 0) {
            closePassed();
            return true;
        }
        const int channel = passed[0];
        const int report = passed[1];
        const pid_t pid = ::fork();
        if (pid == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::dup2(channel, STDIN_FILENO);
            ::dup2(channel, STDOUT_FILENO);
            Platform::SelfLimits limits;
            limits.cpuSeconds = int(request.cpuSeconds);
            limits.addressSpaceBytes = qint64(request.memoryMiB) * 1024 * 1024;
            watchResidentSize(limits.addressSpaceBytes);
            decodeOne(request.animation != 0, limits); // closes everything but its channel
        }
        if (pid < 0) {
            closePassed(); // the program reads the report's end as a failure
            return true;
        }
        const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
        const quint32 started = quint32(pid);
        StarterWire::send(report, &started, sizeof started, &pidfd, pidfd >= 0 ? 1 : 0, MSG_DONTWAIT);
        if (pidfd >= 0)
            ::close(pidfd);
        ::close(channel);
        reports[pid] = report;
        return true;
    }
};

// The process that forks decoding processes: it has loaded the image readers
// once, so that each decoding starts in a millisecond, not in the time this
// program takes to start. It decodes nothing itself, ends when the program
// closes its control socket, and ends on its own once idle for a while.
[[noreturn]] void runStarter()
{
    ::close(STDERR_FILENO);
    ::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
    PictureReader::loadReaders();

    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &childSignal, nullptr);
    Starter starter;
    starter.children = ::signalfd(-1, &childSignal, SFD_CLOEXEC | SFD_NONBLOCK);
    if (starter.children < 0)
        ::_exit(4);
    for (;;) {
        pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {starter.children, POLLIN, 0}};
        const int idleMs = int(std::chrono::milliseconds(StarterWire::kIdleEnd).count());
        const int events = ::poll(ready, 2, starter.reports.empty() ? idleMs : -1);
        if (events == 0)
            ::_exit(0);
        if (events < 0) {
            if (errno == EINTR)
                continue;
            ::_exit(4);
        }
        if (ready[1].revents)
            starter.reap();
        if (ready[0].revents && !starter.serve()) {
            // The program has gone: so has the work of its decoding processes.
            for (const auto& running : starter.reports)
                ::kill(running.first, SIGKILL);
            ::_exit(0);
        }
    }
}

} // namespace

void runChild(int argc, char** argv)
{
    qInstallMessageHandler(silence);
    if (argc > 2 && std::strcmp(argv[2], StarterWire::kMode) == 0)
        runStarter();
    Platform::SelfLimits limits;
    limits.cpuSeconds = argc > 3 ? std::atoi(argv[3]) : kCpuSeconds;
    limits.addressSpaceBytes = (argc > 4 ? std::atoll(argv[4]) : kMemoryBytes / (1024 * 1024)) * 1024 * 1024;
    decodeOne(argc > 2 && std::strcmp(argv[2], "animation") == 0, limits);
}

} // namespace IsolatedDecoder
