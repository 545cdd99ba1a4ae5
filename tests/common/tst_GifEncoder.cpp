#include "common/GifEncoder.h"

#include "QtGifFrames.h"
#include "TestPictures.h"
#include "kits/log/LogPipeline.h"

#include <QRandomGenerator>
#include <QTest>

#include <gif_lib.h>

#include <cstring>

using namespace std::chrono_literals;
using namespace TestPictures;

namespace {

// The file as giflib sees it: raw indices, colour tables and extensions.
struct GiflibFrame
{
    QRect rect;
    bool interlaced = false;
    QVector<QRgb> colors; // local colour table
    QByteArray indices;
    int delayHundredths = -1;
    int transparentIndex = -2;
    int disposal = -1;

    QImage image() const
    {
        QImage out(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                out.setPixel(x, y, colors.value(uint8_t(indices[y * rect.width() + x])));
        return out;
    }
};

struct GiflibFile
{
    bool ok = false;
    QSize screen;
    int globalColors = 0;
    bool loopsForEver = false;
    QVector<GiflibFrame> frames;
};

struct MemoryReader
{
    const QByteArray* data;
    int position;
};

int readFromMemory(GifFileType* gif, GifByteType* target, int length)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const int available = std::min(length, int(reader->data->size()) - reader->position);
    std::memcpy(target, reader->data->constData() + reader->position, size_t(available));
    reader->position += available;
    return available;
}

GiflibFile decodeWithGiflib(const QByteArray& gif)
{
    GiflibFile result;
    MemoryReader reader{&gif, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&reader, readFromMemory, &error);
    if (!file)
        return result;
    if (DGifSlurp(file) == GIF_OK) {
        result.ok = true;
        result.screen = QSize(file->SWidth, file->SHeight);
        result.globalColors = file->SColorMap ? file->SColorMap->ColorCount : 0;
        for (int i = 0; i < file->ImageCount; ++i) {
            const SavedImage& saved = file->SavedImages[i];
            GiflibFrame frame;
            frame.rect =
                QRect(saved.ImageDesc.Left, saved.ImageDesc.Top, saved.ImageDesc.Width, saved.ImageDesc.Height);
            frame.interlaced = saved.ImageDesc.Interlace;
            if (const ColorMapObject* map = saved.ImageDesc.ColorMap) {
                for (int c = 0; c < map->ColorCount; ++c)
                    frame.colors.append(qRgb(map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue));
            }
            frame.indices = QByteArray(reinterpret_cast<const char*>(saved.RasterBits),
                                       saved.ImageDesc.Width * saved.ImageDesc.Height);
            GraphicsControlBlock control;
            if (DGifSavedExtensionToGCB(file, i, &control) == GIF_OK) {
                frame.delayHundredths = control.DelayTime;
                frame.transparentIndex = control.TransparentColor;
                frame.disposal = control.DisposalMode;
            }
            for (int e = 0; e + 1 < saved.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = saved.ExtensionBlocks[e];
                const ExtensionBlock& next = saved.ExtensionBlocks[e + 1];
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                    && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1
                    && next.Bytes[1] == 0 && next.Bytes[2] == 0)
                    result.loopsForEver = true;
            }
            result.frames.append(frame);
        }
    }
    DGifCloseFile(file, &error);
    return result;
}

QImage gradient(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(),
                                      (x + y) * 255 / (size.width() + size.height())));
    return image;
}

QImage noise(const QSize& size, const QVector<QRgb>& colors, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colors.isEmpty() ? (random.generate() | 0xFF000000u)
                                                  : colors[int(random.bounded(quint32(colors.size())))]);
    return image;
}

struct Difference
{
    double mean = 0;      // per pixel and channel
    int largest = 0;      // of any pixel's channel
    double blockMean = 0; // of the averages over 4x4 blocks, what the eye sees of dithering
};

Difference difference(const QImage& a, const QImage& b)
{
    constexpr int kBlock = 4;
    Difference d;
    qint64 sum = 0;
    double blockSum = 0;
    for (int by = 0; by + kBlock <= a.height(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width(); bx += kBlock) {
            int blockError[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    const int channels[3] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
                    for (int c = 0; c < 3; ++c) {
                        sum += std::abs(channels[c]);
                        d.largest = std::max(d.largest, std::abs(channels[c]));
                        blockError[c] += channels[c];
                    }
                }
            }
            for (int error : blockError)
                blockSum += std::abs(error) / double(kBlock * kBlock);
        }
    }
    const int blocks = (a.width() / kBlock) * (a.height() / kBlock);
    d.mean = double(sum) / (3.0 * blocks * kBlock * kBlock);
    d.blockMean = blockSum / (3.0 * blocks);
    return d;
}

} // namespace

