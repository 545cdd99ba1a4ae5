// GIF frames as the decoding process reads them: pixel for pixel what Qt's
// own reader makes of ordinary GIFs (the program's animations, interlaced
// frames, frames disposed of either way, transparency), each frame reduced
// from the canvas exactly as the whole canvas would be, a frame's codes
// followed no further than its last pixel, and damaged data refused or ended
// where it starts.

#include "common/GifEncoder.h"
#include "kits/pictures/GifDecoder.h"
#include "kits/pictures/PictureLimits.h"
#include "kits/pictures/ScaledReaders.h"
#include "support/pictures/CraftedPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <ctime>

using namespace std::chrono_literals;

namespace {

struct Frames
{
    QList<QImage> images;
    QList<int> delays;
    QString problem;
    QSize canvas;
};

Frames decoded(const QByteArray& gif, int frames = PictureLimits::kMaxFrames, qint64 pixels = 0)
{
    Frames out;
    out.problem = GifDecoder::read(
        gif, frames, pixels,
        [&out](int index, const QImage& frame, int delayMs) {
            if (index != out.images.size())
                return false;
            out.images.append(frame);
            out.delays.append(delayMs);
            return true;
        },
        &out.canvas);
    return out;
}

// What Qt's own GIF reader makes of it, premultiplied as the decoder gives it.
Frames readByQt(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Frames out;
    QImage image;
    while (reader.read(&image)) {
        out.images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        out.delays.append(reader.nextImageDelay());
    }
    return out;
}

QByteArray graphicControl(int disposal, int delayCs, int transparent = -1)
{
    return QByteArray("\x21\xF9\x04", 3) + char(disposal << 2 | (transparent >= 0 ? 1 : 0)) + Crafted::le16(delayCs)
           + char(transparent < 0 ? 0 : transparent) + '\0';
}

// A frame whose pixels are the given indices (row by row, or in the order an
// interlaced frame is stored), each a literal code after a clear code.
QByteArray frame(const QRect& rect, const QVector<int>& indices, bool interlaced = false, const QByteArray& colours = {})
{
    Crafted::GifCodes codes(colours.isEmpty() ? 2 : 3);
    const int size = colours.isEmpty() ? 3 : 4;
    const int clear = colours.isEmpty() ? 4 : 8;
    for (const int index : indices) {
        codes.put(clear, size);
        codes.put(index, size);
    }
    codes.put(clear + 1, size);
    const char packed = char((interlaced ? 0x40 : 0) | (colours.isEmpty() ? 0 : 0x82));
    return '\x2C' + Crafted::le16(rect.x()) + Crafted::le16(rect.y()) + Crafted::le16(rect.width())
           + Crafted::le16(rect.height()) + packed + colours + codes.data();
}

QVector<int> pattern(int count, int seed)
{
    QVector<int> indices;
    for (int i = 0; i < count; ++i)
        indices.append((i * 7 + seed) % 5 % 2);
    return indices;
}

// Eight colours, for a frame's own table.
QByteArray localColours()
{
    return QByteArray::fromHex("ff000000ff000000ff808080ffff0000ffffff00ff10203040");
}

QByteArray animationOfEveryKind()
{
    QByteArray gif = Crafted::gifScreen(40, 30);
    gif += graphicControl(1, 5) + frame(QRect(0, 0, 40, 30), pattern(1200, 1));
    gif += graphicControl(2, 7) + frame(QRect(5, 4, 10, 8), pattern(80, 2));
    gif += graphicControl(3, 9, 1) + frame(QRect(20, 10, 12, 9), pattern(108, 3), true);
    gif += graphicControl(1, 11, 0) + frame(QRect(2, 20, 30, 7), pattern(210, 4), false, localColours());
    gif += graphicControl(1, 13) + frame(QRect(30, 25, 10, 5), pattern(50, 5), true);
    return gif + ';';
}

} // namespace

