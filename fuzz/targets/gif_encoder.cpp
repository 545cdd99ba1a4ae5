// The GIF encoder over odd images: any size from 1 pixel up, any pixel format,
// frames of different sizes, any delay. What it writes is a GIF that decodes to
// one frame of the first frame's size per frame with pixels.

#include "FuzzSupport.h"

#include "common/GifEncoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace {

const QImage::Format kFormats[] = {QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32,
                                   QImage::Format_RGB32, QImage::Format_Mono, QImage::Format_Indexed8,
                                   QImage::Format_Grayscale8, QImage::Format_RGB16, QImage::Format_RGB888};

// Reads the next byte of the input, 0 past its end.
struct Reader
{
    const QByteArray& bytes;
    int at = 0;
    quint8 next() { return at < bytes.size() ? quint8(bytes.at(at++)) : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    const QByteArray input = Fuzz::bytes(data, size);
    Reader in{input};
    const int frameCount = in.next() % 4;
    const auto delay = std::chrono::milliseconds(in.next() * 10);
    const bool dither = in.next() & 1;

    QList<QImage> frames;
    for (int f = 0; f < frameCount; ++f) {
        const int width = in.next() % 48;
        const int height = in.next() % 48;
        const QImage::Format format = kFormats[in.next() % std::size(kFormats)];
        QImage rgba(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                rgba.setPixel(x, y, qRgba(in.next(), in.next(), in.next(), in.next()));
        }
        frames.append(rgba.convertToFormat(format));
    }

    const QByteArray gif = encodeGif(frames, delay, dither);
    if (frames.isEmpty() || frames.first().isNull()) {
        FUZZ_CHECK(gif.isEmpty());
        return 0;
    }
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    int decoded = 0;
    QImage frame;
    while (reader.read(&frame)) {
        FUZZ_CHECK(frame.size() == frames.first().size());
        ++decoded;
    }
    // Frames without pixels are left out.
    FUZZ_CHECK(decoded == std::count_if(frames.begin(), frames.end(), [](const QImage& f) { return !f.isNull(); }));
    return 0;
}
