// Pictures measured before they are decoded: a GIF's canvas and every frame,
// walked as the decoder walks it, an animation's frame count, decoding and
// bytes, a JPEG's scans, other formats by the size their header declares, and
// any other content refused. Built from a few bytes each, as a hostile file would be.

#include "kits/pictures/PictureLimits.h"
#include "support/pictures/CraftedPictures.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QtEndian>

using PictureLimits::Scope;

namespace {

QByteArray le16(int value)
{
    const char bytes[] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    return QByteArray(bytes, 2);
}

struct Frame
{
    int left;
    int top;
    int width;
    int height;
};

// A GIF with a two-colour table and frames that hold nothing but one code;
// extra goes between the screen and the frames (an extension block, say).
QByteArray gif(int width, int height, const QVector<Frame>& frames, const QByteArray& extra = {})
{
    QByteArray bytes = "GIF89a" + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3)
                       + QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6) + extra;
    for (const Frame& f : frames) {
        bytes += '\x2C' + le16(f.left) + le16(f.top) + le16(f.width) + le16(f.height)
                 + QByteArray("\x00\x02\x01\x2C\x00", 5);
    }
    return bytes + '\x3B';
}

QVector<Frame> repeated(int count, int width, int height)
{
    return QVector<Frame>(count, Frame{0, 0, width, height});
}

// A comment extension of about size bytes.
QByteArray comment(int size)
{
    QByteArray bytes("\x21\xFE", 2);
    for (int left = size; left > 0; left -= 255)
        bytes += char(qMin(left, 255)) + QByteArray(qMin(left, 255), 'c');
    return bytes + '\0';
}

// A real PNG whose header then declares width x height.
QByteArray pngDeclaring(int width, int height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&buffer, "png");
    // Signature (8), length (4), "IHDR" (4), then width and height, big-endian.
    qToBigEndian(quint32(width), png.data() + 16);
    qToBigEndian(quint32(height), png.data() + 20);
    qToBigEndian(Crafted::crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

// A real JPEG whose frame header then declares width x height.
QByteArray jpegDeclaring(int width, int height)
{
    QByteArray jpeg = Crafted::picture(QSize(16, 16), "jpeg");
    const int frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(quint16(height), jpeg.data() + frame + 5);
    qToBigEndian(quint16(width), jpeg.data() + frame + 7);
    return jpeg;
}

// A real BMP whose header then declares width x height.
QByteArray bmpDeclaring(int width, int height)
{
    char declared[8];
    qToLittleEndian(qint32(width), declared);
    qToLittleEndian(qint32(height), declared + 4);
    return Crafted::picture(QSize(4, 4), "bmp").replace(18, 8, QByteArray(declared, 8));
}

QByteArray webpChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray length(4, '\0');
    qToLittleEndian(quint32(data.size()), length.data());
    return type + length + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// An extended WebP of a canvas of width x height, its flags, then chunks.
QByteArray webpExtended(int width, int height, quint8 flags, const QByteArray& chunks)
{
    QByteArray vp8x(1, char(flags));
    vp8x += QByteArray(3, '\0');
    for (const int side : {width - 1, height - 1})
        vp8x += QByteArray(1, char(side & 0xFF)) + char((side >> 8) & 0xFF) + char((side >> 16) & 0xFF);
    const QByteArray body = "WEBP" + webpChunk("VP8X", vp8x) + chunks;
    QByteArray length(4, '\0');
    qToLittleEndian(quint32(body.size()), length.data());
    return "RIFF" + length + body;
}

QString problemOf(const QByteArray& bytes, Scope scope)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureLimits::problem(buffer, scope);
}

} // namespace

class tst_PictureLimits : public QObject
{
    Q_OBJECT

private slots:
    void limitsFollowTheLargestDisplay()
    {
        QCOMPARE(PictureLimits::kMaxPixels, 66355200);
        QCOMPARE(PictureLimits::kMaxFrames, 496);
        QCOMPARE(PictureLimits::kMaxAnimationPixels, 257126400);
        QCOMPARE(PictureLimits::kMaxAnimationBytes, 16070400);
    }

    void measured_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("problem"); // empty: may be decoded
        const int picture = int(Scope::Picture);
        const int animation = int(Scope::Animation);

