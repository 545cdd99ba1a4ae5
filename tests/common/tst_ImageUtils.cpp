#include "common/GifEncoder.h"
#include "common/ImageUtils.h"

#include "QtGifFrames.h"
#include "TestPictures.h"
#include "kits/log/LogPipeline.h"
#include "kits/pictures/PictureLimits.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QMovie>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace std::chrono_literals;
using namespace TestPictures;

namespace {

// 400x400 in four quadrants, so that crops show where they came from.
QImage quadrants()
{
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 200, QColor(255, 0, 0));
    painter.fillRect(200, 0, 200, 200, QColor(0, 255, 0));
    painter.fillRect(0, 200, 200, 200, QColor(0, 0, 255));
    painter.fillRect(200, 200, 200, 200, QColor(255, 255, 0));
    return image;
}

bool close(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Hue distance on the colour circle from the range [low, high].
int hueOutside(int hue, int low, int high)
{
    if (hue >= low && hue <= high)
        return 0;
    const auto circular = [](int a, int b) { return std::min((a - b + 360) % 360, (b - a + 360) % 360); };
    return std::min(circular(hue, low), circular(hue, high));
}

} // namespace

class tst_ImageUtils : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_png;
    QString m_animation;
    QString m_stillGif;
    QString m_notAnImage;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A GIF whose screen and frames declare width x height, each frame holding
    // nothing but a clear and an end code.
    static QByteArray declaredGif(quint16 width, quint16 height, int frames)
    {
        const auto le16 = [](quint16 v) {
            const char bytes[] = {char(v & 0xFF), char(v >> 8)};
            return QByteArray(bytes, 2);
        };
        QByteArray gif = "GIF89a" + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3)
            + QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
        for (int i = 0; i < frames; ++i) {
            gif += QByteArray("\x2C\x00\x00\x00\x00", 5) + le16(width) + le16(height)
                + QByteArray("\x00\x02\x01\x2C\x00", 5);
        }
        return gif + "\x3B";
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QImageWriter::supportedImageFormats().contains("webp")
                     && QImageReader::supportedImageFormats().contains("webp"),
                 "Qt's WebP plugin is missing: install qt5-image-formats-plugins (scripts/install-deps)");
        QVERIFY(m_dir.isValid());
        m_png = path("quadrants.png");
        QVERIFY(quadrants().save(m_png));
        m_animation = writeFile("animation.gif", encodeGif(blockAnimation(6), 250ms, false));
        m_stillGif = writeFile("still.gif", encodeGif(blockAnimation(1), 250ms, false));
        m_notAnImage = writeFile("notes.gif", "these are no pixels");
        QVERIFY(!m_animation.isEmpty() && !m_stillGif.isEmpty() && !m_notAnImage.isEmpty());
    }

    void base64RoundTrip_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("withPrefix");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("webp, data URL") << ImageUtils::kStillImageFormat << true << QByteArray("RIFF") << 8;
        QTest::newRow("webp, plain") << ImageUtils::kStillImageFormat << false << QByteArray("RIFF") << 8;
        QTest::newRow("png, data URL") << QStringLiteral("png") << true << QByteArray("\x89PNG") << 0;
        QTest::newRow("png, plain") << QStringLiteral("png") << false << QByteArray("\x89PNG") << 0;
    }
    void base64RoundTrip()
    {
        QFETCH(QString, format);
        QFETCH(bool, withPrefix);
        QFETCH(QByteArray, magic);
        QFETCH(int, tolerance);
        const QImage source = quadrants().scaled(40, 40);
        const QString prefix = QStringLiteral("data:image/%1;base64,").arg(format);
        QCOMPARE(ImageUtils::dataUrlPrefix(format), prefix);

        const QString text = ImageUtils::imageToBase64(source, format, -1, withPrefix);
        QCOMPARE(text.startsWith(prefix), withPrefix);
        const QString base64 = withPrefix ? text.mid(prefix.size()) : text;
        QVERIFY(QByteArray::fromBase64(base64.toLatin1()).startsWith(magic));

        // Whether or not the reader requires the prefix, text with one decodes.
        for (bool requirePrefix : {false, true}) {
            if (requirePrefix && !withPrefix)
                continue;
            const std::optional<QImage> decoded = ImageUtils::imageFromBase64(text, format, requirePrefix);
            QVERIFY(decoded.has_value());
            QCOMPARE(decoded->size(), source.size());
            for (QPoint p : {QPoint(5, 5), QPoint(35, 5), QPoint(5, 35), QPoint(35, 35)})
                QVERIFY2(close(decoded->pixel(p), source.pixel(p), tolerance),
                         qPrintable(QString::number(decoded->pixel(p), 16)));
        }
    }

    void imageFromBase64Refuses_data()
    {
        const QString webp = ImageUtils::imageToBase64(solid({8, 8}, Qt::red), "webp", -1, false);
        const QString png = ImageUtils::imageToBase64(solid({8, 8}, Qt::red), "png", -1, false);
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("requirePrefix");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain text, prefix required") << webp << true << int(Log::Severity::Warning)
                                                     << "Picture data does not begin with \"data:image/webp;base64,\"";
        QTest::newRow("another format's prefix") << "data:image/png;base64," + png << true
                                                 << int(Log::Severity::Warning) << "Picture data does not begin with";
        QTest::newRow("empty") << QString() << false << int(Log::Severity::Debug) << "No picture data";
        QTest::newRow("only the prefix") << "data:image/webp;base64," << true << int(Log::Severity::Warning)
                                         << "Picture data holds no base64 bytes";
        QTest::newRow("no base64 characters") << "%%%%" << false << int(Log::Severity::Warning)
                                              << "Picture data holds no base64 bytes";
        QTest::newRow("bytes that are no picture") << QString::fromLatin1(QByteArray("no pixels").toBase64()) << false
                                                   << int(Log::Severity::Warning)
                                                   << "Picture data of 9 bytes refused: The file is no BMP, GIF";
        QTest::newRow("truncated picture") << webp.left(webp.size() / 2) << false << int(Log::Severity::Warning)
                                           << "refused: Cannot decode the WEBP picture";
    }
    void imageFromBase64Refuses()
    {
        QFETCH(QString, text);
        QFETCH(bool, requirePrefix);
        QFETCH(int, severity);
        QFETCH(QString, logged);
        Log::LogCapture capture;
        QVERIFY(!ImageUtils::imageFromBase64(text, "webp", requirePrefix).has_value());
        QVERIFY2(capture.contains(Log::Severity(severity), logged), qPrintable(capture.messages().join('\n')));
    }

    // Text that is not a data URL is plain base64 and decodes unchanged; line
    // breaks are skipped; a data URL of another format loses its header.
    void imageFromBase64Accepts_data()
    {
        const QString webp = ImageUtils::imageToBase64(solid({8, 8}, Qt::red), "webp", -1, false);
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << webp;
        QTest::newRow("data URL") << "data:image/webp;base64," + webp;
        QTest::newRow("wrapped lines") << webp.left(10) + "\n" + webp.mid(10, 10) + "\r\n" + webp.mid(20);
        QTest::newRow("data URL naming another type") << "data:application/octet-stream;base64," + webp;
    }
    void imageFromBase64Accepts()
    {
        QFETCH(QString, text);
        const std::optional<QImage> image = ImageUtils::imageFromBase64(text, "webp", false);
        QVERIFY(image.has_value());
        QCOMPARE(image->size(), QSize(8, 8));
        QVERIFY(close(image->pixel(4, 4), qRgb(255, 0, 0), 8));
    }

    void imageToBase64OfNothing()
    {
        Log::LogCapture capture;
        QCOMPARE(ImageUtils::imageToBase64(QImage(), "webp", -1, true), QString());
        QCOMPARE(ImageUtils::imageToBase64(solid({4, 4}, Qt::red), "no-such-format", -1, true), QString());
        QCOMPARE(capture.count("Cannot write a "), 2);
    }

    void iconToBase64()
    {
        const QIcon icon(QPixmap::fromImage(solid({64, 64}, QColor(10, 200, 30))));
        const QString text = ImageUtils::iconToBase64(icon, 32, 32, "png", true);
        QVERIFY(text.startsWith("data:image/png;base64,"));
        const std::optional<QImage> image = ImageUtils::imageFromBase64(text, "png", true);
        QVERIFY(image.has_value());
        QCOMPARE(image->size(), QSize(32, 32));
        QCOMPARE(image->pixel(16, 16) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
        QVERIFY(!ImageUtils::iconToBase64(icon, 32, 32, "png", false).startsWith("data:"));
    }

    void movieFromBase64_data()
    {
        const QString gif = QString::fromLatin1(encodeGif(blockAnimation(3), 100ms, false).toBase64());
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("requirePrefix");
        QTest::addColumn<bool>("valid");
        QTest::newRow("data URL, required") << "data:image/gif;base64," + gif << true << true;
        QTest::newRow("data URL, not required") << "data:image/gif;base64," + gif << false << true;
        QTest::newRow("plain, not required") << gif << false << true;
        QTest::newRow("plain, required") << gif << true << false;
        QTest::newRow("no animation") << QString::fromLatin1(QByteArray("GIF89a but nothing").toBase64()) << false
                                      << false;
        QTest::newRow("empty") << QString() << false << false;
    }
    void movieFromBase64()
    {
        QFETCH(QString, text);
        QFETCH(bool, requirePrefix);
        QFETCH(bool, valid);
        Log::LogCapture capture;
        ImageUtils::MovieWithBuffer movie = ImageUtils::movieFromBase64(text, requirePrefix);
        QCOMPARE(bool(movie.first), valid);
        QCOMPARE(bool(movie.second), valid);
        if (!valid) {
            QVERIFY(!capture.messages().isEmpty());
            return;
        }
        QVERIFY(capture.messages().isEmpty());
        QCOMPARE(movie.first->frameCount(), 3);
        // The player keeps reading after the caller dropped the buffer first.
        movie.second.reset();
        const QList<QImage> source = blockAnimation(3);
        for (int frame = 0; frame < 3; ++frame) {
            QVERIFY(movie.first->jumpToNextFrame());
            QVERIFY(sameRgb(movie.first->currentImage(), source[frame]));
        }
    }

    void createRandomGradientImage()
    {
        QSet<QRgb> corners;
        for (int run = 0; run < 8; ++run) {
            const QImage image = ImageUtils::createRandomGradientImage(600, 400);
            QCOMPARE(image.size(), QSize(600, 400));
            QCOMPARE(image.format(), QImage::Format_RGB32);
            const QColor first = image.pixelColor(0, 0);
            const QColor last = image.pixelColor(599, 399);
            // Rounding to 8 bits moves hue, saturation and lightness by a step or two.
            QVERIFY2(hueOutside(first.hslHue(), 0, 179) <= 2, qPrintable(QString::number(first.hslHue())));
            QVERIFY2(hueOutside(last.hslHue(), 180, 359) <= 2, qPrintable(QString::number(last.hslHue())));
            for (const QColor& color : {first, last}) {
                QVERIFY2(color.hslSaturation() >= 250, qPrintable(QString::number(color.hslSaturation())));
                QVERIFY2(std::abs(color.lightness() - 128) <= 2, qPrintable(QString::number(color.lightness())));
            }
            corners.insert(first.rgb());
        }
        QVERIFY(corners.size() > 1);
        QVERIFY(ImageUtils::createRandomGradientImage(0, 10).isNull());
    }

    void imageToRgb565_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("red, high byte first") << solid({2, 2}, Qt::red) << QSize(2, 2)
                                              << QByteArray::fromHex("F800F800" "F800F800");
        QImage rgb(3, 1, QImage::Format_RGB32);
        rgb.setPixel(0, 0, qRgb(255, 0, 0));
        rgb.setPixel(1, 0, qRgb(0, 255, 0));
        rgb.setPixel(2, 0, qRgb(0, 0, 255));
        QTest::newRow("odd width, padded row") << rgb << QSize(3, 1) << QByteArray::fromHex("F800 07E0 001F 0000");
        QTest::newRow("scaled to the target")
            << solid({7, 9}, Qt::white) << QSize(2, 1) << QByteArray::fromHex("FFFF FFFF");
    }
    void imageToRgb565()
    {
        QFETCH(QImage, image);
        QFETCH(QSize, target);
        QFETCH(QByteArray, expected);
        QCOMPARE(ImageUtils::imageToRgb565(image, target).toHex(' '), expected.toHex(' '));
    }

    // Against a conversion written here: top 5, 6 and 5 bits of each channel.
    void imageToRgb565MatchesIndependentConversion()
    {
        QRandomGenerator random(11);
        QImage image(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        QByteArray expected;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const QRgb p = image.pixel(x, y);
                const quint16 word = quint16(((qRed(p) >> 3) << 11) | ((qGreen(p) >> 2) << 5) | (qBlue(p) >> 3));
                expected.append(char(word >> 8));
                expected.append(char(word & 0xFF));
            }
            expected.append(2, '\0');
        }
        QCOMPARE(ImageUtils::imageToRgb565(image, {5, 3}).toHex(' '), expected.toHex(' '));

        Log::LogCapture capture;
        QVERIFY(ImageUtils::imageToRgb565(QImage(), {5, 3}).isEmpty());
        QVERIFY(ImageUtils::imageToRgb565(image, {0, 3}).isEmpty());
        QCOMPARE(capture.count("No RGB565 pixels"), 2);
    }

    void loadLocalImage_data()
    {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("crop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("as it is") << QSize(0, 0) << QRect() << QSize(400, 400) << QPoint(399, 0) << qRgb(0, 255, 0);
        QTest::newRow("fit into 100x50") << QSize(100, 50) << QRect() << QSize(50, 50) << QPoint(10, 40)
                                         << qRgb(0, 0, 255);
        QTest::newRow("one dimension 0 does not scale") << QSize(100, 0) << QRect() << QSize(400, 400) << QPoint(0, 0)
                                                        << qRgb(255, 0, 0);
        QTest::newRow("crop") << QSize() << QRect(150, 150, 100, 100) << QSize(100, 100) << QPoint(99, 99)
                              << qRgb(255, 255, 0);
        QTest::newRow("crop beyond the picture is black") << QSize() << QRect(300, 300, 200, 200) << QSize(200, 200)
                                                           << QPoint(150, 150) << qRgb(0, 0, 0);
        QTest::newRow("crop, then fit") << QSize(100, 100) << QRect(0, 0, 400, 200) << QSize(100, 50) << QPoint(90, 10)
                                        << qRgb(0, 255, 0);
    }
    void loadLocalImage()
    {
        QFETCH(QSize, target);
        QFETCH(QRect, crop);
        QFETCH(QSize, size);
        QFETCH(QPoint, probe);
        QFETCH(QRgb, color);
        for (const QUrl& url : {QUrl::fromLocalFile(m_png), QUrl(m_png)}) {
            const std::optional<QImage> image = ImageUtils::loadLocalImage(url, target, crop);
            QVERIFY(image.has_value());
            QCOMPARE(image->size(), size);
            QVERIFY2(close(image->pixel(probe), color, 2), qPrintable(QString::number(image->pixel(probe), 16)));
        }
    }

    void loadLocalImageFailures()
    {
        Log::LogCapture capture;
        QVERIFY(!ImageUtils::loadLocalImage(QUrl::fromLocalFile(path("missing.png")), {}, {}).has_value());
        QVERIFY(!ImageUtils::loadLocalImage(QUrl::fromLocalFile(m_notAnImage), {}, {}).has_value());
        QVERIFY(!ImageUtils::loadLocalImage(QUrl("https://example.invalid/a.png"), {}, {}).has_value());
        QVERIFY(capture.contains(Log::Severity::Warning, "missing.png\" refused: Cannot open"));
        QVERIFY(capture.contains(Log::Severity::Warning, "notes.gif\" refused: The file is no BMP, GIF, JPEG, PNG or WebP"));
        QVERIFY(capture.contains(Log::Severity::Warning, "Not a local file: \"https://example.invalid/a.png\""));
    }

    void createBase64GifFromImage()
    {
        const QString text = ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_png), {120, 80}, QRect(), true);
        QVERIFY(text.startsWith("data:image/gif;base64,"));
        const QtGifFrames gif = QtGifFrames::decode(QByteArray::fromBase64(text.mid(22).toLatin1()));
        QCOMPARE(gif.frames.size(), 2);
        QCOMPARE(gif.delaysMs, (QList<int>{1000, 1000}));
        QCOMPARE(gif.loopCount, -1);
        for (const QImage& frame : gif.frames) {
            QCOMPARE(frame.size(), QSize(120, 80));
            QCOMPARE(frame.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
            QCOMPARE(frame.pixel(110, 70) & 0xFFFFFF, 0xFFFF00u);
        }
        QVERIFY(!ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_png), {120, 80}, QRect(), false)
                     .startsWith("data:"));
    }

    void createBase64GifFromImageCrops()
    {
        Log::LogCapture capture;
        // Only the part inside the picture counts.
        const QString text = ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_png), {50, 50},
                                                                  QRect(200, 300, 300, 300), false);
        QCOMPARE(capture.messages(), QStringList{"  !!!  Size: 200x100"});
        const QtGifFrames gif = QtGifFrames::decode(QByteArray::fromBase64(text.toLatin1()));
        QCOMPARE(gif.frames.size(), 2);
        QCOMPARE(gif.frames[0].size(), QSize(50, 50));
        QCOMPARE(gif.frames[0].pixel(25, 25) & 0xFFFFFF, 0xFFFF00u);

        // A crop beside the picture leaves it whole.
        capture.clear();
        ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_png), {50, 50}, QRect(500, 500, 10, 10), false);
        QVERIFY(capture.messages().isEmpty());
    }

    void createBase64GifFromImageFailures()
    {
        Log::LogCapture capture;
        QCOMPARE(ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_notAnImage), {50, 50}, QRect(), true),
                 QString());
        QCOMPARE(
            ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(path("missing.png")), {50, 50}, QRect(), true),
            QString());
        QCOMPARE(ImageUtils::createBase64GifFromImage(QUrl::fromLocalFile(m_png), {0, 0}, QRect(), true), QString());
        QCOMPARE(capture.count(" refused: "), 2);
        QCOMPARE(capture.count("No GIF for the target size 0x0"), 1);
    }

    // Never stored as the bytes picked: the frames are encoded again at the
    // target size, each with its delay.
    void loadGifAnimationReencodesWithoutCrop()
    {
        const QUrl url = QUrl::fromLocalFile(m_animation);
        const QString text = ImageUtils::loadGifAnimationAsBase64(url, {10, 10}, QRect(), true);
        QVERIFY(text.startsWith("data:image/gif;base64,"));
        QFile file(m_animation);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QByteArray::fromBase64(text.mid(22).toLatin1()) != file.readAll());
        const QtGifFrames gif = QtGifFrames::decode(QByteArray::fromBase64(text.mid(22).toLatin1()));
        const QList<QImage> source = blockAnimation(6);
        QCOMPARE(gif.frames.size(), source.size());
        for (int i = 0; i < source.size(); ++i) {
            QVERIFY(sameRgb(gif.frames[i], source[i].scaled(10, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            QCOMPARE(gif.delaysMs[i], 250);
        }
    }

    void loadGifAnimationReencodesCrop()
    {
        const QRect crop(16, 12, 32, 24);
        const QString text =
            ImageUtils::loadGifAnimationAsBase64(QUrl::fromLocalFile(m_animation), crop.size(), crop, false);
        const QtGifFrames gif = QtGifFrames::decode(QByteArray::fromBase64(text.toLatin1()));
        const QList<QImage> source = blockAnimation(6);
        QCOMPARE(gif.frames.size(), source.size());
        for (int i = 0; i < source.size(); ++i) {
            QVERIFY2(sameRgb(gif.frames[i], source[i].copy(crop)), qPrintable(QStringLiteral("frame %1").arg(i)));
            // The source plays at 250 ms a frame and so does the copy.
            QCOMPARE(gif.delaysMs[i], 250);
        }
        QCOMPARE(gif.loopCount, -1);

        const QString scaled =
            ImageUtils::loadGifAnimationAsBase64(QUrl::fromLocalFile(m_animation), {20, 10}, crop, false);
        const QtGifFrames small = QtGifFrames::decode(QByteArray::fromBase64(scaled.toLatin1()));
        QCOMPARE(small.frames.size(), source.size());
        QCOMPARE(small.frames[0].size(), QSize(20, 10));
    }

    void loadGifAnimationRefuses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("png") << m_png << QSize(10, 10) << QRect(0, 0, 5, 5);
        QTest::newRow("one-frame gif") << m_stillGif << QSize(10, 10) << QRect();
        QTest::newRow("not an image") << m_notAnImage << QSize(10, 10) << QRect();
        QTest::newRow("missing") << path("missing.gif") << QSize(10, 10) << QRect();
        QTest::newRow("missing, cropped") << path("missing.gif") << QSize(10, 10) << QRect(0, 0, 5, 5);
        QTest::newRow("crop without target size") << m_animation << QSize(0, 0) << QRect(0, 0, 5, 5);
    }
    void loadGifAnimationRefuses()
    {
        QFETCH(QString, file);
        QFETCH(QSize, target);
        QFETCH(QRect, crop);
        QCOMPARE(ImageUtils::loadGifAnimationAsBase64(QUrl::fromLocalFile(file), target, crop, true), QString());
    }

    // A few bytes can declare a picture of a gigabyte: every reader refuses it
    // from its header and frame descriptors, before a decoding process starts.
    // The reported file: a first frame of 384x0, then one on a 16000x16000 canvas.
    void oversizedPicturesAreRefusedUndecoded()
    {
        const QByteArray gif = QByteArray::fromHex("474946383961803e803e800000000000ffffff2c000000008001000000"
                                                   "02012c002c00001000803e803e0002012c003b");
        QCOMPARE(gif.size(), 48);
        const QUrl file = QUrl::fromLocalFile(writeFile("huge.gif", gif));
        const QString text = QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(gif.toBase64());

        Log::LogCapture capture;
        QVERIFY(!ImageUtils::loadLocalImage(file, {64, 64}, {}).has_value());
        QCOMPARE(ImageUtils::createBase64GifFromImage(file, {64, 64}, {}, true), QString());
        QCOMPARE(ImageUtils::loadGifAnimationAsBase64(file, {64, 64}, {}, true), QString());
        QCOMPARE(ImageUtils::loadGifAnimationAsBase64Async(file, {64, 64}, QRect(0, 0, 8, 8), true).result(), QString());
        QVERIFY(!ImageUtils::imageFromBase64(text, "gif", true).has_value());
        QVERIFY(!ImageUtils::movieFromBase64(text, true).first);
        // Once for the file as a picture, once as an animation, once for each reading of the text.
        QCOMPARE(capture.count("refused: The canvas of 16000x16000 pixels is longer than 8192 on a side"), 4);
    }

    // An animation of more frames than the limit is refused as a file, both as
    // an animation and as the still picture made of its first frame, at once;
    // stored as picture text, only the frames a display plays are decoded.
    void animationOfTooManyFramesIsRefusedAtOnce()
    {
        const QByteArray gif = declaredGif(24, 16, 20000);
        const QUrl file = QUrl::fromLocalFile(writeFile("long.gif", gif));
        Log::LogCapture capture;
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(ImageUtils::loadGifAnimationAsBase64(file, {240, 135}, {}, true), QString());
        QCOMPARE(ImageUtils::loadGifAnimationAsBase64(file, {240, 135}, QRect(0, 0, 100, 100), true), QString());
        QCOMPARE(ImageUtils::createBase64GifFromImage(file, {240, 135}, {}, true), QString());
        QVERIFY(!ImageUtils::loadLocalImage(file, {240, 135}, {}).has_value());
        // The file's one decoding, refused, answers all four.
        QCOMPARE(capture.count("refused: The animation has 20000 frames, more than 496"), 1);
        // Refused from the declarations, not after decoding (which took minutes):
        // the bound only catches that, with room for a loaded machine.
        QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));

        const ImageUtils::MovieWithBuffer stored =
            ImageUtils::movieFromBase64(ImageUtils::dataUrlPrefix("gif") + QString::fromLatin1(gif.toBase64()), true);
        QVERIFY(stored.first);
        QCOMPARE(stored.first->frameCount(), PictureLimits::kMaxFrames);
    }

    // Several at once on the picture threads, each giving what the synchronous form gives.
    void asynchronousFormsMatch()
    {
        const QUrl png = QUrl::fromLocalFile(m_png);
        const QUrl gif = QUrl::fromLocalFile(m_animation);
        const QRect crop(8, 8, 40, 30);
        const QString still = ImageUtils::createBase64GifFromImage(png, {60, 40}, crop, true);
        const QString animation = ImageUtils::loadGifAnimationAsBase64(gif, {30, 20}, crop, true);
        QVERIFY(!still.isEmpty() && !animation.isEmpty());

        QList<QFuture<QString>> stills;
        QList<QFuture<QString>> animations;
        for (int i = 0; i < 3; ++i) {
            stills.append(ImageUtils::createBase64GifFromImageAsync(png, {60, 40}, crop, true));
            animations.append(ImageUtils::loadGifAnimationAsBase64Async(gif, {30, 20}, crop, true));
        }
        for (QFuture<QString>& future : stills)
            QCOMPARE(future.result(), still);
        for (QFuture<QString>& future : animations)
            QCOMPARE(future.result(), animation);
        QCOMPARE(
            ImageUtils::createBase64GifFromImageAsync(QUrl::fromLocalFile(m_notAnImage), {60, 40}, crop, true).result(),
            QString());
    }
};

QTEST_MAIN(tst_ImageUtils)
#include "tst_ImageUtils.moc"
