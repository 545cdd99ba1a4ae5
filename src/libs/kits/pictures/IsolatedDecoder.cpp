#include "kits/pictures/IsolatedDecoder.h"

#include "kits/log/Log.h"
#include "kits/pictures/PictureWire.h"
#include "kits/pictures/StarterWire.h"
#include "kits/process/ConfinedProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

LOG_MODULE("IsolatedDecoder");

namespace IsolatedDecoder {

namespace {

QMutex& programLock()
{
    static QMutex lock;
    return lock;
}

QString& programOverride()
{
    static QString path;
    return path;
}

Starting& programStarting()
{
    static Starting starting = Starting::ThroughStarter;
    return starting;
}

std::atomic<bool> s_stopping{false};

QSemaphore& processSlots()
{
    static QSemaphore running(kMaxProcesses);
    return running;
}

QString signalText(int signal)
{
    switch (signal) {
    case SIGKILL:
        return QStringLiteral("killed");
    case SIGXCPU:
        return QStringLiteral("out of processor time");
    case SIGSYS:
        return QStringLiteral("made a system call it may not make, and was stopped");
    case SIGSEGV:
    case SIGBUS:
    case SIGABRT:
        return QStringLiteral("crashed, signal %1 (out of memory, or a fault in the decoder)").arg(signal);
    default:
        return QStringLiteral("ended by signal %1").arg(signal);
    }
}

// The decoding process's whole environment: nothing of the program's (its
// display, session bus, agents' sockets), only where the readers' code lies,
// how the C library keeps its memory and binds library calls and, under the
// sanitizers, their settings.
QStringList childEnvironment(qint64 memoryBytes)
{
    QStringList environment;
    const auto keep = [&environment](const char* name) {
        if (qEnvironmentVariableIsSet(name))
            environment.append(QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name));
    };
    keep("LD_LIBRARY_PATH");
    keep("QT_PLUGIN_PATH");
    // Large buffers in huge pages where the system gives them on request: a
    // process forked afresh for each picture pays a fault for every page it
    // first writes, some 3,000 of them for a photo at the working resolution.
    environment.append(QStringLiteral("GLIBC_TUNABLES=glibc.malloc.hugetlb=1"));
    // Every library call bound as the starter starts, once: bound lazily, a
    // call the starter never made is looked up again in every process it
    // forks, through every library of the program, and the table it writes
    // to is copied for each.
    environment.append(QStringLiteral("LD_BIND_NOW=1"));
    if (!Confinement::underAddressSanitizer())
        return environment;
    static const bool logged = [] {
        LOG_INFO << "Under AddressSanitizer the decoding process holds itself to a resident size, "
                    "not to an address space";
        return true;
    }();
    Q_UNUSED(logged);
    keep("UBSAN_OPTIONS");
    const qint64 mib = memoryBytes / (1024 * 1024);
    environment.append(QStringLiteral("ASAN_OPTIONS=%1:max_allocation_size_mb=%2:allocator_may_return_null=1:"
                                      "detect_leaks=0:quarantine_size_mb=16")
                           .arg(qEnvironmentVariable("ASAN_OPTIONS"))
                           .arg(mib));
    return environment;
}

RefusedFilterNotice& refusedFilterNotice()
{
    static RefusedFilterNotice notice;
    return notice;
}

// Said once for each reason in the program's run, in the log and to the
// user: every decoding process would say the same.
void noteUnfiltered(const QString& why)
{
    static QSet<QString> said;
    RefusedFilterNotice notice;
    {
        QMutexLocker locker(&programLock());
        if (said.contains(why))
            return;
        said.insert(why);
        notice = refusedFilterNotice();
    }
    LOG_ERROR << "The system refuses the decoding process's system-call filter (" << Log::raw(why)
              << "): pictures from outside are not decoded";
    if (notice) {
        notice(QCoreApplication::translate("IsolatedDecoder",
                                           "Pictures from files, imports and saved settings cannot be opened on this "
                                           "system: it refuses the safeguard that keeps the picture reader away from "
                                           "your files (%1).")
                   .arg(why));
    }
}

using Exit = Confinement::ConfinedProcess::Exit;

// A decoding process, whichever way it was started.
class DecodingProcess
{
public:
    virtual ~DecodingProcess() = default;
    // The program's end of the process's channel, non-blocking.
    virtual int channel() const = 0;
    virtual void endInput() = 0;
    virtual void kill() = 0;
    // How it ended, once it has, before the deadline.
    virtual std::optional<Exit> waitForExit(QDeadlineTimer deadline) = 0;
};

// Started anew for this picture.
class SpawnedProcess : public DecodingProcess
{
public:
    bool start(const QString& path, const QStringList& arguments, const QStringList& environment, QString* problem)
    {
        return m_process.start(path, arguments, environment, problem);
    }
    int channel() const override { return m_process.channel(); }
    void endInput() override { m_process.endInput(); }
    void kill() override { m_process.kill(); }
    std::optional<Exit> waitForExit(QDeadlineTimer deadline) override { return m_process.waitForExit(deadline); }

private:
    Confinement::ConfinedProcess m_process;
};

bool waitForEvent(int fd, short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd ready{fd, events, 0};
        const int got = ::poll(&ready, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        if (got > 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
    }
}

// Forked by the starter: killed through its process descriptor (never a
// process id that may have been given to another process since), its end
// reported by the starter, which reaps it.
class ForkedProcess : public DecodingProcess
{
public:
    ForkedProcess(int channel, int report, int pidfd) : m_channel(channel), m_report(report), m_pidfd(pidfd) {}
    ~ForkedProcess() override
    {
        kill();
        for (const int fd : {m_channel, m_report, m_pidfd})
            ::close(fd);
    }
    int channel() const override { return m_channel; }
    void endInput() override { ::shutdown(m_channel, SHUT_WR); }
    void kill() override
    {
        if (!m_exit)
            ::syscall(SYS_pidfd_send_signal, m_pidfd, SIGKILL, nullptr, 0);
    }
    std::optional<Exit> waitForExit(QDeadlineTimer deadline) override
    {
        while (!m_exit && !m_starterGone) {
            StarterWire::Exit exit{};
            const ssize_t got = ::recv(m_report, &exit, sizeof exit, MSG_DONTWAIT);
            if (got == ssize_t(sizeof exit)) {
                m_exit = Exit{exit.signalled != 0, exit.code};
            } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR) || got > 0) {
                // The starter has gone: nobody reports this process's end.
                m_starterGone = true;
            } else if (errno == EAGAIN && !waitForEvent(m_report, POLLIN, deadline)) {
                break;
            }
        }
        return m_exit;
    }

private:
    int m_channel;
    int m_report;
    int m_pidfd;
    std::optional<Exit> m_exit;
    bool m_starterGone = false;
};