        // Its first frame is 384x0 and passed a check of the first frame's size;
        // its second frame sits on a 16000x16000 canvas.
        QTest::newRow("48-byte GIF of a huge canvas")
            << QByteArray::fromHex("474946383961803e803e800000000000ffffff2c00000000800100000002012c002c0000"
                                   "1000803e803e0002012c003b")
            << picture << "The canvas of 16000x16000 pixels is longer than 8192 on a side";
        QTest::newRow("canvas one pixel too wide") << gif(8193, 1, repeated(1, 1, 1)) << picture
                                                   << "The canvas of 8193x1 pixels is longer than 8192 on a side";
        QTest::newRow("canvas of too many pixels") << gif(8192, 8192, repeated(1, 1, 1)) << picture
                                                   << "The canvas of 8192x8192 pixels holds more than 66355200";
        QTest::newRow("canvas at the pixel limit") << gif(8192, 8100, repeated(1, 1, 1)) << animation << "";
        QTest::newRow("frame placed beyond the side limit")
            << gif(100, 100, {{8000, 0, 500, 10}}) << picture << "Frame 1 of 8500x10 pixels is longer than 8192";
        QTest::newRow("a later frame too large")
            << gif(100, 100, {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 9000, 10, 10}}) << picture << "Frame 3 of 10x9010";
        // Without a screen size the decoder takes the first frame's extent as the canvas.
        QTest::newRow("no screen, a frame too large")
            << gif(0, 0, {{0, 0, 8192, 8192}}) << picture << "Frame 1 of 8192x8192 pixels holds more than";
        QTest::newRow("no screen, a small frame") << gif(0, 0, {{4, 4, 10, 10}}) << animation << "";

        QTest::newRow("20,000 frames") << gif(240, 135, repeated(20000, 1, 1)) << animation
                                       << "The animation has 20000 frames, more than 496";
        QTest::newRow("20,000 frames, read as a picture") << gif(240, 135, repeated(20000, 1, 1)) << picture << "";
        QTest::newRow("496 frames") << gif(240, 135, repeated(496, 240, 135)) << animation << "";
        QTest::newRow("all frames of too many pixels") << gif(1000, 1000, repeated(258, 1, 1)) << animation
                                                       << "The animation decodes to 258000000 pixels, more than 257126400";
        QTest::newRow("animation of too many bytes")
            << gif(10, 10, repeated(2, 10, 10), comment(16070400)) << animation << "bytes, more than 16070400";
        QTest::newRow("still picture of as many bytes")
            << gif(10, 10, repeated(1, 10, 10), comment(16070400)) << animation << "";

        QTest::newRow("GIF that ends in its header") << QByteArray("GIF89a\x10", 7) << picture
                                                     << "The GIF ends within its header";
        QTest::newRow("GIF cut short after a frame") << gif(50, 50, repeated(2, 50, 50)).left(40) << animation << "";
        QTest::newRow("PNG declaring too large a picture") << pngDeclaring(20000, 10) << picture
                                                           << "The picture of 20000x10 pixels is longer than 8192";
        QTest::newRow("PNG") << pngDeclaring(4, 4) << animation << "";
        // Each chunk inflates to 7 MB from some 7 KB: eight are within the
        // budget of compressed text, 150 (a gigabyte of text) are not.
        QTest::newRow("PNG with a little compressed text") << Crafted::pngWithTexts(8, 7) << picture << "";
        QTest::newRow("PNG with compressed text beyond the limit")
            << Crafted::pngWithTexts(150, 7) << picture << "The PNG picture carries more than 65536 bytes of compressed text";
        QTest::newRow("JPEG declaring too large a picture") << jpegDeclaring(9000, 10) << picture
                                                            << "The picture of 9000x10 pixels is longer than 8192";
        QTest::newRow("JPEG") << jpegDeclaring(4000, 3000) << animation << "";
        // Each scan a pass over every block: the scans a progressive encoder
        // writes, up to 64, and no more; what follows the end counts for nothing.
        const QByteArray progressive = Crafted::picture(QSize(64, 64), "jpeg", Qt::gray, true);
        const int written = progressive.count(QByteArray("\xFF\xDA", 2));
        QTest::newRow("progressive JPEG") << progressive << picture << "";
        QTest::newRow("JPEG of 64 scans") << Crafted::jpegWithScans(QSize(64, 64), 64 - written) << picture << "";
        QTest::newRow("JPEG of 65 scans") << Crafted::jpegWithScans(QSize(64, 64), 65 - written) << animation
                                          << "The JPEG picture has 65 scans, more than 64";
        QTest::newRow("JPEG of 1,200 scans") << Crafted::jpegWithScans(QSize(64, 64), 1200 - written) << picture
                                             << "The JPEG picture has 1200 scans, more than 64";
        // Each scan passes over the blocks of its components, whatever size
        // the picture is read at: the passes a progressive photo of the most
        // pixels takes, and no small file's many more.
        const QSize largest(8192, 8100);
        const QString tooMuch = QStringLiteral("blocks, more than %1").arg(PictureLimits::kMaxJpegBlockScans);
        QTest::newRow("progressive photo of the most pixels")
            << Crafted::jpegMarkers(largest, 0xC2, Crafted::jpegYCbCr420(), Crafted::jpegProgressiveScans()) << picture << "";
        QTest::newRow("progressive photo of the most pixels, 62 scans")
            << Crafted::jpegMarkers(largest, 0xC2, Crafted::jpegYCbCr420(),
                                    [] {
                                        auto scans = Crafted::jpegProgressiveScans();
                                        scans.resize(62, {1});
                                        return scans;
                                    }())
            << picture << "The JPEG picture's 62 scans decode 62240768 " + tooMuch;
        const std::vector<Crafted::JpegComponent> cmyk{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}};
        const std::vector<std::vector<int>> allAtOnce(64, {1, 2, 3, 4});
        QTest::newRow("arithmetic-coded progressive CMYK of 64 scans")
            << Crafted::jpegMarkers(largest, 0xCA, cmyk, allAtOnce) << picture
            << "The JPEG picture's 64 scans decode 265551872 " + tooMuch;
        QTest::newRow("the same at a quarter of the pixels, 4 scans")
            << Crafted::jpegMarkers(QSize(4096, 4050), 0xCA, cmyk, {{1, 2, 3, 4}, {1}, {2}, {3}}) << picture << "";
        // Arithmetic coding costs by the byte: what follows the end counts, as
        // the file's size does for every limit.
        const QByteArray arithmetic = Crafted::jpegMarkers(QSize(640, 480), 0xC9, Crafted::jpegYCbCr420(), {{1, 2, 3}});
        QTest::newRow("arithmetic-coded JPEG of 4 MiB")
            << arithmetic + QByteArray(int(PictureLimits::kMaxArithmeticJpegBytes) - arithmetic.size(), '\0') << picture << "";
        QTest::newRow("arithmetic-coded JPEG of 4 MiB and a byte")
            << arithmetic + QByteArray(int(PictureLimits::kMaxArithmeticJpegBytes) - arithmetic.size() + 1, '\0') << picture
            << "The arithmetic-coded JPEG picture has 4194305 bytes, more than 4194304";
        QByteArray huffman = arithmetic;
        huffman[3] = '\xC0';
        QTest::newRow("Huffman-coded JPEG of 5 MiB") << huffman + QByteArray(5 << 20, '\0') << picture << "";
        // A segment whose length does not cover itself: the decoder reads on
        // right after the length of an application segment, a comment or a
        // line count, and stops at any other.
        const struct
        {
            const char* name;
            QByteArray segment;
            bool readOn;
        } bogusLengths[] = {
            {"comment of length 0", QByteArray("\xFF\xFE\x00\x00", 4), true},
            {"application segment of length 1", QByteArray("\xFF\xE1\x00\x01", 4), true},
            {"line count of length 0", QByteArray("\xFF\xDC\x00\x00", 4), true},
            {"quantisation table of length 0", QByteArray("\xFF\xDB\x00\x00", 4), false},
        };
        for (const auto& bogus : bogusLengths) {
            QTest::addRow("1,200 scans behind a %s", bogus.name)
                << Crafted::jpegWithScans(QSize(64, 64), 1200 - written, bogus.segment) << picture
                << (bogus.readOn ? QStringLiteral("The JPEG picture has 1200 scans, more than 64") : QString());
        }
        QTest::newRow("scans after the end of the JPEG")
            << progressive + QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10).repeated(1200) << picture
            << "";
        QTest::newRow("BMP declaring too many pixels") << bmpDeclaring(8192, -8192) << picture
                                                       << "The picture of 8192x8192 pixels holds more than";
        QTest::newRow("BMP") << bmpDeclaring(4, 4) << picture << "";
        QTest::newRow("WebP canvas too wide") << webpExtended(16383, 2, 0x10, {}) << picture << "The picture of 16383x2 pixels";
        QTest::newRow("WebP") << Crafted::picture(QSize(30, 20), "webp") << picture << "";
        // A lossless WebP and a run-length coded BMP are decoded whole, and a
        // few bytes of either can declare any number of pixels: as many as a
        // 4K screenshot holds, and no more.
        const QString decodedWhole = QStringLiteral("pixels is decoded at its own size: more than 8388608 pixels");
        QTest::newRow("lossless WebP of 4096x2048") << Crafted::webpLosslessTransformed(4096, 2048) << picture << "";
        QTest::newRow("lossless WebP of 4096x2049") << Crafted::webpLosslessTransformed(4096, 2049) << picture
                                                    << "The lossless WebP picture of 4096x2049 " + decodedWhole;
        const QByteArray lossless = Crafted::webpLosslessTransformed(8192, 8100);
        const QByteArray losslessChunk = lossless.mid(12);
        QTest::newRow("lossless WebP, first frame of an animation")
            << webpExtended(8192, 8100, 0x02, webpChunk("ANIM", QByteArray(6, '\0')) + webpChunk("ANMF", QByteArray(16, '\0') + losslessChunk))
            << animation << "The lossless WebP picture of 8192x8100 " + decodedWhole;
        QTest::newRow("lossless WebP behind 64 other chunks")
            << webpExtended(100, 100, 0, webpChunk("EXIF", "e").repeated(64) + losslessChunk) << picture
            << "The WebP picture holds more than 64 chunks before its first frame";
        const QByteArray lossyHeader = webpChunk("VP8 ", QByteArray("\x10\x02\x00\x9D\x01\x2A", 6) + le16(8192) + le16(8100));
        QTest::newRow("lossy WebP with lossless-coded transparency")
            << webpExtended(8192, 8100, 0x10, webpChunk("ALPH", "\x01") + lossyHeader) << picture
            << "The lossless-coded transparency of the WebP picture of 8192x8100 " + decodedWhole;
        QTest::newRow("lossy WebP with transparency as it stands")
            << webpExtended(8192, 8100, 0x10, webpChunk("ALPH", "\x00") + lossyHeader) << picture << "";
        QTest::newRow("run-length coded BMP of the most pixels") << Crafted::bmpRunLengthEnded(8192, 8100) << picture
                                                                 << "The run-length coded BMP picture of 8192x8100 " + decodedWhole;
        QTest::newRow("run-length coded BMP of 4096x2048") << Crafted::bmpRunLengthEnded(4096, 2048) << picture << "";
        QTest::newRow("BMP of the most pixels") << bmpDeclaring(8192, 8100) << picture << "";

        // The decoder takes the block after the graphic control or application
        // extension's first block for one more, whatever that first block's size.
        QTest::newRow("huge frame behind a zero-size graphic control")
            << Crafted::gifHiding(Crafted::gifFrame(16000, 16000)) << picture
            << "Frame 1 of 16000x16000 pixels is longer than 8192";
        QByteArray application = Crafted::gifHiding(Crafted::gifFrame(16000, 16000));
        application[20] = '\xFF'; // the label after the screen and its colour table
        QTest::newRow("huge frame behind a zero-size application block") << application << picture
                                                                         << "Frame 1 of 16000x16000";
        QTest::newRow("5,000 frames behind a zero-size graphic control")
            << Crafted::gifHiding(Crafted::gifFrame(1, 1).repeated(5000)) << animation
            << "The animation has 5000 frames, more than 496";
        QTest::newRow("image data far beyond its frame") << Crafted::gifLongImageData(555000) << picture
                                                         << "Frame 1 of 1x1 pixels holds 555000 bytes of image data";
        QTest::newRow("image data as long as its frame may need") << Crafted::gifLongImageData(1027) << picture << "";
        QTest::newRow("large frames on a one-pixel screen") << Crafted::gifLargeFramesOnTinyScreen(200, 8192, 8100)
                                                            << animation << "The animation decodes to 13271040000 pixels";

        const QByteArray png = pngDeclaring(16, 16);
        QTest::newRow("icon") << Crafted::iconHoldingPng(png) << picture << "The file is no BMP, GIF, JPEG, PNG or WebP";
        QTest::newRow("SVG") << Crafted::svgWithPng(png) << picture << "The file is no";
        QTest::newRow("compressed SVG") << Crafted::gzip(Crafted::svgWithPng(png)) << picture << "The file is no";
        QTest::newRow("no picture at all") << QByteArray("These are notes.") << animation << "The file is no";
        // The GIF decoder would take any six bytes for the signature; the content decides.
        QByteArray otherSignature = gif(16000, 16000, repeated(1, 1, 1));
        otherSignature[5] = '\xF9';
        QTest::newRow("GIF behind another signature") << otherSignature << picture << "The file is no";
        QTest::newRow("a JPEG whose bytes also read as a huge GIF")
            << Crafted::picture(QSize(16, 16), "jpeg") << animation << "";
        QByteArray huge = pngDeclaring(4, 4);
        huge.resize(int(PictureLimits::kMaxBytes) + 1);
        QTest::newRow("file too long") << huge << picture << "The picture has 67108865 bytes, more than 67108864";
    }

    void measured()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, scope);
        QFETCH(QString, problem);
        const QString found = problemOf(bytes, Scope(scope));
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.startsWith(problem) || found.contains(problem), qPrintable(found));
    }

    // The device is left where the caller had it, and a file is measured the same way.
    void deviceAndFile()
    {
        const QByteArray bytes = "pad" + gif(16000, 1, repeated(1, 1, 1));
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(3);
        QVERIFY(!PictureLimits::problem(buffer, Scope::Picture).isEmpty());
        QCOMPARE(buffer.pos(), qint64(3));

        QVERIFY(PictureLimits::fileProblem(QStringLiteral("/nonexistent/picture.gif"), Scope::Picture)
                    .startsWith(QStringLiteral("Cannot open")));
    }
};

QTEST_GUILESS_MAIN(tst_PictureLimits)
#include "tst_PictureLimits.moc"
