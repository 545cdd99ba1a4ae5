// The decoding process's side of IsolatedDecoder: everything here runs in the
// child, before and instead of the program's own start.

#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/PictureReader.h"
#include "kits/pictures/PictureWire.h"

#include "platform/process/ConfinedProcess.h"

#include <QBuffer>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

} // namespace

void runChild(int argc, char** argv)
{
    const bool animation = argc > 2 && std::strcmp(argv[2], "animation") == 0;
    Platform::SelfLimits limits;
    limits.cpuSeconds = argc > 3 ? std::atoi(argv[3]) : kCpuSeconds;
    limits.addressSpaceBytes = (argc > 4 ? std::atoll(argv[4]) : kMemoryBytes / (1024 * 1024)) * 1024 * 1024;
    const QString unconfined = Platform::confineSelf(limits);
    qInstallMessageHandler(silence);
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

    const QString problem = PictureReader::readFrames(buffer, scope, [&format](int index, int declared, DecodedFrame frame) {
        const QImage& image = frame.image;
        if (index == 0) {
            writeAll(QByteArray(1, PictureWire::kPicture) + PictureWire::u32(quint32(format.size())) + format
                     + PictureWire::u32(quint32(image.width())) + PictureWire::u32(quint32(image.height()))
                     + PictureWire::u32(quint32(declared)));
        }
        writeAll(QByteArray(1, PictureWire::kFrame) + PictureWire::u32(quint32(image.width()))
                 + PictureWire::u32(quint32(image.height())) + PictureWire::u32(quint32(frame.delayMs)));
        // Rows of 32-bit pixels need no padding: the buffer is the rows, one after the other.
        writeAll(reinterpret_cast<const char*>(image.constBits()), qint64(image.width()) * 4 * image.height());
    });
    if (!problem.isEmpty())
        refuse(problem);
    writeAll(QByteArray(1, PictureWire::kEnd));
    ::_exit(0);
}

} // namespace IsolatedDecoder