class tst_GifDecoder : public QObject
{
    Q_OBJECT

private slots:
    // The same pixels and delays as Qt's reader gives for what GIFs hold.
    void agreesWithQtsReader_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QList<QImage> frames;
        for (int i = 0; i < 6; ++i) {
            QImage image(48, 27, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 50, 200, 220));
            for (int x = 0; x < 20; ++x)
                image.setPixel((x * 3 + i * 5) % 48, (x + i) % 27, qRgb(x * 12, 255 - x * 12, i * 40));
            frames.append(image);
        }
        QTest::newRow("the program's own animation, dithered") << encodeGif(frames, 60ms, true);
        QTest::newRow("the program's own animation") << encodeGif(frames, {30ms, 250ms}, false);
        QTest::newRow("disposals, interlacing, transparency, a frame's own colours") << animationOfEveryKind();
        QByteArray transparentFirst = Crafted::gifScreen(9, 7);
        transparentFirst += graphicControl(0, 20, 1) + frame(QRect(1, 1, 6, 5), pattern(30, 6));
        transparentFirst += graphicControl(2, 20, 1) + frame(QRect(3, 2, 6, 5), pattern(30, 7));
        transparentFirst += graphicControl(0, 20) + frame(QRect(0, 0, 2, 2), pattern(4, 8));
        QTest::newRow("transparent from the first frame on") << transparentFirst + ';';
    }

    void agreesWithQtsReader()
    {
        QFETCH(QByteArray, gif);
        const Frames mine = decoded(gif);
        const Frames qt = readByQt(gif);
        QVERIFY2(mine.problem.isEmpty(), qPrintable(mine.problem));
        QVERIFY(qt.images.size() > 1);
        QCOMPARE(mine.images.size(), qt.images.size());
        QCOMPARE(mine.delays, qt.delays);
        for (int i = 0; i < qt.images.size(); ++i) {
            QCOMPARE(mine.images.at(i).format(), QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(mine.images.at(i) == qt.images.at(i), qPrintable(QStringLiteral("frame %1").arg(i)));
        }
    }

    // Each frame reduced from the canvas is the whole canvas reduced: where
    // frames change it, and where nothing has painted it yet.
    void reducedAsTheWholeCanvas_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<int>("factor");
        QTest::newRow("every kind, by 3") << animationOfEveryKind() << 3;
        QTest::newRow("every kind, by 7") << animationOfEveryKind() << 7;
        QByteArray sparse = Crafted::gifScreen(700, 500);
        sparse += graphicControl(2, 5) + frame(QRect(690, 3, 10, 4), pattern(40, 1));
        sparse += graphicControl(3, 5, 0) + frame(QRect(0, 490, 9, 10), pattern(90, 2));
        sparse += graphicControl(1, 5) + frame(QRect(333, 222, 5, 5), pattern(25, 3));
        QTest::newRow("tiny frames on a large canvas, by 11") << sparse + ';' << 11;
    }

    void reducedAsTheWholeCanvas()
    {
        QFETCH(QByteArray, gif);
        QFETCH(int, factor);
        const Frames whole = decoded(gif);
        QVERIFY(!whole.images.isEmpty());
        const QSize reducedSize = ScaledReaders::reducedBy(whole.canvas, factor);
        const Frames reduced = decoded(gif, PictureLimits::kMaxFrames, qint64(reducedSize.width()) * reducedSize.height());
        QCOMPARE(reduced.canvas, whole.canvas);
        QCOMPARE(reduced.images.size(), whole.images.size());
        for (int i = 0; i < whole.images.size(); ++i) {
            QCOMPARE(reduced.images.at(i).size(), reducedSize);
            QVERIFY2(reduced.images.at(i) == ScaledReaders::reduced(whole.images.at(i), factor),
                     qPrintable(QStringLiteral("frame %1").arg(i)));
        }
    }

    // A frame's codes are followed to its last pixel and no further: a
    // frame whose codes stand for thousands of pixels each, and would stand
    // for some millions after its last, is decoded in the time of its own
    // pixels and is every pixel of them.
    void aFrameEndsAtItsLastPixel()
    {
        const QByteArray gif = Crafted::gifScreen(960, 540) + Crafted::gifLongCodesFrame(960, 540, 960 * 540 * 3) + ';';
        const auto cpuMs = [] {
            timespec now{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        };
        const qint64 before = cpuMs();
        const Frames frames = decoded(gif);
        const qint64 ms = cpuMs() - before;
        QVERIFY2(frames.problem.isEmpty(), qPrintable(frames.problem));
        QCOMPARE(frames.images.size(), 1);
        const QImage& image = frames.images.first();
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(959, 539), qRgb(0, 0, 0));
        // Past the frame's end its codes stand for 4,000 million pixels: seconds of processor time.
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms of processor time").arg(ms)));
    }

    // A graphic control holds for the frame after it alone, and a delay under
    // 20 ms shows for 100 ms; only as many frames as asked for are read.
    void delaysAndFrameCount()
    {
        QByteArray gif = Crafted::gifScreen(4, 4);
        gif += graphicControl(1, 20, 0) + frame(QRect(0, 0, 4, 4), QVector<int>(16, 1));
        gif += frame(QRect(0, 0, 4, 4), QVector<int>(16, 0)); // index 0 is transparent for the frame before only
        gif += graphicControl(1, 1) + frame(QRect(0, 0, 1, 1), {1});
        gif += graphicControl(1, 2) + frame(QRect(0, 0, 1, 1), {1});
        gif += ';';
        const Frames frames = decoded(gif);
        QCOMPARE(frames.delays, QList<int>({200, 100, 100, 20}));
        QCOMPARE(frames.images.at(1).pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(GifDecoder::frameCount(gif, 10), 4);
        QCOMPARE(GifDecoder::frameCount(gif, 3), 3);
        QCOMPARE(decoded(gif, 2).images.size(), 2);
    }

    // Damaged data: a code the table does not hold yet refuses a first frame
    // and ends the animation at a later one, the frames before it standing;
    // data that ends early leaves the rest of its frame as it was.
    void damagedData()
    {
        Crafted::GifCodes damaged(2);
        damaged.put(4, 3);
        damaged.put(1, 3);
        damaged.put(7, 3); // the table holds up to 5 only
        const QByteArray badFrame = '\x2C' + Crafted::le16(0) + Crafted::le16(0) + Crafted::le16(2) + Crafted::le16(2) + '\0'
                                    + damaged.data();
        const QByteArray good = frame(QRect(0, 0, 2, 2), {1, 1, 1, 1});
        const Frames first = decoded(Crafted::gifScreen(2, 2) + badFrame + ';');
        QVERIFY(first.images.isEmpty());
        QCOMPARE(first.problem, QStringLiteral("the image data of its first frame is damaged"));
        const Frames later = decoded(Crafted::gifScreen(2, 2) + good + badFrame + good + ';');
        QVERIFY(later.problem.isEmpty());
        QCOMPARE(later.images.size(), 1);

        const Frames cut = decoded(Crafted::gifScreen(2, 2) + frame(QRect(0, 0, 2, 2), {1, 1}) + ';');
        QCOMPARE(cut.images.size(), 1);
        QCOMPARE(cut.images.first().pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(cut.images.first().pixel(1, 1), qRgb(0, 0, 0));

        QCOMPARE(decoded(Crafted::gifScreen(2, 2) + ';').problem, QStringLiteral("it holds no frame"));
        QCOMPARE(decoded(QByteArray("GIF89a\x02", 7)).problem, QStringLiteral("the file ends within its header"));
    }
};

QTEST_GUILESS_MAIN(tst_GifDecoder)
#include "tst_GifDecoder.moc"
