// The decoding process's side of IsolatedDecoder: everything here runs in the
// child, before and instead of the program's own start.

#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/PictureReader.h"
#include "kits/pictures/PictureWire.h"

#include "kits/pictures/StarterWire.h"
#include "kits/process/ConfinedProcess.h"
#include "kits/process/SystemCallFilter.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <malloc.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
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

void writeText(const QString& text)
{
    const QByteArray bytes = text.toUtf8().left(PictureWire::kMaxTextBytes);
    writeAll(PictureWire::u32(quint32(bytes.size())) + bytes);
}

[[noreturn]] void refuse(const QString& why)
{
    writeAll(QByteArray(1, PictureWire::kRefusal));
    writeText(why);
    ::_exit(0);
}

// The picture as it arrives on standard input: read on the process's first
// thread while the decoding thread limits itself, and only copied there, never
// looked at, until that thread takes it.
struct Input
{
    QByteArray bytes;
    QString problem; // why it could not be read whole
    QSemaphore ready;

    // Its length first: the bytes go straight into a buffer of their size,
    // never copied as it grows (each copy a fresh page fault for every page).
    // A large one lies in whole huge pages, each given in one fault where
    // pages of 4 KiB would cost one for each.
    void read()
    {
        char header[8];
        if (readAll(header, sizeof header) == qint64(sizeof header)) {
            const quint64 length = qFromLittleEndian<quint64>(header);
            if (length > quint64(PictureLimits::kMaxBytes)) {
                problem = QStringLiteral("The picture has more than %1 bytes").arg(PictureLimits::kMaxBytes);
            } else {
                char* into = nullptr;
                if (length >= kHugePage / 2) {
                    const size_t capacity = (length + kHugePage - 1) / kHugePage * kHugePage;
                    m_huge.reset(static_cast<char*>(std::aligned_alloc(kHugePage, capacity)));
                    if (m_huge)
                        ::madvise(m_huge.get(), capacity, MADV_HUGEPAGE);
                    into = m_huge.get();
                } else {
                    bytes.resize(int(length));
                    into = bytes.data();
                }
                if (into && readAll(into, qint64(length)) != qint64(length) && problem.isEmpty())
                    problem = QStringLiteral("The picture ended before its %1 bytes").arg(length);
                if (!into)
                    problem = QStringLiteral("No memory for the picture's %1 bytes").arg(length);
                else if (m_huge)
                    bytes = QByteArray::fromRawData(m_huge.get(), int(length));
            }
        } else if (problem.isEmpty()) {
            problem = QStringLiteral("The picture's length did not come");
        }
        ready.release();
    }

    // How many bytes came before the end.
    qint64 readAll(char* into, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t got = ::read(STDIN_FILENO, into + done, size_t(qMin<qint64>(size - done, 1 << 20)));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                problem = QStringLiteral("Cannot read the picture: %1").arg(QString::fromLatin1(std::strerror(errno)));
            if (got <= 0)
                break;
            done += got;
        }
        return done;
    }

private:
    static constexpr size_t kHugePage = 2 << 20;
    struct Free
    {
        void operator()(char* memory) const { std::free(memory); }
    };
    std::unique_ptr<char, Free> m_huge; // kept for the process's life: bytes may refer to it
};

// What the readers and Qt say as they decode (libpng writes its errors to
// standard error, Qt its warnings): kept in memory, since the limited process
// has no standard error and may write nowhere but its answer, and told with a
// refusal. Made before the process limits itself; the stream writes into the
// buffer and asks nothing of the system.
class ReaderMessages
{
public:
    static void capture()
    {
        if (FILE* stream = ::fmemopen(s_text, sizeof s_text - 1, "w")) {
            ::setvbuf(stream, nullptr, _IONBF, 0);
            stderr = stream;
        }
        qInstallMessageHandler(&ReaderMessages::keep);
    }

    // A forked process starts with nothing said.
    static void clear()
    {
        std::memset(s_text, 0, sizeof s_text);
        std::rewind(stderr);
    }

    // What was said, one line; empty when nothing was.
    static QString said()
    {
        return QString::fromLocal8Bit(s_text).simplified();
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }

    static char s_text[2048];
};

char ReaderMessages::s_text[2048] = {};

// The frames sent as they are decoded: the picture's record before the
// first, each frame's record before its rows, and its rows gathered into
// pieces of some tens of kilobytes (one write each). Nothing is held but the
// piece: a large picture is never whole in this process.
class Answer : public PictureReader::FrameWriter
{
public:
    Answer(const QByteArray& format, const QSize& fullSize) : m_format(format), m_fullSize(fullSize) {}