// The program's side of the starter: one at a time asks it for a process.
class Starter
{
public:
    // A process forked for the request, or null (with the reason logged) when
    // the starter cannot give one: then the caller starts one on its own.
    std::unique_ptr<DecodingProcess> fork(const QString& path, const QStringList& environment,
                                          const StarterWire::Request& request, QDeadlineTimer deadline)
    {
        QMutexLocker locker(&m_lock);
        if (m_unusable)
            return nullptr;
        for (int attempt = 0; attempt < 2 && !deadline.hasExpired(); ++attempt) {
            if (!ensureRunning(path, environment))
                break;
            const Greeting greeting = greet(deadline);
            if (greeting == Greeting::OtherVersion) {
                endLocked();
                m_unusable = true;
                return nullptr;
            }
            if (greeting == Greeting::Ready) {
                if (std::unique_ptr<DecodingProcess> forked = ask(request, deadline))
                    return forked;
            }
            // Ended on its own when idle, or broken: once more with a new one.
            endLocked();
        }
        if (!deadline.hasExpired()) {
            m_unusable = true;
            LOG_WARNING << "The decoding processes' starter " << path
                        << " cannot be used: each picture starts its own decoding process from now on";
        }
        return nullptr;
    }

    void prepare(const QString& path, const QStringList& environment)
    {
        QMutexLocker locker(&m_lock);
        if (!m_unusable)
            ensureRunning(path, environment);
    }

