#include "kits/pictures/ScaledReaders.h"

#include "kits/pictures/PictureLimits.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/demux.h>

namespace ScaledReaders {

void RowSink::rows(const QRgb* pixels, int width, int count)
{
    for (int row = 0; row < count; ++row, pixels += width) {
        std::memcpy(nextRow(), pixels, size_t(width) * 4);
        rowFilled();
    }
}

bool ImageRows::begin(const QSize& size)
{
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_row = 0;
    return !image.isNull();
}

QRgb* ImageRows::nextRow()
{
    return reinterpret_cast<QRgb*>(image.scanLine(qMin(m_row, image.height() - 1)));
}

void ImageRows::rowFilled()
{
    ++m_row;
}

void ImageRows::complete()
{
    for (; m_row < image.height(); ++m_row)
        std::memset(image.scanLine(m_row), 0, size_t(image.width()) * 4);
}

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
// pixel of the reduced row, handed on as that row once its band is full.
class BandAverage
{
public:
    BandAverage(const QSize& size, int factor, RowSink& sink)
        : m_width(size.width())
        , m_height(size.height())
        , m_factor(factor)
        , m_outWidth(reducedBy(size, factor).width())
        , m_sink(sink)
        , m_sums(size_t(m_outWidth) * 4)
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
        const int rows = m_rows - (m_rows - 1) / m_factor * m_factor;
        QRgb* out = m_sink.nextRow();
        for (int x = 0; x < m_outWidth; ++x) {
            const quint32 count = quint32(rows * qMin(m_factor, m_width - x * m_factor));
            const quint32* sum = m_sums.data() + size_t(x) * 4;
            out[x] = qRgba(int(sum[1] / count), int(sum[2] / count), int(sum[3] / count), int(sum[0] / count));
        }
        std::fill(m_sums.begin(), m_sums.end(), 0u);
        m_sink.rowFilled();
    }

    int m_width;
    int m_height;
    int m_factor;
    int m_outWidth;
    RowSink& m_sink;
    std::vector<quint32> m_sums;
    int m_rows = 0;
};

// libjpeg's errors end the decoding: what it says goes to standard error
// first, as its warnings do.
struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void sayJpegMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    std::fprintf(stderr, "%s\n", text);
}

[[noreturn]] void endJpegDecoding(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Everything the decoding touches, kept apart from the function that jumps
// back on libjpeg's errors, so that nothing with a destructor spans the jump.
struct JpegRead
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    QSize size;
    std::vector<quint8> scanline; // of four channels, where the rows are averaged or converted
    BandAverage* average = nullptr;
};

// A CMYK scanline as Adobe's encoders store it (inverted), to opaque pixels.
void cmykToArgb(const quint8* in, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// False when libjpeg gave up (what it said is on standard error).
bool decodeJpeg(JpegRead& read, const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize, QString* problem)
{
    if (setjmp(read.errors.jump))
        return false;
    jpeg_mem_src(&read.info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&read.info, TRUE);
    read.size = QSize(int(read.info.image_width), int(read.info.image_height));
    if (fullSize)
        *fullSize = read.size;
    // libjpeg scales by a half, a quarter or an eighth at a fraction of the
    // work; the rest of the factor is an average.
    const int factor = factorWithin(read.size, pixels);
    int scale = 8;
    while (factor % scale != 0)
        scale /= 2;
    read.info.scale_num = 1;
    read.info.scale_denom = unsigned(scale);
    read.info.dct_method = JDCT_ISLOW;
    read.info.do_fancy_upsampling = TRUE;
    const bool cmyk = read.info.jpeg_color_space == JCS_CMYK || read.info.jpeg_color_space == JCS_YCCK;
    // Premultiplied ARGB32 as it lies in memory, opaque.
    read.info.out_color_space = cmyk ? JCS_CMYK : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&read.info);
    if (read.info.output_components != 4) {
        *problem = QStringLiteral("The JPEG picture's rows are not of four channels");
        return false;
    }
    const QSize decoded(int(read.info.output_width), int(read.info.output_height));
    const int rest = factor / scale;
    if (!sink.begin(reducedBy(decoded, rest))) {
        *problem = QStringLiteral("No memory for the picture");
        return false;
    }
    if (rest > 1)
        read.average = new BandAverage(decoded, rest, sink);
    if (rest > 1 || cmyk)
        read.scanline.resize(size_t(decoded.width()) * 4);
    while (read.info.output_scanline < read.info.output_height) {
        QRgb* row = read.average ? reinterpret_cast<QRgb*>(read.scanline.data()) : sink.nextRow();
        JSAMPROW into = cmyk ? read.scanline.data() : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&read.info, &into, 1) != 1)
            break;
        if (cmyk)
            cmykToArgb(read.scanline.data(), row, decoded.width());
        if (read.average)
            read.average->addArgb(row);
        else
            sink.rowFilled();
    }
    return true;
}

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
    std::vector<quint8> rows; // one row, or the whole picture when interlaced
    std::vector<png_bytep> rowPointers;
    BandAverage* average = nullptr;
};

