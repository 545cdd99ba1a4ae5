// Pictures decoded in the limited child process: each accepted format comes
// back as pixels, an animation with its delays, a large picture at the working
// resolution; the child (forked by the starter, or started on its own) holds
// nothing of the parent open, not even its environment, is stopped at its
// memory, processor and wall-clock limits with whatever it started, and once
// limited can reach no file, process or socket of the user's; the parent
// checks what a child answers, whatever it answers, and refuses a child of
// another version. An import's pictures wait on a lane of their own.

#include "common/GifEncoder.h"
#include "kits/log/LogPipeline.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureIntake.h"
#include "kits/pictures/PictureWire.h"
#include "kits/process/ConfinedProcess.h"
#include "support/pictures/CraftedPictures.h"
#include "support/pictures/DecodingProcesses.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;
using PictureLimits::Scope;

namespace {

IsolatedDecoder::Outcome decodeBytes(const QByteArray& bytes, Scope scope = Scope::Picture,
                                     const IsolatedDecoder::Options& options = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return IsolatedDecoder::decode(buffer, scope, scope, options);
}

// The limits for the heaviest inputs, which decode within the program's own
// in the optimised build: a sanitizer build decodes some times slower, and on
// a busy machine its processor seconds count more still, so there they get
// four times the time. What these tests check is what crosses, not the limits.
IsolatedDecoder::Options heavyOptions()
{
    IsolatedDecoder::Options options;
    if (Confinement::underAddressSanitizer()) {
        options.deadline *= 4;
        options.cpuSeconds *= 4;
    }
    return options;
}

using DecodingProcesses::childrenOf;
using DecodingProcesses::starterOf;

// A small PNG whose text carries a line for the hostile decoder.
QByteArray attackPicture(const QByteArray& attack)
{
    QByteArray png = Crafted::picture(QSize(4, 4), "png");
    // After the signature (8) and the header chunk (25).
    png.insert(33, Crafted::pngChunk("tEXt", QByteArray("Comment\0", 8) + "ZELATTACK " + attack + "\n"));
    return png;
}

// A process that has ended and is gone, or waits only to be reaped.
bool processEnded(int pid)
{
    const QList<QByteArray> fields = DecodingProcesses::statFields(pid);
    return fields.isEmpty() || fields.first() == "Z";
}

QByteArray statusOf(int pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
}

QByteArray animation(int frames, std::chrono::milliseconds delay, const QSize& size = QSize(24, 16))
{
    QList<QImage> images;
    for (int i = 0; i < frames; ++i) {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 90 % 360, 255, 255));
        images.append(frame);
    }
    return encodeGif(images, delay, false);
}

} // namespace

class tst_IsolatedDecoder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_program;

    // A stand-in decoding process that runs the given Python after reading
    // its input; head is what a decoding process of this version sends first.
    void answerWith(const QByteArray& python, IsolatedDecoder::Starting starting = IsolatedDecoder::Starting::EachOnItsOwn,
                    const QByteArray& before = "sys.stdin.buffer.read()\n")
    {
        const QString path = m_dir.filePath(QStringLiteral("stand-in-%1").arg(qHash(python + before)));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/usr/bin/python3\nimport os, sys, struct, time\nout = sys.stdout.buffer\n"
                     "head = b'ZPIC' + struct.pack('<II', " + QByteArray::number(PictureWire::kVersion) + ", 0)\n"
                     + before + python + "\nout.flush()\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        IsolatedDecoder::setProgram(path, starting);
    }

    // A test's rows: a decoding process forked by the starter, and one started on its own.
    static void bothWaysOfStarting()
    {
        QTest::addColumn<int>("starting");
        QTest::newRow("forked") << int(IsolatedDecoder::Starting::ThroughStarter);
        QTest::newRow("started") << int(IsolatedDecoder::Starting::EachOnItsOwn);
    }

    void useHostileDecoder(IsolatedDecoder::Starting starting = IsolatedDecoder::Starting::ThroughStarter)
    {
        IsolatedDecoder::setProgram(QStringLiteral(ZEL_HOSTILE_PICTURE_DECODER_PATH), starting);
    }