    bool begin(int index, int declared, const QSize& size, int delayMs) override
    {
        completeFrame();
        if (index == 0) {
            const QSize picture = m_fullSize.isValid() ? m_fullSize : size;
            writeAll(QByteArray(1, PictureWire::kPicture) + PictureWire::u32(quint32(m_format.size())) + m_format
                     + PictureWire::u32(quint32(picture.width())) + PictureWire::u32(quint32(picture.height()))
                     + PictureWire::u32(quint32(declared)));
        }
        writeAll(QByteArray(1, PictureWire::kFrame) + PictureWire::u32(quint32(size.width()))
                 + PictureWire::u32(quint32(size.height())) + PictureWire::u32(quint32(delayMs)));
        m_width = size.width();
        m_owed = qint64(size.width()) * size.height();
        const int rows = qMax(1, kPieceBytes / qMax(1, m_width * 4));
        m_piece.resize(size_t(m_width) * size_t(qMin<qint64>(rows, size.height())));
        m_filled = 0;
        return true;
    }

    QRgb* nextRow() override { return m_piece.data() + size_t(m_filled) * size_t(m_width); }

    void rowFilled() override
    {
        m_filled += 1;
        if (qint64(m_filled) * m_width == qint64(m_piece.size()) || qint64(m_filled) * m_width == m_owed)
            flush();
    }

    void rows(const QRgb* pixels, int width, int count) override
    {
        if (width != m_width)
            return;
        flush();
        const qint64 pixelCount = qMin(m_owed, qint64(width) * count);
        // Rows of 32-bit pixels need no padding: the buffer is the rows, one after the other.
        writeAll(reinterpret_cast<const char*>(pixels), pixelCount * 4);
        m_owed -= pixelCount;
    }

    // The rows a frame still owes, sent as transparent pixels: the answer
    // stays readable when the reading stops within a frame (a refusal
    // follows where it failed).
    void completeFrame()
    {
        flush();
        static const char nothing[kPieceBytes] = {};
        for (; m_owed > 0; m_owed -= qMin<qint64>(m_owed, kPieceBytes / 4))
            writeAll(nothing, qMin<qint64>(m_owed, kPieceBytes / 4) * 4);
    }

private:
    static constexpr int kPieceBytes = 64 * 1024;

    void flush()
    {
        const qint64 pixelCount = qMin(m_owed, qint64(m_filled) * m_width);
        if (pixelCount > 0)
            writeAll(reinterpret_cast<const char*>(m_piece.data()), pixelCount * 4);
        m_owed -= pixelCount;
        m_filled = 0;
    }

    const QByteArray& m_format;
    const QSize& m_fullSize;
    std::vector<QRgb> m_piece;
    int m_width = 0;
    int m_filled = 0;
    qint64 m_owed = 0; // pixels of the frame not yet sent
};

// Limits the process, then decodes the picture on standard input, answers on
// standard output and ends the process: the decoding process's whole work.
[[noreturn]] void confineAndDecode(bool animation, const Confinement::SelfLimits& limits, StandIn standIn,
                                   Input& arriving)
{
    const Confinement::SelfConfinement confinement = Confinement::confineSelf(limits);
    writeAll(PictureWire::kMagic, PictureWire::kMagicSize);
    writeAll(PictureWire::u32(PictureWire::kVersion));
    writeText(confinement.unfiltered);
    if (!confinement.failed.isEmpty())
        refuse(confinement.failed);
    // Unfiltered, it decodes nothing: the program refuses it all the same.
    if (!confinement.unfiltered.isEmpty())
        refuse(QStringLiteral("Not filtered: %1").arg(confinement.unfiltered));

    arriving.ready.acquire();
    if (!arriving.problem.isEmpty())
        refuse(arriving.problem);
    QByteArray input = std::move(arriving.bytes);
    if (standIn) {
        if (const std::optional<QString> refusal = standIn(input))
            refuse(*refusal);
    }
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    // The canvas and every frame; how many frames a picture may have is the
    // parent's to decide (a picked animation counts whole, a stored one plays
    // the frames a display plays), and the frames read here stop at the limit.
    if (const QString problem = PictureLimits::problem(buffer, PictureLimits::Scope::Picture); !problem.isEmpty())
        refuse(problem);
    const PictureLimits::Scope scope = animation ? PictureLimits::Scope::Animation : PictureLimits::Scope::Picture;
    const QByteArray format = PictureFormat::ofContent(input.left(PictureFormat::kSignatureSize));

    // Read at the working resolution the program holds it at: far less to
    // decode and to send.
    QSize fullSize;
    Answer answer(format, fullSize);
    const QString problem = PictureReader::readFrames(buffer, scope, answer, PictureReader::Resolution::Working, &fullSize);
    answer.completeFrame();
    if (!problem.isEmpty()) {
        const QString said = ReaderMessages::said();
        refuse(said.isEmpty() ? problem : QStringLiteral("%1 (%2)").arg(problem, said));
    }
    writeAll(QByteArray(1, PictureWire::kEnd));
    ::_exit(0);
}

