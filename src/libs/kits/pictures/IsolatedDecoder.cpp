#include "kits/pictures/IsolatedDecoder.h"

#include "kits/log/Log.h"
#include "kits/pictures/PictureWire.h"
#include "platform/process/ConfinedProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LOG_MODULE("IsolatedDecoder");

namespace IsolatedDecoder {

namespace {

// Under AddressSanitizer the child cannot limit its address space (the
// sanitizer's shadow mapping is larger than any limit); the sanitizer holds it
// to a resident size instead, with room for its own bookkeeping, and a single
// allocation beyond the allowance fails.
constexpr qint64 kSanitizerOverheadMiB = 512;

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
    case SIGSEGV:
    case SIGBUS:
    case SIGABRT:
        return QStringLiteral("crashed, signal %1 (out of memory, or a fault in the decoder)").arg(signal);
    default:
        return QStringLiteral("ended by signal %1").arg(signal);
    }
}

QStringList childEnvironment(qint64 memoryBytes)
{
    if (!Platform::underAddressSanitizer())
        return {};
    static const bool logged = [] {
        LOG_INFO << "Under AddressSanitizer the decoding process is held to a resident size by the sanitizer, "
                    "not to an address space";
        return true;
    }();
    Q_UNUSED(logged);
    const qint64 mib = memoryBytes / (1024 * 1024);
    return {QStringLiteral("ASAN_OPTIONS=%1:hard_rss_limit_mb=%2:max_allocation_size_mb=%3:allocator_may_return_null=1:"
                           "detect_leaks=0:quarantine_size_mb=16")
                .arg(qEnvironmentVariable("ASAN_OPTIONS"))
                .arg(mib + kSanitizerOverheadMiB)
                .arg(mib)};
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
    void send(QIODevice& input)
    {
        std::vector<char> chunk(1 << 16);
        for (;;) {
            const qint64 got = input.read(chunk.data(), qint64(chunk.size()));
            if (got < 0) {
                m_problem = QStringLiteral("Cannot read the picture: %1").arg(input.errorString());
                return;
            }
            if (got == 0)
                return;
            const char* data = chunk.data();
            qint64 left = got;
            while (left > 0) {
                const ssize_t sent = ::send(m_fd, data, size_t(left), MSG_NOSIGNAL);
                if (sent > 0) {
                    data += sent;
                    left -= sent;
                } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                    if (!waitFor(POLLOUT))
                        return;
                } else {
                    return; // EPIPE, ECONNRESET: the child is done with its input
                }
            }
        }
    }

    bool read(char* into, qint64 size)
    {
        while (size > 0 && !failed()) {
            const ssize_t got = ::recv(m_fd, into, size_t(qMin<qint64>(size, 1 << 20)), 0);
            if (got > 0) {
                into += got;
                size -= got;
            } else if (got == 0) {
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

// A frame read into pixels no larger than the working budget: rows arrive in
// bands of factor rows, each square of factor × factor pixels averaged into one.
QImage readFrame(Channel& channel, int width, int height, qint64 budget)
{
    int factor = 1;
    while (qint64((width + factor - 1) / factor) * ((height + factor - 1) / factor) > budget)
        ++factor;
    const qint64 rowBytes = qint64(width) * 4;
    if (factor == 1) {
        QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
        if (frame.isNull()) {
            channel.fail(QStringLiteral("No memory for a frame of %1x%2 pixels").arg(width).arg(height));
            return {};
        }
        channel.read(reinterpret_cast<char*>(frame.bits()), rowBytes * height);
        return frame;
    }
    QImage frame((width + factor - 1) / factor, (height + factor - 1) / factor, QImage::Format_ARGB32_Premultiplied);
    std::vector<quint32> band(size_t(width) * factor);
    std::vector<quint32> sums(size_t(frame.width()) * 4);
    for (int top = 0; top < height; top += factor) {
        const int rows = qMin(factor, height - top);
        if (!channel.read(reinterpret_cast<char*>(band.data()), rowBytes * rows))
            return {};
        std::fill(sums.begin(), sums.end(), 0u);
        for (int row = 0; row < rows; ++row) {
            const quint32* pixel = band.data() + size_t(row) * width;
            quint32* sum = sums.data();
            for (int left = 0; left < width; left += factor, sum += 4) {
                for (int x = left, end = qMin(width, left + factor); x < end; ++x) {
                    const quint32 argb = pixel[x];
                    sum[0] += argb >> 24;
                    sum[1] += (argb >> 16) & 0xFF;
                    sum[2] += (argb >> 8) & 0xFF;
                    sum[3] += argb & 0xFF;
                }
            }
        }
        auto* out = reinterpret_cast<QRgb*>(frame.scanLine(top / factor));
        for (int x = 0; x < frame.width(); ++x) {
            const quint32 count = quint32(rows * qMin(factor, width - x * factor));
            const quint32* sum = sums.data() + size_t(x) * 4;
            out[x] = qRgba(int(sum[1] / count), int(sum[2] / count), int(sum[3] / count), int(sum[0] / count));
        }
    }
    return frame;
}

QString sizeProblem(quint32 width, quint32 height)
{
    if (width == 0 || height == 0 || width > quint32(PictureLimits::kMaxSide) || height > quint32(PictureLimits::kMaxSide)
        || qint64(width) * height > PictureLimits::kMaxPixels)
        return QStringLiteral("The decoding process sent a frame of %1x%2 pixels").arg(width).arg(height);
    return {};
}

// The answer after the magic; null with the channel's problem on refusal.
std::shared_ptr<DecodedPicture> readAnswer(Channel& channel, PictureLimits::Scope scope)
{
    const std::optional<char> first = channel.tag();
    if (!first)
        return nullptr;
    if (*first == PictureWire::kRefusal) {
        const std::optional<quint32> length = channel.u32();
        if (!length || *length > quint32(PictureWire::kMaxTextBytes)) {
            channel.fail(QStringLiteral("The decoding process refused the picture"));
            return nullptr;
        }
        QByteArray text(int(*length), '\0');
        if (channel.read(text.data(), text.size()))
            channel.fail(QString::fromUtf8(text));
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
    const qint64 budget = *declared == 1 ? kStillWorkingPixels
                                         : qMax(PictureLimits::kLargestDisplayPixels, kAnimationWorkingPixels / *declared);
    qint64 decodedPixels = 0;
    for (;;) {
        const std::optional<char> tag = channel.tag();
        if (!tag)
            return nullptr;
        if (*tag == PictureWire::kEnd)
            break;
        if (*tag == PictureWire::kRefusal) {
            channel.fail(QStringLiteral("The decoding process refused a frame"));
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
        decodedPixels += qint64(*frameWidth) * *frameHeight;
        if (const QString problem = sizeProblem(*frameWidth, *frameHeight); !problem.isEmpty()) {
            channel.fail(problem);
            return nullptr;
        }
        if (picture->frames.size() > 0 && decodedPixels > PictureLimits::kMaxAnimationPixels) {
            channel.fail(QStringLiteral("The decoding process sent more than %1 pixels").arg(PictureLimits::kMaxAnimationPixels));
            return nullptr;
        }
        QImage image = readFrame(channel, int(*frameWidth), int(*frameHeight), budget);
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
}

void setProgram(const QString& path)
{
    QMutexLocker locker(&programLock());
    programOverride() = path;
}

QString program()
{
    {
        QMutexLocker locker(&programLock());
        if (!programOverride().isEmpty())
            return programOverride();
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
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

    Platform::ConfinedProcess child;
    QString startProblem;
    const QStringList arguments{QString::fromLatin1(kArgument),
                                scope == PictureLimits::Scope::Animation ? QStringLiteral("animation") : QStringLiteral("picture"),
                                QString::number(options.cpuSeconds), QString::number(options.memoryBytes / (1024 * 1024))};
    if (!child.start(program(), arguments, childEnvironment(options.memoryBytes), &startProblem)) {
        LOG_ERROR << "Cannot start the decoding process " << program() << ": " << Log::raw(startProblem);
        return {nullptr, startProblem};
    }

    Channel channel(child.channel(), deadline);
    channel.send(input);
    child.endInput();
    char magic[PictureWire::kMagicSize];
    std::shared_ptr<DecodedPicture> picture;
    if (channel.read(magic, sizeof magic)) {
        if (std::memcmp(magic, PictureWire::kMagic, sizeof magic) != 0)
            channel.fail(QStringLiteral("The decoding process did not answer as one"));
        else
            picture = readAnswer(channel, scope);
    }
    if (picture && !channel.atEnd())
        picture.reset();
    if (!picture)
        child.kill();

    // A process that stopped answering is killed at the deadline; one that has
    // answered ends at once.
    std::optional<Platform::ConfinedProcess::Exit> exit = child.waitForExit(deadline);
    if (!exit) {
        child.kill();
        exit = child.waitForExit(QDeadlineTimer(1000));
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
