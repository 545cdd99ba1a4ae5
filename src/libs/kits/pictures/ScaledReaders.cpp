#include "kits/pictures/ScaledReaders.h"

#include "kits/pictures/PictureLimits.h"

#include <QtEndian>

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>
#include <webp/decode.h>
#include <webp/demux.h>

namespace ScaledReaders {

int factorWithin(const QSize& size, qint64 pixels)
{
    int factor = 1;
    while (pixels > 0) {
        const QSize reduced = reducedBy(size, factor);
        if (qint64(reduced.width()) * reduced.height() <= pixels)
            break;
        ++factor;
    }
    return factor;
}

QSize reducedBy(const QSize& size, int factor)
{
    return QSize((size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor);
}

namespace {

// Sums of factor rows of premultiplied pixels, one set of four for each
// pixel of the reduced row, given out as that row once its band is full.
class BandAverage
{
public:
    BandAverage(const QSize& size, int factor, QImage& out)
        : m_width(size.width()), m_height(size.height()), m_factor(factor), m_out(out), m_sums(size_t(out.width()) * 4)
    {
    }

    // One row of RGBA bytes, not premultiplied (libpng's order).
    void addRgba(const quint8* row)
    {
        quint32* sum = m_sums.data();
        for (int left = 0; left < m_width; left += m_factor, sum += 4) {
            for (int x = left, end = qMin(m_width, left + m_factor); x < end; ++x) {
                const quint8* pixel = row + size_t(x) * 4;
                const quint32 alpha = pixel[3];
                sum[0] += alpha;
                sum[1] += (pixel[0] * alpha + 127) / 255;
                sum[2] += (pixel[1] * alpha + 127) / 255;
                sum[3] += (pixel[2] * alpha + 127) / 255;
            }
        }
        endRow();
    }

    // One row of premultiplied ARGB32 pixels.
    void addArgb(const QRgb* row)
    {
        quint32* sum = m_sums.data();
        for (int left = 0; left < m_width; left += m_factor, sum += 4) {
            for (int x = left, end = qMin(m_width, left + m_factor); x < end; ++x) {
                const QRgb pixel = row[x];
                sum[0] += qAlpha(pixel);
                sum[1] += qRed(pixel);
                sum[2] += qGreen(pixel);
                sum[3] += qBlue(pixel);
            }
        }
        endRow();
    }

private:
    void endRow()
    {
        ++m_rows;
        if (m_rows % m_factor != 0 && m_rows != m_height)
            return;
        const int band = (m_rows - 1) / m_factor;
        const int rows = m_rows - band * m_factor;
        auto* out = reinterpret_cast<QRgb*>(m_out.scanLine(band));
        for (int x = 0; x < m_out.width(); ++x) {
            const quint32 count = quint32(rows * qMin(m_factor, m_width - x * m_factor));
            const quint32* sum = m_sums.data() + size_t(x) * 4;
            out[x] = qRgba(int(sum[1] / count), int(sum[2] / count), int(sum[3] / count), int(sum[0] / count));
        }
        std::fill(m_sums.begin(), m_sums.end(), 0u);
    }

    int m_width;
    int m_height;
    int m_factor;
    QImage& m_out;
    std::vector<quint32> m_sums;
    int m_rows = 0;
};

struct PngInput
{
    const QByteArray* bytes;
    size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->bytes->size() - input->at < length)
        png_error(png, "Read Error");
    std::memcpy(data, input->bytes->constData() + input->at, length);
    input->at += length;
}

// Everything the decoding touches, kept apart from the function that jumps
// back on libpng's errors, so that nothing with a destructor spans the jump.
struct PngRead
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngInput input;
    QSize size;
    QImage out;
    std::vector<quint8> rows; // one row, or the whole picture when interlaced
    std::vector<png_bytep> rowPointers;
    BandAverage* average = nullptr;
};

// False when libpng gave up (what it said is on standard error).
bool decodePng(PngRead& read, qint64 pixels, QString* problem)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_set_read_fn(read.png, &read.input, &readPngBytes);
    png_set_user_limits(read.png, PictureLimits::kMaxSide, PictureLimits::kMaxSide);
    // Not a pixel depends on them: text (inflated whole by libpng, however
    // much), colour profiles and suggested palettes are skipped unread.
    static const png_byte unread[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT";
    png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, unread, 5);
    png_read_info(read.png, read.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(read.png, read.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    read.size = QSize(int(width), int(height));
    // Eight bits a sample, RGBA, whatever the picture stores.
    png_set_expand(read.png);
    png_set_scale_16(read.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    const size_t rowBytes = png_get_rowbytes(read.png, read.info);
    if (rowBytes != size_t(width) * 4) {
        *problem = QStringLiteral("The PNG picture's rows are not RGBA");
        return false;
    }
    const int factor = factorWithin(read.size, pixels);
    read.out = QImage(reducedBy(read.size, factor), QImage::Format_ARGB32_Premultiplied);
    if (read.out.isNull()) {
        *problem = QStringLiteral("No memory for the picture");
        return false;
    }
    read.average = new BandAverage(read.size, factor, read.out);
    if (passes == 1) {
        read.rows.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(read.png, read.rows.data(), nullptr);
            read.average->addRgba(read.rows.data());
        }
        return true;
    }
    // The passes of an interlaced picture fill the rows in turn: all of them
    // are held, at four bytes a pixel.
    read.rows.resize(rowBytes * height);
    read.rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        read.rowPointers[y] = read.rows.data() + rowBytes * y;
    png_read_image(read.png, read.rowPointers.data());
    for (png_uint_32 y = 0; y < height; ++y)
        read.average->addRgba(read.rowPointers[y]);
    return true;
}

} // namespace

QImage reduced(const QImage& image, int factor)
{
    if (factor <= 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(reducedBy(source.size(), factor), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    BandAverage average(source.size(), factor, out);
    for (int y = 0; y < source.height(); ++y)
        average.addArgb(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
    return out;
}

Result readPng(const QByteArray& bytes, qint64 pixels, QSize* fullSize)
{
    PngRead read;
    read.input.bytes = &bytes;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    Result result;
    if (!read.info) {
        result.problem = QStringLiteral("No memory for the PNG reader");
    } else if (decodePng(read, pixels, &result.problem)) {
        result.image = std::move(read.out);
    } else if (result.problem.isEmpty()) {
        result.problem = QStringLiteral("Unable to read image data");
    }
    if (fullSize)
        *fullSize = read.size;
    delete read.average;
    png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr, nullptr);
    return result;
}

Result readWebp(const QByteArray& bytes, qint64 pixels, QSize* fullSize)
{
    Result result;
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    WebPDemuxer* demuxer = WebPDemux(&data);
    if (!demuxer) {
        result.problem = QStringLiteral("Unable to read image data");
        return result;
    }
    const QSize canvas(int(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_WIDTH)), int(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_HEIGHT)));
    if (fullSize)
        *fullSize = canvas;
    WebPIterator frame;
    if (!WebPDemuxGetFrame(demuxer, 1, &frame)) {
        WebPDemuxDelete(demuxer);
        result.problem = QStringLiteral("Unable to read image data");
        return result;
    }
    // The first frame, reduced as the canvas is, where it lies on the canvas.
    const int factor = factorWithin(canvas, pixels);
    QImage out(reducedBy(canvas, factor), QImage::Format_ARGB32_Premultiplied);
    const QSize part = reducedBy(QSize(frame.width, frame.height), factor);
    QImage decoded(part, QImage::Format_ARGB32_Premultiplied);
    WebPDecoderConfig config;
    bool decodedWell = !out.isNull() && !decoded.isNull() && WebPInitDecoderConfig(&config);
    if (decodedWell) {
        config.options.use_scaling = part != QSize(frame.width, frame.height) ? 1 : 0;
        config.options.scaled_width = part.width();
        config.options.scaled_height = part.height();
        // Premultiplied ARGB32 as it lies in memory.
        config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_bgrA : MODE_Argb;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = decoded.bits();
        config.output.u.RGBA.stride = decoded.bytesPerLine();
        config.output.u.RGBA.size = size_t(decoded.sizeInBytes());
        decodedWell = WebPDecode(frame.fragment.bytes, frame.fragment.size, &config) == VP8_STATUS_OK;
        WebPFreeDecBuffer(&config.output);
    }
    if (decodedWell) {
        out.fill(Qt::transparent);
        const QPoint at(frame.x_offset / factor, frame.y_offset / factor);
        for (int y = 0; y < decoded.height() && at.y() + y < out.height(); ++y) {
            const int count = qMin(decoded.width(), out.width() - at.x());
            if (count > 0)
                std::memcpy(out.scanLine(at.y() + y) + size_t(at.x()) * 4, decoded.constScanLine(y), size_t(count) * 4);
        }
        result.image = std::move(out);
    } else {
        result.problem = QStringLiteral("Unable to read image data");
    }
    WebPDemuxReleaseIterator(&frame);
    WebPDemuxDelete(demuxer);
    return result;
}

} // namespace ScaledReaders
