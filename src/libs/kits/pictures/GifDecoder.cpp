#include "kits/pictures/GifDecoder.h"

#include "kits/pictures/GifWalk.h"
#include "kits/pictures/ScaledReaders.h"

#include <QBuffer>
#include <QRect>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace GifDecoder {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;
constexpr int kMaxMinimumCodeSize = 8; // indices are bytes
constexpr quint32 kTransparent = 0;
constexpr quint32 kBlack = 0xFF000000;
// A delay under this many hundredths shows for kShortDelayMs, as in the browsers.
constexpr int kShortestDelayCs = 2;
constexpr int kShortDelayMs = 100;
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;

using Colours = std::array<quint32, 256>;

// Opaque, so premultiplied as they stand; black past the table's end.
Colours coloursOf(const QByteArray& bytes, const GifWalk::ColourTable& table)
{
    Colours colours;
    colours.fill(kBlack);
    const auto* rgb = reinterpret_cast<const quint8*>(bytes.constData()) + table.at;
    for (int i = 0; i < table.entries && i < int(colours.size()); ++i, rgb += 3)
        colours[size_t(i)] = qRgb(rgb[0], rgb[1], rgb[2]);
    return colours;
}

// The canvas at its own size, each pixel held as its colour XOR the colour
// the canvas starts as: memory that is never written (given zeroed by the
// system, and only once touched) holds that colour.
class Canvas
{
public:
    Canvas() = default;
    ~Canvas() { std::free(m_pixels); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool allocate(const QSize& size, quint32 start)
    {
        m_size = size;
        m_start = start;
        m_pixels = static_cast<quint32*>(std::calloc(size_t(size.width()) * size_t(size.height()), sizeof(quint32)));
        return m_pixels != nullptr;
    }

    QSize size() const { return m_size; }
    QRect rect() const { return QRect(QPoint(0, 0), m_size); }
    quint32 start() const { return m_start; }
    quint32* row(int y) { return m_pixels + size_t(y) * size_t(m_size.width()); }
    const quint32* row(int y) const { return m_pixels + size_t(y) * size_t(m_size.width()); }
    // What a colour is held as.
    quint32 held(quint32 colour) const { return colour ^ m_start; }

    void fill(const QRect& area, quint32 colour)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(row(y) + area.left(), area.width(), held(colour));
    }

    std::vector<quint32> copy(const QRect& area) const
    {
        std::vector<quint32> copied(size_t(area.width()) * size_t(area.height()));
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(copied.data() + size_t(y - area.top()) * size_t(area.width()), row(y) + area.left(),
                        size_t(area.width()) * sizeof(quint32));
        return copied;
    }

    void restore(const QRect& area, const std::vector<quint32>& copied)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(row(y) + area.left(), copied.data() + size_t(y - area.top()) * size_t(area.width()),
                        size_t(area.width()) * sizeof(quint32));
    }

private:
    QSize m_size;
    quint32 m_start = kTransparent;
    quint32* m_pixels = nullptr;
};

// The codes of a frame's image data, least significant bit first, read
// across its sub-blocks.
class CodeStream
{
public:
    CodeStream(const QByteArray& bytes, qint64 at)
        : m_data(reinterpret_cast<const quint8*>(bytes.constData())), m_size(bytes.size()), m_at(at)
    {
    }

    // The next code of size bits; -1 at the end of the data.
    int next(int size)
    {
        while (m_count < size) {
            if (m_left == 0) {
                if (m_at >= m_size || m_data[m_at] == 0)
                    return -1;
                m_left = m_data[m_at++];
            }
            if (m_at >= m_size)
                return -1;
            m_bits |= quint32(m_data[m_at++]) << m_count;
            m_count += 8;
            --m_left;
        }
        const int code = int(m_bits & ((1u << size) - 1));
        m_bits >>= size;
        m_count -= size;
        return code;
    }

private:
    const quint8* m_data;
    qint64 m_size;
    qint64 m_at;
    int m_left = 0; // of the current sub-block
    quint32 m_bits = 0;
    int m_count = 0;
};

// Where a frame's pixels go, in the order its codes give them: row by row,
// or in the four passes of an interlaced frame. Pixels off the canvas and
// those of the transparent colour are left out; once the frame is full,
// nothing more goes in.
class PixelCursor
{
public:
    PixelCursor(const GifWalk::Frame& frame, const Colours& colours, Canvas& canvas)
        : m_canvas(canvas)
        , m_left(frame.rect.x())
        , m_top(frame.rect.y())
        , m_width(frame.rect.width())
        , m_height(frame.rect.height())
        , m_visible(qBound(0, canvas.size().width() - m_left, m_width))
        , m_interlaced(frame.interlaced)
        , m_transparent(frame.control.transparent)
    {
        for (size_t i = 0; i < colours.size(); ++i)
            m_held[i] = canvas.held(colours[i]);
        m_row = 0;
        if (m_width == 0 || m_height == 0)
            m_row = m_height; // full at once
        startRow();
    }