private slots:
    void initTestCase() { m_program = IsolatedDecoder::program(); }
    void cleanup()
    {
        IsolatedDecoder::setProgram(m_program);
        IsolatedDecoder::setRefusedFilterNotice({});
        PictureIntake::setDecoderOptions({});
    }

    void acceptedFormatsComeBackAsPixels_data()
    {
        QTest::addColumn<QByteArray>("format");
        for (const char* format : {"png", "jpeg", "bmp", "webp"})
            QTest::newRow(format) << QByteArray(format);
    }

    void acceptedFormatsComeBackAsPixels()
    {
        QFETCH(QByteArray, format);
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(40, 30), format, Qt::blue));
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        QCOMPARE(outcome.picture->format, format);
        QCOMPARE(outcome.picture->size, QSize(40, 30));
        QCOMPARE(outcome.picture->frames.size(), 1);
        const QColor centre = outcome.picture->frames.first().image.pixelColor(20, 15);
        QVERIFY2(centre.blue() > 240 && centre.red() < 16 && centre.green() < 16, qPrintable(centre.name()));
    }

    // A picture its reader warns about (a JPEG with stray bytes before its
    // end) still decodes: the warning reaches for nothing the limited process
    // may not.
    void aPictureItsReaderWarnsAboutDecodes()
    {
        QByteArray jpeg = Crafted::picture(QSize(64, 64), "jpeg", Qt::blue);
        jpeg.insert(jpeg.size() - 2, "stray");
        const IsolatedDecoder::Outcome outcome = decodeBytes(jpeg);
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        QCOMPARE(outcome.picture->size, QSize(64, 64));
    }

    // A damaged picture is refused as one that cannot be decoded, with what
    // its reader said: the reader's messages reach nothing the limited
    // process may not (standard error is no descriptor it may write).
    void aDamagedPictureIsRefusedAsOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QImage noise(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(noise.save(&buffer, "PNG"));
        QVERIFY(png.size() > 400);
        QTest::newRow("PNG cut after 300 bytes") << png.left(300) << "libpng error: Read Error";
        QByteArray flipped = png;
        const int data = flipped.indexOf("IDAT") + 4 + 40;
        flipped[data] = char(flipped.at(data) ^ 0x10);
        QTest::newRow("PNG with a flipped byte in its data") << flipped << "libpng error: IDAT";
    }

    void aDamagedPictureIsRefusedAsOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        for (const auto starting : {IsolatedDecoder::Starting::ThroughStarter, IsolatedDecoder::Starting::EachOnItsOwn}) {
            IsolatedDecoder::setProgram(m_program, starting);
            const IsolatedDecoder::Outcome outcome = decodeBytes(bytes);
            QVERIFY(!outcome.picture);
            QVERIFY2(outcome.problem.startsWith(QLatin1String("Cannot decode the PNG picture")), qPrintable(outcome.problem));
            QVERIFY2(outcome.problem.contains(reason), qPrintable(outcome.problem));
        }
    }

    // Every frame with its delay for an animation; the first alone for a still picture.
    void animationFramesAndDelays()
    {
        const QByteArray gif = animation(4, 70ms);
        const IsolatedDecoder::Outcome all = decodeBytes(gif, Scope::Animation);
        QVERIFY2(all.picture, qPrintable(all.problem));
        QVERIFY(all.picture->isAnimation());
        QCOMPARE(all.picture->frames.size(), 4);
        for (const DecodedFrame& frame : all.picture->frames) {
            QCOMPARE(frame.image.size(), QSize(24, 16));
            QCOMPARE(frame.delayMs, 70);
        }
        QCOMPARE(all.picture->frames.at(2).image.pixelColor(5, 5).hue() / 10, 18);

        const IsolatedDecoder::Outcome first = decodeBytes(gif, Scope::Picture);
        QVERIFY(first.picture);
        QCOMPARE(first.picture->frames.size(), 1);
        QVERIFY(!first.picture->isAnimation());

        // Frames of the largest display's size: the decoding thread's memory
        // is given back to the system as it goes, and nothing in that asks
        // for more than the limited process may.
        const IsolatedDecoder::Outcome boot = decodeBytes(animation(40, 40ms, PictureLimits::kLargestDisplay), Scope::Animation);
        QVERIFY2(boot.picture, qPrintable(boot.problem));
        QCOMPARE(boot.picture->frames.size(), 40);
    }

    // A picture larger than the working resolution comes scaled down, its own
    // size kept; rectangles in its pixels map onto the frame.
    void largePictureHeldAtWorkingResolution()
    {
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(6000, 1000), "png", Qt::green));
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        const QImage& frame = outcome.picture->frames.first().image;
        QCOMPARE(outcome.picture->size, QSize(6000, 1000));
        QVERIFY(qint64(frame.width()) * frame.height() <= IsolatedDecoder::kStillWorkingPixels);
        QCOMPARE(frame.size(), QSize(3000, 500));
        QCOMPARE(frame.pixelColor(2999, 499), QColor(Qt::green));
        QCOMPARE(outcome.picture->toFrames(QRect(1000, 200, 600, 400)), QRect(500, 100, 300, 200));
    }

    // A JPEG comes row by row as libjpeg decodes it, reduced in its decoding
    // by a half, a quarter or an eighth and by averaging the rest: the rows
    // of a picture at its own size are Qt's reader's to the pixel, even
    // where its input is large; a reduced one keeps its colour, a grey one
    // comes grey, each at the working resolution.
    void jpegRowsAsTheyAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QColor>("colour"); // of every pixel, or invalid: Qt's reader's pixels
        QImage noise(1600, 1200, QImage::Format_RGB32);
        quint32 seed = 1;
        for (int y = 0; y < noise.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                row[x] = (seed = seed * 1664525 + 1013904223) | 0xFF000000;
        }
        const QByteArray noisy = Crafted::encoded(noise, "jpeg", 95);
        QVERIFY(noisy.size() > 2 * 1024 * 1024);
        QTest::newRow("noise, 2 MB at its own size") << noisy << QSize(1600, 1200) << QColor();
        QTest::newRow("a half, by libjpeg") << Crafted::picture(QSize(4000, 3000), "jpeg", QColor(40, 120, 200))
                                            << QSize(2000, 1500) << QColor(40, 120, 200);
        QTest::newRow("a third, averaged") << Crafted::picture(QSize(7000, 2500), "jpeg", QColor(200, 60, 30))
                                           << QSize(2334, 834) << QColor(200, 60, 30);
        QImage grey(640, 480, QImage::Format_Grayscale8);
        grey.fill(QColor(128, 128, 128));
        QTest::newRow("grey") << Crafted::encoded(grey, "jpeg") << QSize(640, 480) << QColor(128, 128, 128);
    }

    void jpegRowsAsTheyAreDecoded()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QSize, frame);
        QFETCH(QColor, colour);
        const IsolatedDecoder::Outcome outcome = decodeBytes(jpeg, Scope::Picture, heavyOptions());
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        const QImage& image = outcome.picture->frames.first().image;
        QCOMPARE(image.size(), frame);
        if (!colour.isValid()) {
            QVERIFY(image == QImage::fromData(jpeg, "jpeg").convertToFormat(QImage::Format_ARGB32_Premultiplied));
            return;
        }
        for (const QPoint at : {QPoint(0, 0), QPoint(frame.width() / 2, frame.height() / 3),
                                QPoint(frame.width() - 1, frame.height() - 1)}) {
            const QColor found = image.pixelColor(at);
            QVERIFY2(qAbs(found.red() - colour.red()) <= 2 && qAbs(found.green() - colour.green()) <= 2
                         && qAbs(found.blue() - colour.blue()) <= 2 && found.alpha() == 255,
                     qPrintable(found.name(QColor::HexArgb)));
        }
    }

    // A large picture is never whole in the decoding process: its rows go
    // out as they are decoded, so a 2000 x 1500 frame (12 MB) comes from a
    // process allowed a few megabytes beyond what it has mapped.
    void aLargePictureIsNeverWholeInTheProcess_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const char* format : {"jpeg", "png"})
            QTest::newRow(format) << Crafted::picture(QSize(4000, 3000), format, QColor(90, 30, 160));
    }

    void aLargePictureIsNeverWholeInTheProcess()
    {
        QFETCH(QByteArray, bytes);
        if (Confinement::underAddressSanitizer())
            QSKIP("A sanitizer build holds its own memory beside the process's: it is limited by its resident size");
        QVERIFY(bytes.size() < 1024 * 1024);
        IsolatedDecoder::Options options;
        options.memoryBytes = 8 * 1024 * 1024;
        const IsolatedDecoder::Outcome outcome = decodeBytes(bytes, Scope::Picture, options);
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        const QImage& frame = outcome.picture->frames.first().image;
        QCOMPARE(frame.size(), QSize(2000, 1500));
        const QColor corner = frame.pixelColor(1999, 1499);
        QVERIFY2(qAbs(corner.red() - 90) <= 2 && qAbs(corner.green() - 30) <= 2 && qAbs(corner.blue() - 160) <= 2,
                 qPrintable(corner.name()));
    }

    // A few bytes that declare the most pixels are decoded at the working
    // resolution without the picture ever being held at its own size, or at
    // 16 bits a sample: within a memory allowance far below what it takes
    // there (a 16-bit PNG of the most pixels, a gigabyte; 265 MB at 8 bits).
    void smallFilesDecodeWithinABound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("memoryMiB");
        QTest::addColumn<QSize>("frame");
        const QSize working(2048, 2025); // a quarter each way
        QTest::newRow("8-bit grey PNG") << Crafted::pngOfZeros(8192, 8100, 8, 0) << qint64(128) << working;
        QTest::newRow("1-bit palette PNG") << Crafted::pngOfZeros(8192, 8100, 1, 3) << qint64(128) << working;
        QTest::newRow("16-bit RGBA PNG") << Crafted::pngOfZeros(8192, 8100, 16, 6) << qint64(128) << working;
        // Its passes fill the rows in turn: held whole, at 8 bits a sample.
        QTest::newRow("16-bit RGBA PNG, interlaced") << Crafted::pngOfZeros(8192, 8100, 16, 6, true)
                                                     << IsolatedDecoder::kMemoryBytes / (1024 * 1024) << working;
    }

    void smallFilesDecodeWithinABound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, memoryMiB);
        QFETCH(QSize, frame);
        QVERIFY(bytes.size() < 600 * 1024);
        IsolatedDecoder::Options options = heavyOptions();
        options.memoryBytes = memoryMiB * 1024 * 1024;
        const IsolatedDecoder::Outcome outcome = decodeBytes(bytes, Scope::Picture, options);
        QVERIFY2(outcome.picture, qPrintable(outcome.problem));
        QCOMPARE(outcome.picture->size, QSize(8192, 8100));
        QCOMPARE(outcome.picture->frames.size(), 1);
        QCOMPARE(outcome.picture->frames.first().image.size(), frame);
    }

    // Pictures whose few bytes ask for seconds of decoding and hundreds of
    // megabytes: each costs the decoding process what the picture is for
    // (its processor time counted by the starter that reaps it), or is
    // refused before a process starts, with the reason the user is told.
    void costlyPicturesCostWhatTheyAreFor_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("scope");
        QTest::addColumn<qint64>("memoryMiB");
        QTest::addColumn<int>("frames"); // 0: refused
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("cpuMs"); // at most, the decoding process's whole life (its start and end some tens)
        const int picture = int(Scope::Picture);
        const int animation = int(Scope::Animation);
        // As much image data as the measuring allows, its codes standing for
        // some 3,800 pixels each: 98 KB, 390 KB and 1.56 MB.
        for (const QSize size : {QSize(240, 135), QSize(480, 270), QSize(960, 540)}) {
            const qint64 data = qint64(size.width()) * size.height() * PictureLimits::kMaxGifDataPerPixel + PictureLimits::kGifDataSlack;
            QTest::addRow("%dx%d, codes of thousands of pixels", size.width(), size.height())
                << Crafted::gifScreen(size.width(), size.height()) + Crafted::gifLongCodesFrame(size.width(), size.height(), data) + ';'
                << picture << qint64(64) << 1 << size << QString() << 400;
        }
        // 16 MB: as many bytes as an animation may have.
        QTest::newRow("496 frames of such codes")
            << Crafted::gifScreen(240, 135) + Crafted::gifLongCodesFrame(240, 135, 32000).repeated(496) + ';' << animation
            << qint64(64) << 496 << QSize(240, 135) << QString() << 400;
        // An animation crosses to the program with each frame at its share of
        // the working resolution, never at the canvas's own size: tiny frames
        // on a large canvas each come as the whole canvas. 12,935 bytes, 257
        // million pixels decoded: at a display's size each.
        QTest::newRow("496 tiny frames on 960x540")
            << Crafted::gifScreen(960, 540) + Crafted::gifFrame(1, 1).repeated(496) + '\x3B' << animation << qint64(64)
            << 496 << QSize(240, 135) << QString() << 400;
        // 117 bytes, 199 million pixels: the canvas is held at its own size,
        // but only what the frames paint of it costs memory; each frame comes
        // as a third of twice the still picture's pixels.
        QTest::newRow("3 tiny frames on 8192x8100")
            << Crafted::gifScreen(8192, 8100) + Crafted::gifFrame(1, 1).repeated(3) + '\x3B' << animation << qint64(384) << 3
            << QSize(1639, 1620) << QString() << 400;
        // A lossless WebP is decoded whole, each pixel through every transform:
        // as many pixels as a 4K screenshot, and no more.
        QTest::newRow("lossless WebP of 4096x2048") << Crafted::webpLosslessTransformed(4096, 2048) << picture
                                                    << qint64(128) << 1 << QSize(2048, 1024) << QString() << 2000;
        QTest::newRow("lossless WebP of 8192x8100")
            << Crafted::webpLosslessTransformed(8192, 8100) << picture << qint64(160) << 0 << QSize()
            << "The lossless WebP picture of 8192x8100 pixels is decoded at its own size: more than 8388608 pixels" << 0;
        QTest::newRow("run-length coded BMP of 8192x8100")
            << Crafted::bmpRunLengthEnded(8192, 8100) << picture << qint64(160) << 0 << QSize()
            << "The run-length coded BMP picture of 8192x8100 pixels is decoded at its own size: more than 8388608 pixels"
            << 0;
    }

    void costlyPicturesCostWhatTheyAreFor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, scope);
        QFETCH(qint64, memoryMiB);
        QFETCH(int, frames);
        QFETCH(QSize, frame);
        QFETCH(QString, refusal);
        QFETCH(int, cpuMs);
        QVERIFY(bytes.size() <= PictureLimits::kMaxAnimationBytes);
        // A picture of no cost first: the starter runs, and this picture's process is the next it reaps.
        QVERIFY(decodeBytes(Crafted::picture(QSize(1, 1), "png")).picture);
        const int starter = starterOf(int(::getpid()));
        QVERIFY(starter > 0);
        const qint64 before = DecodingProcesses::cpuNs(starter, DecodingProcesses::Time::Reaped);
        IsolatedDecoder::Options options;
        options.memoryBytes = memoryMiB * 1024 * 1024;
        const IsolatedDecoder::Outcome outcome = decodeBytes(bytes, Scope(scope), options);
        const qint64 spentMs = (DecodingProcesses::cpuNs(starter, DecodingProcesses::Time::Reaped) - before) / 1000000;
        if (frames == 0) {
            QVERIFY(!outcome.picture);
            QCOMPARE(outcome.problem, refusal);
        } else {
            QVERIFY2(outcome.picture, qPrintable(outcome.problem));
            QCOMPARE(outcome.picture->frames.size(), frames);
            for (const DecodedFrame& decoded : outcome.picture->frames)
                QCOMPARE(decoded.image.size(), frame);
            QVERIFY(qint64(frame.width()) * frame.height() <= PictureLimits::workingPixels(frames));
        }
        // A sanitizer build decodes some times slower; the system counts in hundredths.
        const qint64 boundMs = (Confinement::underAddressSanitizer() ? 4 : 1) * cpuMs + 10;
        QVERIFY2(spentMs <= boundMs, qPrintable(QStringLiteral("%1 ms of processor time").arg(spentMs)));
    }

    // Refused before a process starts: only the five formats, by their content.
    void otherContentRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = Crafted::picture(QSize(16, 16), "png");
        QTest::newRow("icon holding a PNG") << Crafted::iconHoldingPng(png);
        QTest::newRow("SVG") << Crafted::svgWithPng(png);
        QTest::newRow("compressed SVG") << Crafted::gzip(Crafted::svgWithPng(png));
        QTest::newRow("text") << QByteArray("These are notes.");
        QTest::newRow("nothing") << QByteArray();
    }

    void otherContentRefused()
    {
        QFETCH(QByteArray, bytes);
        const IsolatedDecoder::Outcome outcome = decodeBytes(bytes);
        QVERIFY(!outcome.picture);
        QVERIFY2(outcome.problem.contains(QLatin1String("no BMP, GIF, JPEG, PNG or WebP")), qPrintable(outcome.problem));
    }

    // Only standard input and output: no descriptor of the parent, no standard error.
    void childHoldsNothingOfTheParent()
    {
        const int leaked = ::open("/dev/null", O_RDONLY); // no close-on-exec
        QVERIFY(leaked > 2);
        // The interpreter holds its script open while it runs: that one is its own.
        const QByteArray probe = "def open_elsewhere(fd):\n    try:\n"
                                 "        return os.readlink('/proc/self/fd/%d' % fd) != os.path.realpath(sys.argv[0])\n"
                                 "    except OSError:\n        return False\n"
                                 "fds = ' '.join(str(fd) for fd in range(1024) if open_elsewhere(fd)).encode()\n"
                                 "out.write(head + b'R' + struct.pack('<I', len(fds)) + fds)\n";
        answerWith(probe);
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png"));
        ::close(leaked);
        QCOMPARE(outcome.problem, QStringLiteral("0 1"));
    }

    // The starter forks each decoding process: one holding only its channel,
    // limited and filtered as one started on its own; a starter that has gone
    // is replaced.
    void forkedByTheStarter()
    {
        useHostileDecoder();
        QVERIFY(decodeBytes(Crafted::picture(QSize(4, 4), "png")).picture);
        const int starter = starterOf(int(::getpid()));
        QVERIFY(starter > 0);

        IsolatedDecoder::Outcome slow;
        std::thread decoding([&slow] {
            IsolatedDecoder::Options options;
            options.deadline = 4s;
            slow = decodeBytes(attackPicture("spin"), Scope::Picture, options);
        });
        QList<int> forked;
        QVERIFY(QTest::qWaitFor([&] { return !(forked = childrenOf(starter)).isEmpty(); }, 4000));
        // Once it has limited itself, as it decodes: the address space is the
        // last limit (not set under AddressSanitizer, where processor time is).
        const QString process = QStringLiteral("/proc/%1/").arg(forked.first());
        QByteArray limitsText;
        const QRegularExpression cpuLimit(QStringLiteral("Max cpu time +8 +9 +seconds"));
        const QRegularExpression spaceLimit(QStringLiteral("Max address space +\\d+ +\\d+ +bytes"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                QFile limits(process + QStringLiteral("limits"));
                limitsText = limits.open(QIODevice::ReadOnly) ? limits.readAll() : QByteArray();
                return cpuLimit.match(QString::fromLatin1(limitsText)).hasMatch()
                       && (Confinement::underAddressSanitizer()
                           || spaceLimit.match(QString::fromLatin1(limitsText)).hasMatch());
            },
            3000));
        QStringList held = QDir(process + QStringLiteral("fd")).entryList(QDir::Files | QDir::System);
        held.sort();
        QByteArray status;
        QVERIFY(QTest::qWaitFor([&] { return (status = statusOf(forked.first())).contains("Seccomp:\t2"); }, 3000));
        QByteArrayList threads;
        const QString tasks = process + QStringLiteral("task");
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile taskStatus(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
            threads.append(taskStatus.open(QIODevice::ReadOnly) ? taskStatus.readAll() : QByteArray());
        }
        decoding.join();
        QCOMPARE(held, QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QVERIFY2(status.contains("NoNewPrivs:\t1"), status.constData());
        // Whoever runs the program, root included: no capability left to any thread.
        QVERIFY(threads.size() >= 2); // its first thread and the decoding one, at least
        for (const QByteArray& thread : threads) {
            for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
                QVERIFY2(thread.contains(QByteArray(set) + ":\t0000000000000000"), thread.constData());
        }
        QVERIFY2(slow.problem.contains(QLatin1String("did not finish within 4000 ms")), qPrintable(slow.problem));
        QCOMPARE(starterOf(int(::getpid())), starter);

        ::kill(starter, SIGKILL);
        QVERIFY2(decodeBytes(Crafted::picture(QSize(4, 4), "png")).picture, "a new starter decodes");
        QVERIFY(starterOf(int(::getpid())) > 0);
        QVERIFY(starterOf(int(::getpid())) != starter);
    }

    // A picture file dialog that opens starts the starter again where it
    // ended after being idle: the picture the user picks finds it ready.
    void anExpectedPictureFindsTheStarterReady()
    {
        IsolatedDecoder::endStarter();
        QTRY_COMPARE_WITH_TIMEOUT(starterOf(int(::getpid())), -1, 5000);
        PictureIntake::expectPicture();
        QTRY_VERIFY_WITH_TIMEOUT(starterOf(int(::getpid())) > 0, 10000);
        QVERIFY(decodeBytes(Crafted::picture(QSize(4, 4), "png")).picture);
    }

    // The parent holds every answer to the limits again.
    void parentChecksTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("python");
        QTest::addColumn<QString>("problem");
        const QByteArray picture = "out.write(head + b'P' + struct.pack('<I', 3) + b'png' + struct.pack('<III', %1))\n";
        QTest::newRow("no answer") << QByteArray("") << "ended before its answer was complete";
        QTest::newRow("other magic") << QByteArray("out.write(b'GIF89a')") << "did not answer as one";
        QTest::newRow("frame beyond the side limit")
            << QByteArray(picture).replace("%1", "9000, 1, 1")
                   + "out.write(b'F' + struct.pack('<IIII', 9000, 1, 0, 0))\n"
            << "sent a frame of 9000x1 pixels";
        // What crosses to the program is bounded too: no frame beyond its
        // share of the working resolution (one broken into, filling the
        // program's memory).
        QTest::newRow("still frame beyond its share")
            << QByteArray(picture).replace("%1", "2049, 2048, 1") + "out.write(b'F' + struct.pack('<III', 2049, 2048, 0))\n"
            << "sent a frame of 2049x2048 pixels, more than its 4194304";
        QTest::newRow("more frames than announced")
            << QByteArray(picture).replace("%1", "1, 1, 1")
                   + "for i in range(2):\n    out.write(b'F' + struct.pack('<III', 1, 1, 0) + b'\\0\\0\\0\\0')\n"
            << "sent more than it announced";
        QTest::newRow("too many frames announced") << QByteArray(picture).replace("%1", "1, 1, 100000")
                                                   << "announced 100000 frames";
        QTest::newRow("a long refusal") << QByteArray("out.write(head + b'R' + struct.pack('<I', 1 << 30))")
                                        << "refused the picture";
        QTest::newRow("a long account of its limits")
            << QByteArray("out.write(head[:8] + struct.pack('<I', 1 << 30))") << "did not say how it is limited";
        QTest::newRow("more after the end")
            << QByteArray(picture).replace("%1", "1, 1, 1")
                   + "out.write(b'F' + struct.pack('<III', 1, 1, 0) + b'\\0\\0\\0\\0' + b'EE')\n"
            << "sent more than its answer";
        QTest::newRow("a crash after the answer")
            << QByteArray(picture).replace("%1", "1, 1, 1")
                   + "out.write(b'F' + struct.pack('<III', 1, 1, 0) + b'\\0\\0\\0\\0' + b'E')\nout.flush()\n"
                     "os.kill(os.getpid(), 11)\n"
            << "crashed, signal 11";
    }

    void parentChecksTheAnswer()
    {
        QFETCH(QByteArray, python);
        QFETCH(QString, problem);
        answerWith(python);
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png"));
        QVERIFY(!outcome.picture);
        QVERIFY2(outcome.problem.contains(problem), qPrintable(outcome.problem));
    }

    // The child stopped at each of its limits, the refusal back within the deadline.
    void stoppedAtItsLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<int>("cpuSeconds");
        QTest::addColumn<qint64>("memoryBytes");
        QTest::addColumn<QString>("problem");
        const QByteArray slow = attackPicture("spin");
        QTest::newRow("wall clock") << slow << 1000 << 60 << IsolatedDecoder::kMemoryBytes << "did not finish within 1000 ms";
        QTest::newRow("processor time") << slow << 30000 << 1 << IsolatedDecoder::kMemoryBytes << "processor time";
        // 64 megapixels need 256 MB as pixels alone: the decoder gets no memory
        // for them (a GIF's canvas is held at its own size, unlike a JPEG or
        // PNG that is read at less than its size).
        QTest::newRow("memory") << Crafted::gifScreen(8000, 8000) + Crafted::gifFrame(8000, 8000) + ';' << 30000 << 60
                                << qint64(64 << 20) << "Cannot decode the GIF picture";
    }

    void stoppedAtItsLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, deadlineMs);
        QFETCH(int, cpuSeconds);
        QFETCH(qint64, memoryBytes);
        QFETCH(QString, problem);
        useHostileDecoder();
        IsolatedDecoder::Options options;
        options.deadline = std::chrono::milliseconds(deadlineMs);
        options.cpuSeconds = cpuSeconds;
        options.memoryBytes = memoryBytes;
        QElapsedTimer timer;
        timer.start();
        const IsolatedDecoder::Outcome outcome = decodeBytes(bytes, Scope::Picture, options);
        QVERIFY(!outcome.picture);
        QVERIFY2(outcome.problem.contains(problem), qPrintable(outcome.problem));
        QVERIFY2(timer.elapsed() < deadlineMs + 2000, qPrintable(QString::number(timer.elapsed())));
    }

    // What a decoder broken into by a crafted picture would do next, once the
    // process has limited itself: every call is stopped, the process with it,
    // and the test's file, folder and socket are as they were.
    void aBrokenIntoDecoderReachesNothing_data()
    {
        QTest::addColumn<int>("starting");
        QTest::addColumn<QByteArray>("attack");
        const QByteArray file = m_dir.filePath(QStringLiteral("notes.txt")).toUtf8();
        QList<QByteArray> attacks = {"open " + file,
                                      "truncate " + file,
                                      "unlink " + file,
                                      "mkdir " + m_dir.filePath(QStringLiteral("made")).toUtf8(),
                                      "fork",
                                      "connect " + m_dir.filePath(QStringLiteral("socket")).toUtf8(),
                                      "signal " + QByteArray::number(::getpid()),
                                      "exec"};
        attacks.append("signal-thread " + QByteArray::number(::getpid()));
        // A sanitizer build advises on its memory as it likes.
        if (!Confinement::underAddressSanitizer())
            attacks.append("madvise");
        for (const auto& [starting, name] : {std::pair(IsolatedDecoder::Starting::ThroughStarter, "forked"),
                                             std::pair(IsolatedDecoder::Starting::EachOnItsOwn, "started")}) {
            for (const QByteArray& attack : attacks) {
                QTest::addRow("%s, %s", name, attack.split(' ').first().constData()) << int(starting) << attack;
            }
        }
    }

    void aBrokenIntoDecoderReachesNothing()
    {
        QFETCH(int, starting);
        QFETCH(QByteArray, attack);
        QFile file(m_dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own words");
        file.close();
        QLocalServer server;
        QLocalServer::removeServer(m_dir.filePath(QStringLiteral("socket")));
        QVERIFY(server.listen(m_dir.filePath(QStringLiteral("socket"))));
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        useHostileDecoder(IsolatedDecoder::Starting(starting));

        const IsolatedDecoder::Outcome outcome = decodeBytes(attackPicture(attack));
        QVERIFY(!outcome.picture);
        QVERIFY2(outcome.problem.contains(QLatin1String("made a system call it may not make, and was stopped")),
                 qPrintable(outcome.problem));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own words"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        QVERIFY(!server.waitForNewConnection(0));
    }

    // What the filter leaves a decoding process: a signal to a thread of its
    // own (the C library's raise(), the sanitizer build's watch of its size),
    // whichever way it was started; its starter made the filter before it
    // knew the process's id.
    void aDecoderMaySignalItself_data() { bothWaysOfStarting(); }

    void aDecoderMaySignalItself()
    {
        QFETCH(int, starting);
        useHostileDecoder(IsolatedDecoder::Starting(starting));
        const IsolatedDecoder::Outcome outcome = decodeBytes(attackPicture("signal-thread"));
        QCOMPARE(outcome.problem, QStringLiteral("signal-thread done"));
    }

    // Nothing of the program's environment reaches the decoding process: only
    // where the readers' code lies, the C library's memory and binding
    // settings and the sanitizers' settings, where set.
    void aDecoderHoldsNoEnvironment_data() { bothWaysOfStarting(); }

    void aDecoderHoldsNoEnvironment()
    {
        QFETCH(int, starting);
        qputenv("ZEL_TEST_SECRET", "agent socket");
        useHostileDecoder(IsolatedDecoder::Starting(starting));
        const IsolatedDecoder::Outcome outcome = decodeBytes(attackPicture("environment"));
        qunsetenv("ZEL_TEST_SECRET");
        QVERIFY2(outcome.problem.startsWith(QLatin1String("environment:")), qPrintable(outcome.problem));
        const QStringList allowed{"LD_LIBRARY_PATH", "QT_PLUGIN_PATH", "GLIBC_TUNABLES", "LD_BIND_NOW", "ASAN_OPTIONS",
                                  "UBSAN_OPTIONS"};
        for (const QString& entry : outcome.problem.mid(12).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(allowed.contains(entry.section(QLatin1Char('='), 0, 0)), qPrintable(entry));
    }

    // The deadline ends what the decoding process started too.
    void theDeadlineEndsTheWholeGroup()
    {
        const QString grandchild = m_dir.filePath(QStringLiteral("grandchild"));
        answerWith("pid = os.fork()\n"
                   "if pid == 0:\n    time.sleep(60)\n    os._exit(0)\n"
                   "open('" + grandchild.toUtf8() + "', 'w').write(str(pid))\n"
                   "time.sleep(60)\n");
        // Long enough for the interpreter to start and fork on a loaded machine.
        IsolatedDecoder::Options options;
        options.deadline = 4s;
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png"), Scope::Picture, options);
        QVERIFY2(outcome.problem.contains(QLatin1String("did not finish within 4000 ms")), qPrintable(outcome.problem));
        QFile pidFile(grandchild);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const int pid = pidFile.readAll().toInt();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(processEnded(pid), 5000);
    }

    // A decoding process or starter of another build is refused, with the
    // versions in the log, whichever way it was started.
    void anotherVersionIsRefused_data()
    {
        QTest::addColumn<int>("starting");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("logged");
        QTest::newRow("started on its own") << int(IsolatedDecoder::Starting::EachOnItsOwn)
                                            << QByteArray("sys.stdin.buffer.read()\n") << QString();
        QTest::newRow("a starter")
            << int(IsolatedDecoder::Starting::ThroughStarter)
            << QByteArray("if sys.argv[2] == 'starter':\n"
                          "    out.write(b'ZSTR' + struct.pack('=I', 99))\n    out.flush()\n"
                          "    sys.stdin.buffer.read()\n    sys.exit(0)\n"
                          "sys.stdin.buffer.read()\n")
            << QStringLiteral("speaks version 99 of the exchange, this program version %1: it is not used")
                   .arg(PictureWire::kVersion);
    }

    void anotherVersionIsRefused()
    {
        QFETCH(int, starting);
        QFETCH(QByteArray, before);
        QFETCH(QString, logged);
        answerWith("out.write(b'ZPIC' + struct.pack('<II', 99, 0) + b'R' + struct.pack('<I', 2) + b'no')",
                   IsolatedDecoder::Starting(starting), before);
        Log::LogCapture capture;
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png"));
        QVERIFY(!outcome.picture);
        QVERIFY2(outcome.problem.contains(QStringLiteral("speaks version 99 of the exchange, this program version %1")
                                              .arg(PictureWire::kVersion)),
                 qPrintable(outcome.problem));
        if (!logged.isEmpty())
            QVERIFY2(capture.contains(Log::Severity::Error, logged), qPrintable(capture.messages().join('\n')));
    }

    // Where the system refuses the filter nothing from outside is decoded:
    // the log keeps the system's own reason, and the user is told once. A
    // process that says it is unfiltered and answers all the same is refused.
    void anUnfilteredDecoderDecodesNothing_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("a system without filters") << QStringLiteral("seccomp: Function not implemented");
        QTest::newRow("a process answering all the same") << QStringLiteral("seccomp_load: Invalid argument");
    }

    void anUnfilteredDecoderDecodesNothing()
    {
        QFETCH(QString, why);
        if (why.startsWith(QLatin1String("seccomp:"))) {
            IsolatedDecoder::setProgram(QStringLiteral(ZEL_UNFILTERED_PICTURE_DECODER_PATH),
                                        IsolatedDecoder::Starting::EachOnItsOwn);
        } else {
            answerWith("why = b'" + why.toUtf8() + "'\n"
                       "out.write(b'ZPIC' + struct.pack('<II', " + QByteArray::number(PictureWire::kVersion)
                       + ", len(why)) + why + b'P' + struct.pack('<I', 3) + b'png' + struct.pack('<III', 1, 1, 1)"
                         " + b'F' + struct.pack('<III', 1, 1, 0) + b'\\0\\0\\0\\0' + b'E')\n");
        }
        QStringList told;
        IsolatedDecoder::setRefusedFilterNotice([&told](const QString& text) { told.append(text); });
        Log::LogCapture capture;
        for (const Qt::GlobalColor color : {Qt::red, Qt::blue}) {
            const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png", color));
            QVERIFY(!outcome.picture);
            QVERIFY2(outcome.problem.contains(QStringLiteral("not decoded: the system refuses the decoding process's "
                                                             "system-call filter (%1)")
                                                  .arg(why)),
                     qPrintable(outcome.problem));
        }
        const QString logged = QStringLiteral("The system refuses the decoding process's system-call filter (%1)").arg(why);
        QCOMPARE(capture.count(logged), 1);
        QVERIFY(capture.contains(Log::Severity::Error, logged));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("cannot be opened on this system")) && told.first().contains(why),
                 qPrintable(told.first()));
    }

    // An import's pictures wait on a lane of their own, one at a time: a
    // picture the user picks meanwhile is decoded at once.
    void importedPicturesLeaveTheUsersPictureFree()
    {
        QSemaphore gate;
        // Opened on every way out: the lane's thread must not wait for ever.
        const QSemaphoreReleaser opened(gate, 4);
        std::atomic<int> running{0};
        std::atomic<int> mostAtOnce{0};
        QList<QFuture<int>> imported;
        for (int i = 0; i < 4; ++i) {
            imported.append(PictureIntake::runImported([&gate, &running, &mostAtOnce, i] {
                mostAtOnce = qMax(mostAtOnce.load(), ++running);
                gate.acquire();
                --running;
                return i;
            }));
        }
        const QString picked = m_dir.filePath(QStringLiteral("picked.png"));
        QFile file(picked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Crafted::picture(QSize(64, 64), "png", Qt::darkGreen));
        file.close();
        QFuture<PictureIntake::Outcome> pick = PictureIntake::fileAsync(picked, Scope::Picture, true);
        QVERIFY(QTest::qWaitFor([&] { return pick.isFinished(); }, 20000));
        QVERIFY2(pick.result().picture, qPrintable(pick.result().problem));
        QVERIFY(!imported.first().isFinished());

        QTRY_COMPARE(running.load(), 1);
        gate.release(4);
        for (int i = 0; i < imported.size(); ++i) {
            QVERIFY(QTest::qWaitFor([&] { return imported.at(i).isFinished(); }, 20000));
            QCOMPARE(imported.at(i).result(), i);
        }
        QCOMPARE(mostAtOnce.load(), 1);
    }

    // An import's pictures share one budget of decoding time: each gets what
    // is left of it (never the whole deadline on top of what was spent), and
    // once it is spent the rest are refused unread, with one Warning.
    void anImportsPicturesShareTheirDecodingTime()
    {
        IsolatedDecoder::Options options;
        options.deadline = 6s;
        PictureIntake::setDecoderOptions(options);
        useHostileDecoder();
        Log::LogCapture capture;
        PictureIntake::Import import(1500ms);
        QVERIFY(import.bytes(Crafted::picture(QSize(8, 8), "png", Qt::darkRed), Scope::Picture).picture);
        QElapsedTimer timer;
        timer.start();
        const PictureIntake::Outcome slow = import.bytes(attackPicture("spin"), Scope::Picture);
        QVERIFY(!slow.picture);
        QVERIFY2(slow.problem.contains(QRegularExpression(QStringLiteral("did not finish within (\\d{1,3}|1[0-4]\\d\\d) ms"))),
                 qPrintable(slow.problem));
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        for (const Qt::GlobalColor color : {Qt::darkBlue, Qt::darkCyan}) {
            const PictureIntake::Outcome later = import.bytes(Crafted::picture(QSize(8, 8), "png", color), Scope::Picture);
            QVERIFY(!later.picture);
            QCOMPARE(later.problem, QStringLiteral("The pictures of the import have had their 1500 ms of decoding"));
        }
        QCOMPARE(capture.count(QStringLiteral("The pictures of an import have had their 1500 ms of decoding")), 1);

        // Cut short by the import, the refusal is not kept for a picture with the whole deadline.
        options.deadline = 2500ms;
        PictureIntake::setDecoderOptions(options);
        const PictureIntake::Outcome alone = PictureIntake::bytes(attackPicture("spin"), Scope::Picture, Scope::Animation);
        QVERIFY2(alone.problem.contains(QLatin1String("did not finish within 2500 ms")), qPrintable(alone.problem));
    }

    // Picture bytes this program made are read here; the same bytes from
    // outside go through the child, and a refusal is remembered.
    void intakeDecodesOwnPicturesItself()
    {
        const QByteArray own = Crafted::picture(QSize(8, 8), "png", Qt::yellow);
        PictureIntake::rememberOwn(own);
        answerWith(""); // a child would fail
        const PictureIntake::Outcome mine = PictureIntake::bytes(own, Scope::Picture);
        QVERIFY2(mine.picture, qPrintable(mine.problem));
        QCOMPARE(mine.picture->frames.first().image.pixelColor(4, 4), QColor(Qt::yellow));

        const QByteArray outside = Crafted::picture(QSize(8, 8), "png", Qt::cyan);
        QVERIFY(!PictureIntake::bytes(outside, Scope::Picture).picture);
        IsolatedDecoder::setProgram(m_program);
        QVERIFY(!PictureIntake::bytes(outside, Scope::Picture).picture); // remembered
        const QByteArray other = Crafted::picture(QSize(8, 8), "png", Qt::magenta);
        QVERIFY(PictureIntake::bytes(other, Scope::Picture).picture);
    }
};

QTEST_GUILESS_MAIN(tst_IsolatedDecoder)
#include "tst_IsolatedDecoder.moc"