// Under AddressSanitizer the process watches its own resident size (the
// sanitizer's own watch reads a file, which the process may not open once it
// has limited itself).
void watchResidentSize(qint64 memoryBytes)
{
    if (!Confinement::underAddressSanitizer())
        return;
    const qint64 limitKiB = (memoryBytes + kSanitizerOverheadMiB * 1024 * 1024) / 1024;
    // Started before the process limits itself: a thread's own start makes
    // calls that are not allowed afterwards.
    static std::atomic<bool> started{false};
    std::thread([limitKiB] {
        started = true;
        for (;;) {
            rusage usage{};
            // The peak resident size, in KiB: asked for without opening anything.
            if (::getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > limitKiB)
                ::raise(SIGKILL);
            ::usleep(10000);
        }
    }).detach();
    while (!started)
        std::this_thread::yield();
}

// The decoding process's whole life, from its start or its fork.
[[noreturn]] void decodeOne(bool animation, const Confinement::SelfLimits& limits, StandIn standIn)
{
    // One heap for every thread: the C library gives a thread of its own heap
    // back by asking a file first, which a limited process may not open.
    ::mallopt(M_ARENA_MAX, 1);
    ReaderMessages::clear();
    // Before any thread starts, so that none keeps a capability; the decoding
    // thread refuses the picture should any be left to it.
    Confinement::dropCapabilities();
    watchResidentSize(limits.addressSpaceBytes);
    // Qt spreads the scaling and some conversions of a large picture over the
    // threads of its global pool, unless it works on one of them already. The
    // decoding runs on one, started before the process limits itself: once
    // limited it can start no thread. Its end ends the process.
    Input input;
    QThreadPool::globalInstance()->start(
        [animation, limits, standIn, &input] { confineAndDecode(animation, limits, standIn, input); });
    input.read();
    QThreadPool::globalInstance()->waitForDone();
    ::_exit(5);
}

// The starter's side: a request on the control socket, a decoding process
// forked for it, its process descriptor handed back, its end reported.
struct Starter
{
    int children = -1; // signalfd of SIGCHLD
    std::map<pid_t, int> reports; // running decoding process -> its report socket
    StandIn standIn = nullptr;
    Confinement::PreparedFilter filter; // made once, installed by each decoding process

    void reap()
    {
        signalfd_siginfo info;
        while (::read(children, &info, sizeof info) > 0) {
        }
        for (;;) {
            // Seen before it is reaped, so that its group goes with it.
            siginfo_t seen{};
            if (::waitid(P_ALL, 0, &seen, WEXITED | WNOHANG | WNOWAIT) != 0 || seen.si_pid <= 0)
                return;
            const pid_t ended = seen.si_pid;
            const int status = Confinement::reapWithGroup(ended);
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
            // A group of its own (set on both sides of the fork, whichever
            // comes first), so that its end takes whatever it started along.
            ::setpgid(0, 0);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::dup2(channel, STDIN_FILENO);
            ::dup2(channel, STDOUT_FILENO);
            Confinement::SelfLimits limits;
            limits.cpuSeconds = int(request.cpuSeconds);
            limits.addressSpaceBytes = qint64(request.memoryMiB) * 1024 * 1024;
            limits.filter = &filter;
            decodeOne(request.animation != 0, limits, standIn); // closes everything but its channel
        }
        if (pid > 0)
            ::setpgid(pid, pid);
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
[[noreturn]] void runStarter(StandIn standIn)
{
    ::close(STDERR_FILENO);
    ::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
    PictureReader::loadReaders();
    PictureReader::warmUp();
    StarterWire::Hello hello{};
    std::memcpy(hello.magic, StarterWire::kHelloMagic, sizeof hello.magic);
    hello.version = PictureWire::kVersion;
    writeAll(reinterpret_cast<const char*>(&hello), sizeof hello);

    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &childSignal, nullptr);
    Starter starter;
    starter.standIn = standIn;
    starter.filter = Confinement::prepareSystemCallFilter();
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
                ::kill(-running.first, SIGKILL);
            ::_exit(0);
        }
    }
}

} // namespace

void runChild(int argc, char** argv, StandIn standIn)
{
    // Started from its own image (/proc/self/exe), the process would be named
    // "exe" wherever processes are listed: it takes the program's name.
    char image[4096] = {};
    if (::readlink("/proc/self/exe", image, sizeof image - 1) > 0) {
        const char* name = std::strrchr(image, '/');
        ::prctl(PR_SET_NAME, name ? name + 1 : image, 0, 0, 0);
    }
    ReaderMessages::capture();
    // Qt reads its logging rules from files at the first message a reader
    // gives (a warning about a damaged picture): read them now, before the
    // process may open no file.
    QLoggingCategory::defaultCategory()->isWarningEnabled();
    if (argc > 2 && std::strcmp(argv[2], StarterWire::kMode) == 0)
        runStarter(standIn);
    // Every reader is loaded before the process limits itself: it may open no file afterwards.
    PictureReader::loadReaders();
    Confinement::SelfLimits limits;
    limits.cpuSeconds = argc > 3 ? std::atoi(argv[3]) : kCpuSeconds;
    limits.addressSpaceBytes = (argc > 4 ? std::atoll(argv[4]) : kMemoryBytes / (1024 * 1024)) * 1024 * 1024;
    decodeOne(argc > 2 && std::strcmp(argv[2], "animation") == 0, limits, standIn);
}

} // namespace IsolatedDecoder
