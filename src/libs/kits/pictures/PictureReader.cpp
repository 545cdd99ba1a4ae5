#include "kits/pictures/PictureReader.h"

#include "kits/pictures/GifDecoder.h"
#include "kits/pictures/PictureFormat.h"
#include "kits/pictures/ScaledReaders.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace PictureReader {

namespace {

QString frameProblem(const QSize& frame, int index, qint64 decodedPixels)
{
    if (frame.width() > PictureLimits::kMaxSide || frame.height() > PictureLimits::kMaxSide
        || qint64(frame.width()) * frame.height() > PictureLimits::kMaxPixels) {
        return QStringLiteral("Frame %1 decodes to %2x%3 pixels").arg(index + 1).arg(frame.width()).arg(frame.height());
    }
    if (index > 0 && decodedPixels > PictureLimits::kMaxAnimationPixels)
        return QStringLiteral("The animation decodes to more than %1 pixels").arg(PictureLimits::kMaxAnimationPixels);
    return {};
}

// The writer's frames held to the limits as each begins: what was beyond
// them, once the reading has stopped there.
class LimitedFrames
{
public:
    explicit LimitedFrames(FrameWriter& writer) : m_writer(writer) {}

    FrameWriter& writer() { return m_writer; }
    QString problem() const { return m_problem; }

    bool begin(int index, int declared, const QSize& size, int delayMs)
    {
        m_decodedPixels += qint64(size.width()) * size.height();
        m_problem = frameProblem(size, index, m_decodedPixels);
        if (m_problem.isEmpty() && !m_writer.begin(index, declared, size, delayMs))
            m_problem = QStringLiteral("No memory for frame %1").arg(index + 1);
        return m_problem.isEmpty();
    }

private:
    FrameWriter& m_writer;
    QString m_problem;
    qint64 m_decodedPixels = 0;
};

// A still picture's rows, from a reader that reduces it, to the writer.
class StillRows : public ScaledReaders::RowSink
{
public:
    explicit StillRows(LimitedFrames& frames) : m_frames(frames) {}
    bool begin(const QSize& size) override { return m_frames.begin(0, 1, size, 0); }
    QRgb* nextRow() override { return m_frames.writer().nextRow(); }
    void rowFilled() override { m_frames.writer().rowFilled(); }
    void rows(const QRgb* pixels, int width, int count) override { m_frames.writer().rows(pixels, width, count); }

private:
    LimitedFrames& m_frames;
};

// Each frame held whole, handed to the sink once all its rows have come.
class WholeFrames : public FrameWriter
{
public:
    explicit WholeFrames(const FrameSink& onFrame) : m_onFrame(onFrame) {}

    bool begin(int index, int declared, const QSize& size, int delayMs) override
    {
        finish();
        m_index = index;
        m_declared = declared;
        m_delayMs = delayMs;
        m_pending = m_image.begin(size);
        return m_pending;
    }
    QRgb* nextRow() override { return m_image.nextRow(); }
    void rowFilled() override { m_image.rowFilled(); }
    void rows(const QRgb* pixels, int width, int count) override { m_image.rows(pixels, width, count); }

    // The last frame, once the reading has ended well.
    void finish()
    {
        if (m_pending) {
            m_image.complete();
            m_onFrame(m_index, m_declared, DecodedFrame{std::move(m_image.image), m_delayMs});
        }
        m_pending = false;
    }

private:
    const FrameSink& m_onFrame;
    ScaledReaders::ImageRows m_image;
    int m_index = 0;
    int m_declared = 1;
    int m_delayMs = 0;
    bool m_pending = false;
};

} // namespace

void loadReaders()
{
    for (const char* format : {"bmp", "jpeg", "png", "webp"}) {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader reader(&nothing, format);
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
        reader.canRead();
    }
}