    void end()
    {
        QMutexLocker locker(&m_lock);
        endLocked();
    }

    // A new program: its starter gets a new chance.
    void reset()
    {
        QMutexLocker locker(&m_lock);
        endLocked();
        m_unusable = false;
    }

private:
    bool ensureRunning(const QString& path, const QStringList& environment)
    {
        if (m_process && (m_path != path || m_environment != environment || m_process->waitForExit(QDeadlineTimer(0))))
            endLocked();
        if (m_process)
            return true;
        auto process = std::make_unique<Confinement::ConfinedProcess>();
        QString problem;
        const QStringList arguments{QString::fromLatin1(kArgument), QString::fromLatin1(StarterWire::kMode)};
        if (!process->start(path, arguments, environment, &problem)) {
            LOG_ERROR << "Cannot start the decoding processes' starter " << path << ": " << Log::raw(problem);
            return false;
        }
        m_process = std::move(process);
        m_path = path;
        m_environment = environment;
        m_greeted = false;
        return true;
    }

    enum class Greeting {
        Ready,
        Silent,       // nothing before the deadline: gone, or stuck
        OtherVersion, // of another build: none of its answers can be read
    };

    // The starter's first message, once its readers are loaded.
    Greeting greet(QDeadlineTimer deadline)
    {
        if (m_greeted)
            return Greeting::Ready;
        StarterWire::Hello hello{};
        auto* into = reinterpret_cast<char*>(&hello);
        size_t got = 0;
        while (got < sizeof hello) {
            const ssize_t part = ::recv(m_process->channel(), into + got, sizeof hello - got, MSG_DONTWAIT);
            if (part > 0)
                got += size_t(part);
            else if (part == 0 || (errno != EAGAIN && errno != EINTR)
                     || (errno == EAGAIN && !waitForEvent(m_process->channel(), POLLIN, deadline)))
                return Greeting::Silent;
        }
        if (std::memcmp(hello.magic, StarterWire::kHelloMagic, sizeof hello.magic) != 0
            || hello.version != PictureWire::kVersion) {
            const QString spoken = std::memcmp(hello.magic, StarterWire::kHelloMagic, sizeof hello.magic) == 0
                                       ? QStringLiteral("version %1 of the exchange").arg(hello.version)
                                       : QStringLiteral("no known exchange");
            LOG_ERROR << "The decoding processes' starter " << m_path << " speaks " << Log::raw(spoken)
                      << ", this program version " << PictureWire::kVersion << ": it is not used";
            return Greeting::OtherVersion;
        }
        m_greeted = true;
        return Greeting::Ready;
    }

    void endLocked() { m_process.reset(); }