class tst_GifEncoder : public QObject
{
    Q_OBJECT

private slots:
    void nothingToEncode()
    {
        QVERIFY(encodeGif({}, 100ms, true).isEmpty());

        Log::LogCapture capture;
        QVERIFY(encodeGif({QImage()}, 100ms, true).isEmpty());
        QVERIFY(capture.contains(Log::Severity::Warning, "Cannot encode a GIF of 0x0 pixels"));
    }

    void fileLayout_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("expectedHead");
        const QByteArray screen = QByteArray("GIF89a") + QByteArray::fromHex("0500" "0300" "F0 00 00" "000000 000000");
        QTest::newRow("no delay, no loop") << 0 << screen + QByteArray::fromHex("21F904 05 0000 00 00");
        QTest::newRow("delay, loop for ever")
            << 120 << screen + QByteArray::fromHex("21FF0B") + "NETSCAPE2.0" + QByteArray::fromHex("0301000000")
                          + QByteArray::fromHex("21F904 05 0C00 00 00");
    }
    void fileLayout()
    {
        QFETCH(int, delayMs);
        QFETCH(QByteArray, expectedHead);
        const QByteArray gif =
            encodeGif({solid({5, 3}, Qt::red), solid({5, 3}, Qt::blue)}, std::chrono::milliseconds(delayMs), false);
        QCOMPARE(gif.left(expectedHead.size()).toHex(' '), expectedHead.toHex(' '));
        // Image descriptor: whole screen, local table of 256 entries, not interlaced.
        QCOMPARE(gif.mid(expectedHead.size(), 10).toHex(' '),
                 QByteArray::fromHex("2C 0000 0000 0500 0300 87").toHex(' '));
        QCOMPARE(gif.at(expectedHead.size() + 10 + 768), char(8)); // LZW minimum code size
        QCOMPARE(gif.back(), char(0x3B));

        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        QCOMPARE(file.screen, QSize(5, 3));
        QCOMPARE(file.globalColors, 2);
        QCOMPARE(file.loopsForEver, delayMs != 0);
        QCOMPARE(file.frames.size(), 2);
        for (const GiflibFrame& frame : file.frames) {
            QCOMPARE(frame.rect, QRect(0, 0, 5, 3));
            QVERIFY(!frame.interlaced);
            QCOMPARE(frame.disposal, DISPOSE_DO_NOT);
            QCOMPARE(frame.transparentIndex, 0);
        }
    }

    // GIF counts hundredths of a second, callers milliseconds.
    void delaysAreConvertedFromMilliseconds_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1 rounds up to the minimum") << 1 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("14 rounds down") << 14 << 1;
        QTest::newRow("15 rounds up") << 15 << 2;
        QTest::newRow("100") << 100 << 10;
        QTest::newRow("1000") << 1000 << 100;
        QTest::newRow("largest") << 655350 << 65535;
        QTest::newRow("beyond the field") << 10000000 << 65535;
        QTest::newRow("negative") << -50 << 0;
    }
    void delaysAreConvertedFromMilliseconds()
    {
        QFETCH(int, delayMs);
        QFETCH(int, hundredths);
        const QByteArray gif = encodeGif(blockAnimation(3), std::chrono::milliseconds(delayMs), true);
        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        QCOMPARE(file.frames.size(), 3);
        for (const GiflibFrame& frame : file.frames)
            QCOMPARE(frame.delayHundredths, hundredths);
        QCOMPARE(file.loopsForEver, hundredths != 0);

        // Qt, like browsers, plays delays below 2 hundredths at 10.
        const QtGifFrames qt = QtGifFrames::decode(gif);
        QCOMPARE(qt.frames.size(), 3);
        for (int delay : qt.delaysMs)
            QCOMPARE(delay, hundredths < 2 ? 100 : hundredths * 10);
        QCOMPARE(qt.loopCount, hundredths != 0 ? -1 : 0);
    }

    // Frames of few colours come back exactly, from both decoders.
    void framesOfFewColoursDecodeExactly_data()
    {
        QTest::addColumn<bool>("dither");
        QTest::newRow("nearest colour") << false;
        QTest::newRow("dithered") << true;
    }
    void framesOfFewColoursDecodeExactly()
    {
        QFETCH(bool, dither);
        const QList<QImage> source = blockAnimation(6);
        const QByteArray gif = encodeGif(source, 80ms, dither);

        const QtGifFrames qt = QtGifFrames::decode(gif);
        QVERIFY(qt.readable);
        QCOMPARE(qt.frames.size(), source.size());
        for (int i = 0; i < source.size(); ++i) {
            QCOMPARE(qt.frames[i].size(), QSize(64, 48));
            QVERIFY2(sameRgb(qt.frames[i], source[i]), qPrintable(QStringLiteral("frame %1").arg(i)));
            QCOMPARE(qt.delaysMs[i], 80);
        }

        // giflib gives the raw frames; composing them over each other by hand must agree.
        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        QCOMPARE(file.frames.size(), source.size());
        QImage composed(64, 48, QImage::Format_RGB32);
        for (int i = 0; i < file.frames.size(); ++i) {
            const GiflibFrame& frame = file.frames[i];
            for (int p = 0; p < frame.indices.size(); ++p) {
                const int index = uint8_t(frame.indices[p]);
                if (index != frame.transparentIndex)
                    composed.setPixel(p % 64, p / 64, frame.colors[index]);
            }
            QVERIFY2(sameRgb(composed, source[i]), qPrintable(QStringLiteral("frame %1").arg(i)));
        }
    }

    void unchangedPixelsAreTransparent()
    {
        // Identical frames: the second repeats the first entirely through index 0.
        for (bool dither : {false, true}) {
            const QImage picture = blockAnimation(1).first();
            const GiflibFile file = decodeWithGiflib(encodeGif({picture, picture}, 100ms, dither));
            QVERIFY(file.ok);
            QCOMPARE(file.frames.size(), 2);
            QVERIFY(!file.frames[0].indices.contains(char(0)));
            QCOMPARE(file.frames[1].indices, QByteArray(64 * 48, '\0'));
        }

        // A moving square: exactly the pixels that changed carry colour.
        const QList<QImage> source = blockAnimation(2);
        const GiflibFile file = decodeWithGiflib(encodeGif(source, 100ms, false));
        QVERIFY(file.ok);
        for (int p = 0; p < 64 * 48; ++p) {
            const bool changed = source[0].pixel(p % 64, p / 64) != source[1].pixel(p % 64, p / 64);
            QCOMPARE(file.frames[1].indices[p] != 0, changed);
        }
    }

    void paletteReservesTransparentBlack()
    {
        const QByteArray gif =
            encodeGif({noise({50, 40}, {}, 7), gradient({50, 40}), solid({50, 40}, Qt::white)}, 50ms, true);
        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        QCOMPARE(file.frames.size(), 3);
        for (const GiflibFrame& frame : file.frames) {
            QCOMPARE(frame.colors.size(), 256);
            QCOMPARE(frame.colors[0], qRgb(0, 0, 0));
            QCOMPARE(frame.transparentIndex, 0);
        }
        QVERIFY(!file.frames[0].indices.contains(char(0)));
    }

    // With dithering the outermost entries hold the darkest and the brightest colour.
    void oneColourFrameKeepsItsColour_data()
    {
        QTest::addColumn<bool>("dither");
        QTest::newRow("nearest colour") << false;
        QTest::newRow("dithered") << true;
    }
    void oneColourFrameKeepsItsColour()
    {
        QFETCH(bool, dither);
        const QRgb color = qRgb(37, 140, 201);
        const QByteArray gif = encodeGif({solid({32, 32}, color)}, 0ms, dither);
        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        if (dither) {
            QCOMPARE(file.frames[0].colors[1], color);
            QCOMPARE(file.frames[0].colors[255], color);
        }
        QVERIFY(sameRgb(file.frames[0].image(), solid({32, 32}, color)));
        QVERIFY(sameRgb(QtGifFrames::decode(gif).frames.value(0), solid({32, 32}, color)));
    }

    void colorsArePremultiplied()
    {
        QImage half(8, 8, QImage::Format_ARGB32);
        half.fill(qRgba(200, 100, 50, 128));
        const GiflibFile file = decodeWithGiflib(encodeGif({half}, 0ms, false));
        QVERIFY(file.ok);
        const QRgb decoded = file.frames[0].image().pixel(3, 3);
        QVERIFY2(std::abs(qRed(decoded) - 100) <= 1 && std::abs(qGreen(decoded) - 50) <= 1
                     && std::abs(qBlue(decoded) - 25) <= 1,
                 qPrintable(QString::number(decoded, 16)));
    }

    void framesOfOtherSizeAreScaled()
    {
        const QImage first = solid({30, 20}, Qt::red);
        QImage second(90, 40, QImage::Format_RGB32);
        second.fill(Qt::blue);
        const QtGifFrames qt = QtGifFrames::decode(encodeGif({first, second}, 100ms, false));
        QCOMPARE(qt.frames.size(), 2);
        QCOMPARE(qt.frames[1].size(), QSize(30, 20));
        QVERIFY(sameRgb(qt.frames[1], solid({30, 20}, Qt::blue)));
    }

    void nullFramesAreSkipped()
    {
        Log::LogCapture capture;
        const QtGifFrames qt =
            QtGifFrames::decode(encodeGif({solid({4, 4}, Qt::red), QImage(), solid({4, 4}, Qt::green)}, 10ms, false));
        QCOMPARE(qt.frames.size(), 2);
        QVERIFY(capture.contains(Log::Severity::Warning, "Skipping empty frame 1"));
    }

    // Noise of eight colours over 640x480 pixels hands out far more than 4095 codes,
    // so the codes grow to 12 bits and the dictionary starts over many times; both
    // decoders must still give back every pixel.
    void largeNoisyFrameSurvivesDictionaryResets()
    {
        const QVector<QRgb> colors = {qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 255, 0),     qRgb(0, 0, 255),
                                      qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 255)};
        const QList<QImage> source = {noise({640, 480}, colors, 1), noise({640, 480}, colors, 2)};
        const QByteArray gif = encodeGif(source, 40ms, false);

        const QtGifFrames qt = QtGifFrames::decode(gif);
        QCOMPARE(qt.frames.size(), 2);
        QVERIFY(sameRgb(qt.frames[0], source[0]));
        QVERIFY(sameRgb(qt.frames[1], source[1]));

        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        QVERIFY(sameRgb(file.frames[0].image(), source[0]));
    }

    // Full-colour noise uses every palette entry; the two decoders agree pixel for pixel.
    void fullColourNoiseDecodesAlike()
    {
        const QImage source = noise({300, 200}, {}, 3);
        const QByteArray gif = encodeGif({source}, 0ms, true);
        const GiflibFile file = decodeWithGiflib(gif);
        QVERIFY(file.ok);
        const QtGifFrames qt = QtGifFrames::decode(gif);
        QCOMPARE(qt.frames.size(), 1);
        QVERIFY(sameRgb(qt.frames[0], file.frames[0].image()));
        QSet<char> used;
        for (char index : file.frames[0].indices)
            used.insert(index);
        QVERIFY2(used.size() > 200, qPrintable(QString::number(used.size())));
    }

    // A gradient of thousands of colours: nearest-colour mapping stays within a
    // small step everywhere; dithering trades single pixels for local averages.
    void gradientStaysClose_data()
    {
        QTest::addColumn<bool>("dither");
        QTest::addColumn<double>("maxMean");
        QTest::addColumn<int>("maxLargest");
        QTest::addColumn<double>("maxBlockMean");
        QTest::newRow("nearest colour") << false << 5.0 << 24 << 4.0;
        QTest::newRow("dithered") << true << 6.0 << 72 << 1.5;
    }
    void gradientStaysClose()
    {
        QFETCH(bool, dither);
        QFETCH(double, maxMean);
        QFETCH(int, maxLargest);
        QFETCH(double, maxBlockMean);
        const QImage source = gradient({240, 135});
        const QtGifFrames qt = QtGifFrames::decode(encodeGif({source}, 0ms, dither));
        QCOMPARE(qt.frames.size(), 1);
        const Difference d = difference(qt.frames[0], source);
        QVERIFY2(d.mean < maxMean && d.largest < maxLargest && d.blockMean < maxBlockMean,
                 qPrintable(
                     QStringLiteral("mean %1, largest %2, block mean %3").arg(d.mean).arg(d.largest).arg(d.blockMean)));
    }
};

QTEST_GUILESS_MAIN(tst_GifEncoder)
#include "tst_GifEncoder.moc"