void warmUp()
{
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(QColor(90, 120, 200, 160));
    QList<QByteArray> pictures;
    for (const char* format : {"jpeg", "png", "webp", "bmp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(pixels);
        pictures.append(bytes);
    }
    // One pixel of a two-colour GIF.
    pictures.append(QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                               "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                               35));
    for (const QByteArray& picture : pictures) {
        QBuffer buffer;
        buffer.setData(picture);
        buffer.open(QIODevice::ReadOnly);
        readFrames(buffer, PictureLimits::Scope::Animation, [](int, int, DecodedFrame) {}, Resolution::Working);
    }
}

QString readFrames(QIODevice& input, PictureLimits::Scope scope, const FrameSink& onFrame, Resolution resolution,
                   QSize* fullSize)
{
    WholeFrames frames(onFrame);
    const QString problem = readFrames(input, scope, frames, resolution, fullSize);
    if (problem.isEmpty())
        frames.finish();
    return problem;
}

QString readFrames(QIODevice& input, PictureLimits::Scope scope, FrameWriter& writer, Resolution resolution,
                   QSize* fullSize)
{
    const QByteArray format = PictureFormat::ofContent(input.peek(PictureFormat::kSignatureSize));
    if (format.isEmpty())
        return QStringLiteral("The picture is no %1 picture").arg(PictureFormat::acceptedNames());
    const bool working = resolution == Resolution::Working;
    const QString name = QString::fromLatin1(format.toUpper());
    const auto* buffer = qobject_cast<const QBuffer*>(&input);
    const QByteArray bytes = buffer ? buffer->data().mid(int(input.pos())) : QByteArray();
    const auto bytesFromHere = [&input, buffer, &bytes] { return buffer ? bytes : input.readAll(); };
    LimitedFrames frames(writer);
    if (format == "gif") {
        const QByteArray gif = bytesFromHere();
        const bool animation = scope == PictureLimits::Scope::Animation;
        const int declared = animation ? qBound(1, GifDecoder::frameCount(gif, PictureLimits::kMaxFrames), PictureLimits::kMaxFrames) : 1;
        const QString failed = GifDecoder::read(
            gif, declared, working ? PictureLimits::workingPixels(declared) : 0,
            [&frames, declared](int index, const QImage& image, int delayMs) {
                if (!frames.begin(index, declared, image.size(), delayMs))
                    return false;
                frames.writer().rows(reinterpret_cast<const QRgb*>(image.constBits()), image.width(), image.height());
                return true;
            },
            fullSize);
        if (!failed.isEmpty())
            return QStringLiteral("Cannot decode the GIF picture: %1").arg(failed);
        return frames.problem();
    }
    if (format == "jpeg" || (working && (format == "png" || format == "webp"))) {
        const QByteArray picture = bytesFromHere();
        const qint64 pixels = working ? PictureLimits::kStillWorkingPixels : 0;
        StillRows rows(frames);
        const QString failed = format == "jpeg"  ? ScaledReaders::readJpeg(picture, pixels, rows, fullSize)
                               : format == "png" ? ScaledReaders::readPng(picture, pixels, rows, fullSize)
                                                 : ScaledReaders::readWebp(picture, pixels, rows, fullSize);
        if (!frames.problem().isEmpty())
            return frames.problem();
        if (!failed.isEmpty())
            return QStringLiteral("Cannot decode the %1 picture: %2").arg(name, failed);
        return {};
    }
    QImageReader reader(&input, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (fullSize)
        *fullSize = size;
    const qint64 share = PictureLimits::kStillWorkingPixels;
    QImage image;
    if (!reader.read(&image))
        return QStringLiteral("Cannot decode the %1 picture: %2").arg(name, reader.errorString());
    if (const QString problem = frameProblem(image.size(), 0, 0); !problem.isEmpty())
        return problem;
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QStringLiteral("Frame 1 cannot be converted");
    // What crosses to the program: within its share.
    if (working)
        image = ScaledReaders::reduced(image, ScaledReaders::factorWithin(image.size(), share));
    if (image.isNull())
        return QStringLiteral("No memory for frame 1");
    if (!frames.begin(0, 1, image.size(), 0))
        return frames.problem();
    writer.rows(reinterpret_cast<const QRgb*>(image.constBits()), image.width(), image.height());
    return {};
}

} // namespace PictureReader