    bool full() const { return m_row >= m_height; }

    void put(const quint8* indices, int count)
    {
        while (count > 0 && !full()) {
            const int run = qMin(count, m_width - m_x);
            if (m_out) {
                for (int x = m_x, end = qMin(m_x + run, m_visible); x < end; ++x) {
                    const int index = indices[x - m_x];
                    if (index != m_transparent)
                        m_out[x] = m_held[size_t(index)];
                }
            }
            indices += run;
            count -= run;
            m_x += run;
            if (m_x == m_width) {
                m_x = 0;
                nextRow();
            }
        }
    }

private:
    void nextRow()
    {
        if (!m_interlaced) {
            ++m_row;
        } else {
            // Passes: every eighth row from 0, every eighth from 4, every fourth from 2, every second from 1.
            static constexpr int kStart[] = {0, 4, 2, 1};
            static constexpr int kStep[] = {8, 8, 4, 2};
            m_row += kStep[m_pass];
            while (m_row >= m_height && m_pass < 3)
                m_row = kStart[++m_pass];
        }
        startRow();
    }

    void startRow()
    {
        const int y = m_top + m_row;
        m_out = !full() && y < m_canvas.size().height() && m_visible > 0 ? m_canvas.row(y) + m_left : nullptr;
    }

    Canvas& m_canvas;
    const int m_left;
    const int m_top;
    const int m_width;
    const int m_height;
    const int m_visible; // of each row, on the canvas
    const bool m_interlaced;
    const int m_transparent;
    std::array<quint32, 256> m_held{};
    int m_pass = 0;
    int m_row = 0;
    int m_x = 0;
    quint32* m_out = nullptr;
};

// The LZW strings, each the string of the code before it and one index more.
struct CodeTable
{
    std::array<quint16, kMaxCodes> prefix;
    std::array<quint8, kMaxCodes> suffix;
    std::array<quint8, kMaxCodes> first;
    std::array<quint16, kMaxCodes> length;
};

// The frame's codes onto the canvas, up to its last pixel. False for data no
// encoder writes (a code the table does not hold yet); data that ends early
// leaves the rest of the frame as it was.
bool decodeCodes(const QByteArray& bytes, const GifWalk::Frame& frame, PixelCursor& cursor)
{
    if (frame.dataAt < 0)
        return false;
    const int minimum = quint8(bytes.at(int(frame.dataAt)));
    if (minimum < 1 || minimum > kMaxMinimumCodeSize)
        return false;
    CodeStream stream(bytes, frame.dataAt + 1);
    auto table = std::make_unique<CodeTable>();
    const int clear = 1 << minimum;
    const int end = clear + 1;
    for (int code = 0; code < clear; ++code) {
        table->suffix[size_t(code)] = quint8(code);
        table->first[size_t(code)] = quint8(code);
        table->length[size_t(code)] = 1;
    }
    std::array<quint8, kMaxCodes> string;
    int size = minimum + 1;
    int next = clear + 2;
    int previous = -1;
    while (!cursor.full()) {
        const int code = stream.next(size);
        if (code < 0 || code == end)
            return true;
        if (code == clear) {
            size = minimum + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code > clear)
                return false;
            const quint8 index = quint8(code);
            cursor.put(&index, 1);
            previous = code;
            continue;
        }
        int length = 0;
        int from = code;
        if (code < next) {
            length = table->length[size_t(code)];
        } else if (code == next) {
            // The string before and its own first index.
            length = table->length[size_t(previous)] + 1;
            string[size_t(length - 1)] = table->first[size_t(previous)];
            from = previous;
        } else {
            return false;
        }
        for (int at = code < next ? length : length - 1, c = from; at > 0; c = table->prefix[size_t(c)])
            string[size_t(--at)] = table->suffix[size_t(c)];
        cursor.put(string.data(), length);
        if (next < kMaxCodes) {
            table->prefix[size_t(next)] = quint16(previous);
            table->suffix[size_t(next)] = string[0];
            table->first[size_t(next)] = table->first[size_t(previous)];
            table->length[size_t(next)] = quint16(table->length[size_t(previous)] + 1);
            ++next;
            if (next >= (1 << size) && size < kMaxCodeBits)
                ++size;
        }
        previous = code;
    }
    return true;
}

// The canvas reduced by a whole factor, each pixel the mean of a square of
// the canvas's premultiplied pixels; recomputed where the canvas changed.
class Reduction
{
public:
    Reduction(const Canvas& canvas, int factor) : m_canvas(canvas), m_factor(factor)
    {
        m_out = QImage(ScaledReaders::reducedBy(canvas.size(), factor), QImage::Format_ARGB32_Premultiplied);
        if (!m_out.isNull())
            m_out.fill(canvas.start());
    }

    const QImage& image() const { return m_out; }