// False when libpng gave up (what it said is on standard error).
bool decodePng(PngRead& read, qint64 pixels, RowSink& sink, QSize* fullSize, QString* problem)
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
    if (fullSize)
        *fullSize = read.size;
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
    if (!sink.begin(reducedBy(read.size, factor))) {
        *problem = QStringLiteral("No memory for the picture");
        return false;
    }
    read.average = new BandAverage(read.size, factor, sink);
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
    ImageRows out;
    if (!out.begin(reducedBy(source.size(), factor)))
        return {};
    {
        BandAverage average(source.size(), factor, out);
        for (int y = 0; y < source.height(); ++y)
            average.addArgb(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
    }
    return out.image;
}

QString readJpeg(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize)
{
    JpegRead read;
    read.info.err = jpeg_std_error(&read.errors.manager);
    read.errors.manager.error_exit = endJpegDecoding;
    read.errors.manager.output_message = sayJpegMessage;
    jpeg_create_decompress(&read.info);
    QString problem;
    if (!decodeJpeg(read, bytes, pixels, sink, fullSize, &problem) && problem.isEmpty())
        problem = QStringLiteral("Unable to read image data");
    delete read.average;
    jpeg_destroy_decompress(&read.info);
    return problem;
}

QString readPng(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize)
{
    PngRead read;
    read.input.bytes = &bytes;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    QString problem;
    if (!read.info)
        problem = QStringLiteral("No memory for the PNG reader");
    else if (!decodePng(read, pixels, sink, fullSize, &problem) && problem.isEmpty())
        problem = QStringLiteral("Unable to read image data");
    delete read.average;
    png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr, nullptr);
    return problem;
}

QString readWebp(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize)
{
    const QString unreadable = QStringLiteral("Unable to read image data");
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    WebPDemuxer* demuxer = WebPDemux(&data);
    if (!demuxer)
        return unreadable;
    const QSize canvas(int(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_WIDTH)), int(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_HEIGHT)));
    if (fullSize)
        *fullSize = canvas;
    WebPIterator frame;
    if (!WebPDemuxGetFrame(demuxer, 1, &frame)) {
        WebPDemuxDelete(demuxer);
        return unreadable;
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
    QString problem;
    if (decodedWell) {
        out.fill(Qt::transparent);
        const QPoint at(frame.x_offset / factor, frame.y_offset / factor);
        for (int y = 0; y < decoded.height() && at.y() + y < out.height(); ++y) {
            const int count = qMin(decoded.width(), out.width() - at.x());
            if (count > 0)
                std::memcpy(out.scanLine(at.y() + y) + size_t(at.x()) * 4, decoded.constScanLine(y), size_t(count) * 4);
        }
        if (sink.begin(out.size()))
            sink.rows(reinterpret_cast<const QRgb*>(out.constBits()), out.width(), out.height());
        else
            problem = QStringLiteral("No memory for the picture");
    } else {
        problem = unreadable;
    }
    WebPDemuxReleaseIterator(&frame);
    WebPDemuxDelete(demuxer);
    return problem;
}

} // namespace ScaledReaders
