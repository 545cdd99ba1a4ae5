#include "common/GifEncoder.h"

#include "common/GifLzwEncoder.h"
#include "common/GifPalette.h"
#include "kits/log/Log.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

LOG_MODULE("GifEncoder");

namespace {

constexpr int kMaxDimension = 0xFFFF;
constexpr int kMaxDelayHundredths = 0xFFFF;
constexpr int kNoBestDistance = 1000000;

// 8.8 fixed point with saturating arithmetic: a diffused error never wraps.
int32_t saturate(int64_t value)
{
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint8_t clampByte(int32_t value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

int delayInHundredths(std::chrono::milliseconds delay)
{
    const auto ms = delay.count();
    if (ms <= 0)
        return 0;
    const auto hundredths = (ms + 5) / 10;
    return int(std::clamp<decltype(ms)>(hundredths, 1, kMaxDelayHundredths));
}

void appendUInt16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The state of one encoding: the animation's size and the previous frame as
// written (palette colour in R, G, B and the palette index in the fourth byte).
class GifWriter
{
public:
    GifWriter(const QSize& size, bool loop, bool dither)
        : m_size(size)
        , m_pixelCount(size_t(size.width()) * size_t(size.height()))
        , m_loop(loop)
        , m_dither(dither)
        , m_previous(m_pixelCount * 4, 0)
    {
    }

    void writeHeader(QByteArray& out) const
    {
        out.append("GIF89a", 6);
        appendUInt16(out, m_size.width());
        appendUInt16(out, m_size.height());
        // Global colour table of 2 entries, colour resolution 8 bits, unsorted.
        out.append(char(0xF0));
        out.append(char(0)); // background index
        out.append(char(0)); // aspect
        out.append(QByteArray(6, '\0')); // both global entries black
        if (m_loop) {
            out.append("\x21\xFF\x0B", 3);
            out.append("NETSCAPE2.0", 11);
            out.append("\x03\x01\x00\x00\x00", 5); // loop for ever
        }
    }

    void writeFrame(const QImage& image, int delayHundredths, QByteArray& out)
    {
        const std::vector<uint8_t> pixels = framePixels(image);
        std::vector<GifPalette::Pixel> cutPixels = palettePixels(pixels);
        const GifPalette palette = GifPalette::build(cutPixels, m_dither);
        if (m_dither)
            mapDithered(pixels, palette);
        else
            mapNearest(pixels, palette);

        // Graphic control: leave the frame in place, transparent index present.
        out.append("\x21\xF9\x04\x05", 4);
        appendUInt16(out, delayHundredths);
        out.append(char(GifPalette::kTransparentIndex));
        out.append(char(0));

        out.append(char(0x2C));
        appendUInt16(out, 0);
        appendUInt16(out, 0);
        appendUInt16(out, m_size.width());
        appendUInt16(out, m_size.height());
        out.append(char(0x87)); // local colour table of 256 entries

        for (int index = 0; index < GifPalette::kSize; ++index) {
            const GifPalette::Rgb& color = palette.color(index);
            for (size_t c = 0; c < 3; ++c)
                out.append(char(index == GifPalette::kTransparentIndex ? 0 : clampByte(color[c])));
        }

        std::vector<uint8_t> indices(m_pixelCount);
        for (size_t i = 0; i < m_pixelCount; ++i)
            indices[i] = m_previous[i * 4 + 3];
        m_lzw.encode(indices.data(), indices.size(), out);

        m_firstFrame = false;
    }

private:
    // RGBA bytes of the frame at the animation's size; colours stay premultiplied.
    std::vector<uint8_t> framePixels(const QImage& image) const
    {
        QImage frame = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (frame.size() != m_size) {
            frame = frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        }
        std::vector<uint8_t> pixels(m_pixelCount * 4);
        const size_t rowBytes = size_t(m_size.width()) * 4;
        for (int y = 0; y < m_size.height(); ++y)
            std::memcpy(pixels.data() + size_t(y) * rowBytes, frame.constScanLine(y), rowBytes);
        return pixels;
    }

    bool sameAsPrevious(size_t pixel, const uint8_t* rgb) const
    {
        const uint8_t* previous = &m_previous[pixel * 4];
        return previous[0] == rgb[0] && previous[1] == rgb[1] && previous[2] == rgb[2];
    }

    // Dithering looks at every pixel; plain mapping only needs colours for the
    // pixels that changed, so the palette is spent on those.
    std::vector<GifPalette::Pixel> palettePixels(const std::vector<uint8_t>& pixels) const
    {
        const bool changedOnly = !m_dither && !m_firstFrame;
        std::vector<GifPalette::Pixel> result;
        result.reserve(m_pixelCount);
        for (size_t i = 0; i < m_pixelCount; ++i) {
            const uint8_t* rgb = &pixels[i * 4];
            if (changedOnly && sameAsPrevious(i, rgb))
                continue;
            result.push_back(GifPalette::Pixel{rgb[0], rgb[1], rgb[2], 0});
        }
        return result;
    }

    void writePixel(size_t pixel, const GifPalette::Rgb& color, int index)
    {
        uint8_t* target = &m_previous[pixel * 4];
        for (size_t c = 0; c < 3; ++c)
            target[c] = clampByte(color[c]);
        target[3] = uint8_t(index);
    }

    void mapNearest(const std::vector<uint8_t>& pixels, const GifPalette& palette)
    {
        for (size_t i = 0; i < m_pixelCount; ++i) {
            const uint8_t* rgb = &pixels[i * 4];
            if (!m_firstFrame && sameAsPrevious(i, rgb)) {
                m_previous[i * 4 + 3] = GifPalette::kTransparentIndex;
                continue;
            }
            int best = 1;
            int bestDistance = kNoBestDistance;
            palette.findNearest(GifPalette::Rgb{rgb[0], rgb[1], rgb[2]}, best, bestDistance);
            writePixel(i, palette.color(best), best);
        }
    }

    // Floyd-Steinberg error diffusion in 8.8 fixed point.
    void mapDithered(const std::vector<uint8_t>& pixels, const GifPalette& palette)
    {
        std::vector<int32_t> values(m_pixelCount * 3);
        for (size_t i = 0; i < m_pixelCount; ++i)
            for (size_t c = 0; c < 3; ++c)
                values[i * 3 + c] = int32_t(pixels[i * 4 + c]) * 256;

        const size_t width = size_t(m_size.width());
        struct Share
        {
            size_t offset;
            int weight;
        };
        // Right, lower left, below, lower right; at row ends these wrap in memory order.
        const Share shares[] = {{1, 7}, {width - 1, 3}, {width, 5}, {width + 1, 1}};

        for (size_t i = 0; i < m_pixelCount; ++i) {
            int32_t* value = &values[i * 3];
            GifPalette::Rgb rounded;
            for (size_t c = 0; c < 3; ++c)
                rounded[c] = saturate(int64_t(value[c]) + 127) / 256;
            if (!m_firstFrame && rounded[0] == m_previous[i * 4] && rounded[1] == m_previous[i * 4 + 1]
                && rounded[2] == m_previous[i * 4 + 2]) {
                m_previous[i * 4 + 3] = GifPalette::kTransparentIndex;
                continue;
            }

            int best = GifPalette::kTransparentIndex;
            int bestDistance = kNoBestDistance;
            palette.findNearest(rounded, best, bestDistance);
            const GifPalette::Rgb& color = palette.color(best);
            writePixel(i, color, best);

            int32_t error[3];
            for (size_t c = 0; c < 3; ++c)
                error[c] = saturate(int64_t(value[c]) - int64_t(color[c]) * 256);

            for (const Share& share : shares) {
                const size_t target = i + share.offset;
                if (target >= m_pixelCount)
                    continue;
                int32_t* receiver = &values[target * 3];
                for (size_t c = 0; c < 3; ++c) {
                    // No channel goes below zero.
                    const int32_t part = std::max(saturate(int64_t(error[c]) * share.weight) / 16, -receiver[c]);
                    receiver[c] = saturate(int64_t(receiver[c]) + part);
                }
            }
        }
    }

    const QSize m_size;
    const size_t m_pixelCount;
    const bool m_loop;
    const bool m_dither;
    std::vector<uint8_t> m_previous;
    bool m_firstFrame = true;
    GifLzwEncoder m_lzw;
};

} // namespace

QByteArray encodeGif(const QList<QImage>& frames, std::chrono::milliseconds delay, bool dither)
{
    return encodeGif(frames, QList<std::chrono::milliseconds>{delay}, dither);
}

QByteArray encodeGif(const QList<QImage>& frames, const QList<std::chrono::milliseconds>& delays, bool dither)
{
    if (frames.isEmpty())
        return {};
    const QSize size = frames.first().size();
    if (frames.first().isNull() || size.isEmpty() || size.width() > kMaxDimension || size.height() > kMaxDimension) {
        LOG_WARNING << "Cannot encode a GIF of " << size.width() << "x" << size.height() << " pixels";
        return {};
    }
    const auto delayOf = [&delays](int frame) {
        return delays.isEmpty() ? 0 : delayInHundredths(delays.value(frame, delays.last()));
    };
    bool loop = false;
    for (int i = 0; i < frames.size(); ++i)
        loop = loop || delayOf(i) != 0;

    QByteArray out;
    GifWriter writer(size, loop, dither);
    writer.writeHeader(out);
    for (int i = 0; i < frames.size(); ++i) {
        if (frames[i].isNull()) {
            LOG_WARNING << "Skipping empty frame " << i;
            continue;
        }
        writer.writeFrame(frames[i], delayOf(i), out);
    }
    out.append(char(0x3B));
    return out;
}
