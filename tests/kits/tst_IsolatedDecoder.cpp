// Pictures decoded in the limited child process: each accepted format comes
// back as pixels, an animation with its delays, a large picture at the working
// resolution; the child (forked by the starter, or started on its own) holds
// nothing of the parent open and is stopped at its
// memory, processor and wall-clock limits; the parent checks what a child
// answers, whatever it answers.

#include "common/GifEncoder.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureIntake.h"
#include "platform/process/ConfinedProcess.h"
#include "support/pictures/CraftedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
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

// The processes whose parent is pid.
QList<int> childrenOf(int pid)
{
    QList<int> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const int candidate = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (name) state ppid ...: the name may hold spaces and parentheses
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toInt() == pid)
            children.append(candidate);
    }
    return children;
}

int starterOf(int pid)
{
    for (const int child : childrenOf(pid)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(child));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QByteArray("--decode-picture\0starter")))
            return child;
    }
    return -1;
}

QByteArray animation(int frames, std::chrono::milliseconds delay)
{
    QList<QImage> images;
    for (int i = 0; i < frames; ++i) {
        QImage frame(24, 16, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 90, 255, 255));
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

    // A stand-in decoding process that answers with the given bytes (after
    // reading its input), or runs the given Python.
    void answerWith(const QByteArray& python)
    {
        const QString path = m_dir.filePath(QStringLiteral("stand-in-%1").arg(qHash(python)));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/usr/bin/python3\nimport os, sys, struct\nsys.stdin.buffer.read()\nout = sys.stdout.buffer\n"
                     + python + "\nout.flush()\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        IsolatedDecoder::setProgram(path, IsolatedDecoder::Starting::EachOnItsOwn);
    }

private slots:
    void initTestCase() { m_program = IsolatedDecoder::program(); }
    void cleanup() { IsolatedDecoder::setProgram(m_program); }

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
                                 "out.write(b'ZPICR' + struct.pack('<I', len(fds)) + fds)\n";
        answerWith(probe);
        const IsolatedDecoder::Outcome outcome = decodeBytes(Crafted::picture(QSize(4, 4), "png"));
        ::close(leaked);
        QCOMPARE(outcome.problem, QStringLiteral("0 1"));
    }

    // The starter forks each decoding process: one holding only its channel,
    // limited as one started on its own; a starter that has gone is replaced.
    void forkedByTheStarter()
    {
        QVERIFY(decodeBytes(Crafted::picture(QSize(4, 4), "png")).picture);
        const int starter = starterOf(int(::getpid()));
        QVERIFY(starter > 0);

        IsolatedDecoder::Outcome slow;
        std::thread decoding([&slow] {
            IsolatedDecoder::Options options;
            options.deadline = 4s;
            slow = decodeBytes(Crafted::jpegWithScans(QSize(2000, 2000), 20000), Scope::Picture, options);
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
                       && (Platform::underAddressSanitizer()
                           || spaceLimit.match(QString::fromLatin1(limitsText)).hasMatch());
            },
            3000));
        QStringList held = QDir(process + QStringLiteral("fd")).entryList(QDir::Files | QDir::System);
        held.sort();
        decoding.join();
        QCOMPARE(held, QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QVERIFY2(slow.problem.contains(QLatin1String("did not finish within 4000 ms")), qPrintable(slow.problem));
        QCOMPARE(starterOf(int(::getpid())), starter);

        ::kill(starter, SIGKILL);
        QVERIFY2(decodeBytes(Crafted::picture(QSize(4, 4), "png")).picture, "a new starter decodes");
        QVERIFY(starterOf(int(::getpid())) > 0);
        QVERIFY(starterOf(int(::getpid())) != starter);
    }

    // The parent holds every answer to the limits again.
    void parentChecksTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("python");
        QTest::addColumn<QString>("problem");
        const QByteArray picture = "out.write(b'ZPICP' + struct.pack('<I', 3) + b'png' + struct.pack('<III', %1))\n";
        QTest::newRow("no answer") << QByteArray("") << "ended before its answer was complete";
        QTest::newRow("other magic") << QByteArray("out.write(b'GIF89a')") << "did not answer as one";
        QTest::newRow("frame beyond the side limit")
            << QByteArray(picture).replace("%1", "9000, 1, 1")
                   + "out.write(b'F' + struct.pack('<IIII', 9000, 1, 0, 0))\n"
            << "sent a frame of 9000x1 pixels";
        QTest::newRow("more frames than announced")
            << QByteArray(picture).replace("%1", "1, 1, 1")
                   + "for i in range(2):\n    out.write(b'F' + struct.pack('<III', 1, 1, 0) + b'\\0\\0\\0\\0')\n"
            << "sent more than it announced";
        QTest::newRow("too many frames announced") << QByteArray(picture).replace("%1", "1, 1, 100000")
                                                   << "announced 100000 frames";
        QTest::newRow("a long refusal") << QByteArray("out.write(b'ZPICR' + struct.pack('<I', 1 << 30))")
                                        << "refused the picture";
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
        const QByteArray slow = Crafted::jpegWithScans(QSize(2000, 2000), 20000);
        QTest::newRow("wall clock") << slow << 1000 << 60 << IsolatedDecoder::kMemoryBytes << "did not finish within 1000 ms";
        QTest::newRow("processor time") << slow << 30000 << 1 << IsolatedDecoder::kMemoryBytes << "processor time";
        // 64 megapixels need 256 MB as pixels alone: the decoder gets no memory
        // for them (the GIF reader, unlike the JPEG and PNG readers, cannot
        // read a picture at less than its size).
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