    std::unique_ptr<DecodingProcess> ask(const StarterWire::Request& request, QDeadlineTimer deadline)
    {
        int channel[2];
        int report[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
            return nullptr;
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, report) != 0) {
            ::close(channel[0]);
            ::close(channel[1]);
            return nullptr;
        }
        const int passed[2] = {channel[1], report[1]};
        ssize_t sent = -1;
        for (;;) {
            sent = StarterWire::send(m_process->channel(), &request, sizeof request, passed, 2, 0);
            if (sent >= 0 || errno != EAGAIN || !waitForEvent(m_process->channel(), POLLOUT, deadline))
                break;
        }
        ::close(channel[1]);
        ::close(report[1]);
        quint32 pid = 0;
        int pidfd = -1;
        if (sent == ssize_t(sizeof request) && waitForEvent(report[0], POLLIN, deadline)) {
            int passedBack[StarterWire::kMaxPassed];
            if (StarterWire::receive(report[0], &pid, sizeof pid, passedBack, MSG_DONTWAIT) == ssize_t(sizeof pid))
                pidfd = passedBack[0];
            if (passedBack[1] >= 0)
                ::close(passedBack[1]);
        }
        if (pidfd < 0) {
            ::close(channel[0]);
            ::close(report[0]);
            return nullptr;
        }
        ::fcntl(channel[0], F_SETFL, ::fcntl(channel[0], F_GETFL) | O_NONBLOCK);
        return std::make_unique<ForkedProcess>(channel[0], report[0], pidfd);
    }

    QMutex m_lock;
    std::unique_ptr<Confinement::ConfinedProcess> m_process;
    QString m_path;
    QStringList m_environment;
    bool m_greeted = false;
    bool m_unusable = false;
};

// Never destroyed: the program's last static destructors may still end it. At
// the program's end the starter reads the end of its control socket and ends.
Starter& starter()
{
    static Starter* instance = new Starter;
    return *instance;
}

// The channel's side of the parent: what it sends and reads, within the deadline.
class Channel
{
public:
    Channel(int fd, QDeadlineTimer deadline) : m_fd(fd), m_deadline(deadline) {}

    QString problem() const { return m_problem; }
    bool failed() const { return !m_problem.isEmpty(); }

    // Sends the device's bytes from its position on; stops without a problem
    // when the child stops reading (it has refused, and says why).
    // The picture's length, then as many of its bytes.
    void send(QIODevice& input)
    {
        const qint64 length = qMax<qint64>(0, input.size() - input.pos());
        char header[8];
        qToLittleEndian(quint64(length), header);
        if (!sendAll(header, sizeof header))
            return;
        std::vector<char> chunk(1 << 16);
        for (qint64 unsent = length; unsent > 0;) {
            const qint64 got = input.read(chunk.data(), qMin(unsent, qint64(chunk.size())));
            if (got < 0) {
                m_problem = QStringLiteral("Cannot read the picture: %1").arg(input.errorString());
                return;
            }
            if (got == 0 || !sendAll(chunk.data(), got))
                return;
            unsent -= got;
        }
    }