    void update(const QRect& changed)
    {
        if (changed.isEmpty())
            return;
        const int width = m_canvas.size().width();
        const int height = m_canvas.size().height();
        const int f = m_factor;
        if (f == 1) {
            for (int y = changed.top(); y <= changed.bottom(); ++y) {
                const quint32* row = m_canvas.row(y);
                auto* out = reinterpret_cast<QRgb*>(m_out.scanLine(y));
                for (int x = changed.left(); x <= changed.right(); ++x)
                    out[x] = row[x] ^ m_canvas.start();
            }
            return;
        }
        const int left = changed.left() / f;
        const int right = changed.right() / f;
        std::vector<quint32> sums(size_t(right - left + 1) * 4);
        for (int band = changed.top() / f; band <= changed.bottom() / f; ++band) {
            std::fill(sums.begin(), sums.end(), 0u);
            const int top = band * f;
            const int bottom = qMin(top + f, height);
            for (int y = top; y < bottom; ++y) {
                const quint32* row = m_canvas.row(y);
                quint32* sum = sums.data();
                for (int cell = left; cell <= right; ++cell, sum += 4) {
                    for (int x = cell * f, end = qMin(x + f, width); x < end; ++x) {
                        const quint32 pixel = row[x] ^ m_canvas.start();
                        sum[0] += qAlpha(pixel);
                        sum[1] += qRed(pixel);
                        sum[2] += qGreen(pixel);
                        sum[3] += qBlue(pixel);
                    }
                }
            }
            auto* out = reinterpret_cast<QRgb*>(m_out.scanLine(band));
            const quint32* sum = sums.data();
            for (int cell = left; cell <= right; ++cell, sum += 4) {
                const quint32 count = quint32((bottom - top) * (qMin(cell * f + f, width) - cell * f));
                out[cell] = qRgba(int(sum[1] / count), int(sum[2] / count), int(sum[3] / count), int(sum[0] / count));
            }
        }
    }

private:
    const Canvas& m_canvas;
    const int m_factor;
    QImage m_out;
};

} // namespace

int frameCount(const QByteArray& bytes, int limit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    GifWalk walk(buffer);
    if (!walk.screen())
        return 0;
    int frames = 0;
    while (frames < limit && walk.nextFrame())
        ++frames;
    return frames;
}

QString read(const QByteArray& bytes, int frames, qint64 pixels, const FrameSink& onFrame, QSize* canvasSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    GifWalk walk(buffer);
    const std::optional<GifWalk::Screen> screen = walk.screen();
    if (!screen)
        return QStringLiteral("the file ends within its header");
    const Colours global = coloursOf(bytes, screen->colours);
    Canvas canvas;
    std::unique_ptr<Reduction> reduction;
    std::optional<GifWalk::Frame> previous;
    std::vector<quint32> saved; // what the previous frame covered, to go back to
    for (int index = 0; index < frames; ++index) {
        const std::optional<GifWalk::Frame> frame = walk.nextFrame();
        if (!frame)
            return index == 0 ? QStringLiteral("it holds no frame") : QString();
        if (index == 0) {
            // The screen, or the first frame's extent on a side where the screen has none.
            QSize size = screen->size;
            if (size.width() <= 0)
                size.setWidth(frame->rect.right() + 1);
            if (size.height() <= 0)
                size.setHeight(frame->rect.bottom() + 1);
            if (canvasSize)
                *canvasSize = size;
            if (size.isEmpty())
                return QStringLiteral("its canvas has no pixels");
            if (!canvas.allocate(size, frame->control.transparent >= 0 ? kTransparent : kBlack))
                return QStringLiteral("no memory for its canvas of %1x%2 pixels").arg(size.width()).arg(size.height());
            reduction = std::make_unique<Reduction>(canvas, ScaledReaders::factorWithin(size, pixels));
            if (reduction->image().isNull())
                return QStringLiteral("no memory for its frames");
        }
        if (previous) {
            const QRect covered = previous->rect & canvas.rect();
            if (previous->control.disposal == kDisposeToBackground) {
                const bool toScreenColour = previous->control.transparent < 0 && screen->colours.entries > 0;
                canvas.fill(covered, toScreenColour ? global[size_t(screen->background)] : kTransparent);
                reduction->update(covered);
            } else if (previous->control.disposal == kDisposeToPrevious && !covered.isEmpty()) {
                canvas.restore(covered, saved);
                reduction->update(covered);
            }
        }
        const QRect covered = frame->rect & canvas.rect();
        if (frame->control.disposal == kDisposeToPrevious)
            saved = canvas.copy(covered);
        PixelCursor cursor(*frame, frame->colours.entries > 0 ? coloursOf(bytes, frame->colours) : global, canvas);
        const bool decoded = decodeCodes(bytes, *frame, cursor);
        reduction->update(covered);
        if (!decoded)
            return index == 0 ? QStringLiteral("the image data of its first frame is damaged") : QString();
        const int delayMs = frame->control.delayCs < kShortestDelayCs ? kShortDelayMs : frame->control.delayCs * 10;
        if (!onFrame(index, reduction->image(), delayMs))
            return {};
        previous = frame;
    }
    return {};
}

} // namespace GifDecoder