    // False once the child takes no more (EPIPE, ECONNRESET: it is done
    // with its input) or the deadline has passed.
    bool sendAll(const char* data, qint64 left)
    {
        while (left > 0) {
            const ssize_t sent = ::send(m_fd, data, size_t(left), MSG_NOSIGNAL);
            if (sent > 0) {
                data += sent;
                left -= sent;
            } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!waitFor(POLLOUT))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    bool read(char* into, qint64 size)
    {
        while (size > 0 && !failed()) {
            const ssize_t got = ::recv(m_fd, into, size_t(qMin<qint64>(size, 1 << 20)), 0);
            if (got > 0) {
                into += got;
                size -= got;
            } else if (got == 0 || errno == ECONNRESET) {
                // Reset: it ended with some of its input unread.
                m_endedEarly = true;
                m_problem = QStringLiteral("The decoding process ended before its answer was complete");
            } else if (errno == EAGAIN || errno == EINTR) {
                waitFor(POLLIN);
            } else {
                m_problem = QStringLiteral("Cannot read the decoding process's answer: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno)));
            }
        }
        return !failed();
    }

    std::optional<quint32> u32()
    {
        char bytes[4];
        if (!read(bytes, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(bytes);
    }

    std::optional<char> tag()
    {
        char value = 0;
        if (!read(&value, 1))
            return std::nullopt;
        return value;
    }

    // The rest of the answer: a process that has said everything ends now.
    bool atEnd()
    {
        for (;;) {
            char extra = 0;
            const ssize_t got = ::recv(m_fd, &extra, 1, 0);
            if (got == 0)
                return true;
            if (got > 0) {
                fail(QStringLiteral("The decoding process sent more than its answer"));
                return false;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN || !waitFor(POLLIN)) {
                fail(QStringLiteral("The decoding process did not end after its answer"));
                return false;
            }
        }
    }

    void fail(const QString& problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
    }

    bool timedOut() const { return m_timedOut; }
    // The process ended in the middle of its answer: its end says why.
    bool endedEarly() const { return m_endedEarly; }

private:
    bool waitFor(short events)
    {
        const qint64 left = m_deadline.remainingTime();
        pollfd ready{m_fd, events, 0};
        if (s_stopping) {
            fail(QStringLiteral("The program is ending"));
            return false;
        }
        if (left == 0 || ::poll(&ready, 1, int(qMin<qint64>(left, 1000))) == 0) {
            if (m_deadline.hasExpired()) {
                m_timedOut = true;
                fail(QStringLiteral("The decoding process did not finish within the deadline"));
                return false;
            }
        }
        return true;
    }

    int m_fd;
    QDeadlineTimer m_deadline;
    QString m_problem;
    bool m_timedOut = false;
    bool m_endedEarly = false;
};

// A frame's pixels, row after row.
QImage readFrame(Channel& channel, int width, int height)
{
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull()) {
        channel.fail(QStringLiteral("No memory for a frame of %1x%2 pixels").arg(width).arg(height));
        return {};
    }
    channel.read(reinterpret_cast<char*>(frame.bits()), qint64(width) * 4 * height);
    return frame;
}

QString sizeProblem(quint32 width, quint32 height)
{
    if (width == 0 || height == 0 || width > quint32(PictureLimits::kMaxSide) || height > quint32(PictureLimits::kMaxSide)
        || qint64(width) * height > PictureLimits::kMaxPixels)
        return QStringLiteral("The decoding process sent a frame of %1x%2 pixels").arg(width).arg(height);
    return {};
}

// The version, and what the process could not put on itself; false with the
// channel's problem when the answer cannot be read on.
bool readPreamble(Channel& channel, const QString& path)
{
    const std::optional<quint32> version = channel.u32();
    if (!version)
        return false;
    if (*version != PictureWire::kVersion) {
        channel.fail(QStringLiteral("The decoding process %1 speaks version %2 of the exchange, this program version %3")
                         .arg(path)
                         .arg(*version)
                         .arg(PictureWire::kVersion));
        return false;
    }
    const std::optional<quint32> length = channel.u32();
    if (!length || *length > quint32(PictureWire::kMaxTextBytes)) {
        channel.fail(QStringLiteral("The decoding process did not say how it is limited"));
        return false;
    }
    QByteArray unfiltered(int(*length), '\0');
    if (!channel.read(unfiltered.data(), unfiltered.size()))
        return false;
    if (!unfiltered.isEmpty()) {
        // Without its filter a reader broken into could reach everything of
        // the user's: nothing is decoded there.
        const QString why = QString::fromUtf8(unfiltered);
        noteUnfiltered(why);
        channel.fail(QStringLiteral("Pictures from outside are not decoded: the system refuses the decoding "
                                    "process's system-call filter (%1)")
                         .arg(why));
        return false;
    }
    return true;
}

// A refusal's reason after its tag, as the channel's problem; otherwise when
// the reason cannot be read.
void readRefusal(Channel& channel, const QString& otherwise)
{
    const std::optional<quint32> length = channel.u32();
    if (!length || *length > quint32(PictureWire::kMaxTextBytes)) {
        channel.fail(otherwise);
        return;
    }
    QByteArray text(int(*length), '\0');
    if (channel.read(text.data(), text.size()))
        channel.fail(QString::fromUtf8(text));
}

// The answer after the preamble; null with the channel's problem on refusal.
std::shared_ptr<DecodedPicture> readAnswer(Channel& channel, PictureLimits::Scope scope)
{
    const std::optional<char> first = channel.tag();
    if (!first)
        return nullptr;
    if (*first == PictureWire::kRefusal) {
        readRefusal(channel, QStringLiteral("The decoding process refused the picture"));
        return nullptr;
    }
    if (*first != PictureWire::kPicture) {
        channel.fail(QStringLiteral("The decoding process answered with an unknown record"));
        return nullptr;
    }
    const std::optional<quint32> formatLength = channel.u32();
    if (!formatLength || *formatLength > quint32(PictureWire::kMaxFormatBytes)) {
        channel.fail(QStringLiteral("The decoding process named no format"));
        return nullptr;
    }
    auto picture = std::make_shared<DecodedPicture>();
    picture->format = QByteArray(int(*formatLength), '\0');
    const std::optional<quint32> width = channel.read(picture->format.data(), *formatLength) ? channel.u32() : std::nullopt;
    const std::optional<quint32> height = width ? channel.u32() : std::nullopt;
    const std::optional<quint32> declared = height ? channel.u32() : std::nullopt;
    if (!declared)
        return nullptr;
    const quint32 maxFrames = scope == PictureLimits::Scope::Animation ? quint32(PictureLimits::kMaxFrames) : 1;
    if (const QString problem = sizeProblem(*width, *height); !problem.isEmpty() || *declared == 0 || *declared > maxFrames) {
        channel.fail(problem.isEmpty() ? QStringLiteral("The decoding process announced %1 frames").arg(*declared) : problem);
        return nullptr;
    }
    picture->size = QSize(int(*width), int(*height));
    // What may cross: each frame within its share of the working resolution.
    const qint64 share = PictureLimits::workingPixels(int(*declared));
    for (;;) {
        const std::optional<char> tag = channel.tag();
        if (!tag)
            return nullptr;
        if (*tag == PictureWire::kEnd)
            break;
        if (*tag == PictureWire::kRefusal) {
            // The reading stopped within a frame: the frame came whole, of nothing where it stopped, and why follows.
            readRefusal(channel, QStringLiteral("The decoding process refused a frame"));
            return nullptr;
        }
        if (*tag != PictureWire::kFrame || picture->frames.size() >= int(*declared)) {
            channel.fail(QStringLiteral("The decoding process sent more than it announced"));
            return nullptr;
        }
        const std::optional<quint32> frameWidth = channel.u32();
        const std::optional<quint32> frameHeight = frameWidth ? channel.u32() : std::nullopt;
        const std::optional<quint32> delay = frameHeight ? channel.u32() : std::nullopt;
        if (!delay)
            return nullptr;
        if (const QString problem = sizeProblem(*frameWidth, *frameHeight); !problem.isEmpty()) {
            channel.fail(problem);
            return nullptr;
        }
        if (qint64(*frameWidth) * *frameHeight > share) {
            channel.fail(QStringLiteral("The decoding process sent a frame of %1x%2 pixels, more than its %3")
                             .arg(*frameWidth)
                             .arg(*frameHeight)
                             .arg(share));
            return nullptr;
        }
        QImage image = readFrame(channel, int(*frameWidth), int(*frameHeight));
        if (channel.failed())
            return nullptr;
        picture->frames.append({image, int(qMin<quint32>(*delay, 65535))});
    }
    if (picture->frames.isEmpty()) {
        channel.fail(QStringLiteral("The decoding process sent no frame"));
        return nullptr;
    }
    return picture;
}

} // namespace

void stopAll()
{
    s_stopping = true;
    starter().end();
}

void prepare()
{
    if (s_stopping)
        return;
    {
        QMutexLocker locker(&programLock());
        if (programStarting() != Starting::ThroughStarter)
            return;
    }
    starter().prepare(program(), childEnvironment(kMemoryBytes));
}

void endStarter()
{
    starter().end();
}

void setRefusedFilterNotice(RefusedFilterNotice notice)
{
    QMutexLocker locker(&programLock());
    refusedFilterNotice() = std::move(notice);
}

void setProgram(const QString& path, Starting starting)
{
    {
        QMutexLocker locker(&programLock());
        programOverride() = path;
        programStarting() = starting;
    }
    starter().reset();
}

QString program()
{
    {
        QMutexLocker locker(&programLock());
        if (!programOverride().isEmpty())
            return programOverride();
    }
    // The image this process runs, even when its file has been replaced since.
    return QStringLiteral("/proc/self/exe");
}

Outcome decode(QIODevice& input, PictureLimits::Scope scope, PictureLimits::Scope limitsScope, const Options& options)
{
    if (const QString problem = PictureLimits::problem(input, limitsScope); !problem.isEmpty())
        return {nullptr, problem};
    if (s_stopping)
        return {nullptr, QStringLiteral("The program is ending")};

    processSlots().acquire();
    const QSemaphoreReleaser slot(processSlots());
    const QDeadlineTimer deadline(options.deadline);

    const QString path = program();
    const QStringList environment = childEnvironment(options.memoryBytes);
    bool throughStarter = false;
    {
        QMutexLocker locker(&programLock());
        throughStarter = programStarting() == Starting::ThroughStarter;
    }
    std::unique_ptr<DecodingProcess> child;
    if (throughStarter) {
        StarterWire::Request request{};
        request.animation = scope == PictureLimits::Scope::Animation ? 1 : 0;
        request.cpuSeconds = quint32(options.cpuSeconds);
        request.memoryMiB = quint64(options.memoryBytes / (1024 * 1024));
        child = starter().fork(path, environment, request, deadline);
    }
    if (!child) {
        auto spawned = std::make_unique<SpawnedProcess>();
        QString startProblem;
        const QStringList arguments{QString::fromLatin1(kArgument),
                                    scope == PictureLimits::Scope::Animation ? QStringLiteral("animation") : QStringLiteral("picture"),
                                    QString::number(options.cpuSeconds), QString::number(options.memoryBytes / (1024 * 1024))};
        if (!spawned->start(path, arguments, environment, &startProblem)) {
            LOG_ERROR << "Cannot start the decoding process " << path << ": " << Log::raw(startProblem);
            return {nullptr, startProblem};
        }
        child = std::move(spawned);
    }

    Channel channel(child->channel(), deadline);
    channel.send(input);
    child->endInput();
    char magic[PictureWire::kMagicSize];
    std::shared_ptr<DecodedPicture> picture;
    if (channel.read(magic, sizeof magic)) {
        if (std::memcmp(magic, PictureWire::kMagic, sizeof magic) != 0)
            channel.fail(QStringLiteral("The decoding process did not answer as one"));
        else if (readPreamble(channel, path))
            picture = readAnswer(channel, scope);
    }
    if (picture && !channel.atEnd())
        picture.reset();
    if (!picture)
        child->kill();

    // A process that stopped answering is killed at the deadline; one that has
    // answered ends at once.
    std::optional<Exit> exit = child->waitForExit(deadline);
    if (!exit) {
        child->kill();
        exit = child->waitForExit(QDeadlineTimer(1000));
    }
    if (channel.timedOut()) {
        return {nullptr, QStringLiteral("The decoding process did not finish within %1 ms and was stopped")
                             .arg(options.deadline.count())};
    }
    const bool exitMatters = picture || channel.endedEarly();
    if (exitMatters && (!exit || exit->signalled || exit->code != 0)) {
        const QString how = !exit            ? QStringLiteral("did not end")
                            : exit->signalled ? signalText(exit->code)
                                              : QStringLiteral("exited with %1").arg(exit->code);
        return {nullptr, QStringLiteral("The decoding process %1").arg(how)};
    }
    if (!picture)
        return {nullptr, channel.problem()};
    return {picture, {}};
}

} // namespace IsolatedDecoder
