// The display end to end: the detector finds an emulated V65, the factory
// builds DeviceDisplay_Evision from the catalogue on the keyboard's synchronous
// interface, and pictures travel through the real MemorySync into the
// keyboard's tables and back.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"
#include "Settings/ImagesSettings.h"
#include "common/GifEncoder.h"
#include "common/ImageUtils.h"
#include "hid/EmulatedInterface.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>

using Display = DeviceDisplay_Evision;

namespace {

constexpr int kWaitMs = 20000;
const QSize kDisplay(240, 135);

QByteArray byte(char value)
{
    return QByteArray(1, value);
}

// A picture was added to its list.
bool added(const QFuture<QString>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, kWaitMs) && !future.isCanceled()
           && !future.result().isEmpty();
}

} // namespace

class tst_DisplayEndToEnd : public QObject
{
    Q_OBJECT

    struct Rig : CatalogueRig
    {
        Rig()
        {
            keyboard = plug(kV65);
            keyboard->setPacketLog(false);
        }

        bool ready()
        {
            return QTest::qWaitFor(
                [this] {
                    display = feature<Display>("IDeviceDisplay");
                    return display && display->available();
                },
                kWaitMs);
        }

        QUrl file(const QString& name, const QByteArray& bytes)
        {
            const QString path = settingsFolder.home() + QLatin1Char('/') + name;
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            return QUrl::fromLocalFile(path);
        }

        QUrl picture(const QString& name, const QColor& color)
        {
            QImage image(64, 36, QImage::Format_RGB32);
            image.fill(color);
            const QString path = settingsFolder.home() + QLatin1Char('/') + name;
            image.save(path, "PNG");
            return QUrl::fromLocalFile(path);
        }

        ImagesSettings images;
        std::unique_ptr<Emu::EvisionTableDevice> keyboard;
        std::shared_ptr<Display> display;
    };

private slots:
    void pictureUploadsWithProgressAndSelectsAgainByItsByte()
    {
        Rig rig;
        QVERIFY(rig.ready());
        QCOMPARE(rig.keyboard->table(Display::kSelectBackgroundTable), byte(0x00));
        rig.display->setUploadProgress(100); // where the upload before left it
        QSignalSpy progress(rig.display.get(), &IDeviceDisplay::uploadProgressChanged);
        QSignalSpy uploading(rig.display.get(), &IDeviceDisplay::imageUploadInProgressChanged);

        // Converted away from the interface's thread, then uploaded.
        rig.display->addBackgroundImage(rig.picture("a.png", QColor(20, 160, 220)), QRect(8, 4, 48, 27));
        QVERIFY(rig.display->imageProcessingInProgress());
        QVERIFY(QTest::qWaitFor([&] { return uploading.count() == 2; }, kWaitMs));
        QVERIFY(!rig.display->imageProcessingInProgress());
        const QString data = rig.images.backgroundImages().at(0);
        QCOMPARE(rig.keyboard->table(Display::kBackgroundTable),
                 ImageUtils::imageToRgb565(*ImageUtils::imageFromBase64(data, "webp", true), kDisplay));
        QCOMPARE(rig.keyboard->table(Display::kSelectBackgroundTable), byte(0x01));
        QList<int> values;
        for (const QList<QVariant>& signal : progress)
            values << signal.at(0).toInt();
        QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 100);
        QCOMPARE(uploading.count(), 2);

        // The default and back: 00 then 01 to 0x39, nothing else.
        rig.keyboard->setPacketLog(true);
        rig.keyboard->clearTrace();
        rig.display->setProperty("defaultBackgroundImage", true);
        rig.display->setProperty("selectedBackgroundImage", 0);
        // The keyboard's other features write their tables meanwhile: only the display's count.
        const auto displayPackets = [&] {
            QList<Emu::EvisionTableDevice::Packet> packets;
            for (const auto& packet : rig.keyboard->packets()) {
                if (packet.command == Display::kSelectBackgroundTable || packet.command == Display::kBackgroundTable)
                    packets << packet;
            }
            return packets;
        };
        QVERIFY(QTest::qWaitFor([&] { return displayPackets().size() == 2; }, kWaitMs));
        QTest::qWait(50);
        const auto packets = displayPackets();
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).command, Display::kSelectBackgroundTable);
        QCOMPARE(packets.at(0).payload, byte(0x00));
        QCOMPARE(packets.at(1).command, Display::kSelectBackgroundTable);
        QCOMPARE(packets.at(1).payload, byte(0x01));
        QCOMPARE(uploading.count(), 2);
    }

    void packetFailingMidUploadThenTheNextChoiceUploadsAgain()
    {
        Rig rig;
        QVERIFY(rig.ready());
        QVERIFY(added(rig.images.addBackgroundImage(rig.picture("a.png", Qt::red), kDisplay, QRect())));
        QVERIFY(added(rig.images.addBackgroundImage(rig.picture("b.png", Qt::blue), kDisplay, QRect())));
        rig.keyboard->faultWritePacket(Display::kBackgroundTable, 700, FakeHid::Fault::DropReply);
        Log::LogCapture capture(Log::Severity::Error);
        const QFuture<bool> failed = rig.display->setSelectedBackgroundImage(0);
        QVERIFY(QTest::qWaitFor([&] { return failed.isFinished(); }, kWaitMs));
        QCOMPARE(failed.result(), false);
        QVERIFY(capture.contains("Failed to write background image into the device"));
        QVERIFY(rig.keyboard->table(Display::kBackgroundTable).size() < 64800); // stopped at the failed packet

        const QFuture<bool> next = rig.display->setSelectedBackgroundImage(1);
        QVERIFY(QTest::qWaitFor([&] { return next.isFinished(); }, kWaitMs));
        QVERIFY(next.result());
        const QFuture<bool> again = rig.display->setSelectedBackgroundImage(0);
        QVERIFY(QTest::qWaitFor([&] { return again.isFinished(); }, kWaitMs));
        QVERIFY(again.result());
        QCOMPARE(rig.keyboard->table(Display::kBackgroundTable),
                 ImageUtils::imageToRgb565(
                     *ImageUtils::imageFromBase64(rig.images.backgroundImages().at(0), "webp", true), kDisplay));
    }

    void bootTabAnimationAndStillPicture_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("delay");
        QTest::newRow("3-frame GIF") << true << 3 << 120;
        QTest::newRow("still picture") << false << 2 << int(ImageUtils::kStillAnimationDelayMs);
    }

    void bootTabAnimationAndStillPicture()
    {
        QFETCH(bool, animated);
        QFETCH(int, frames);
        QFETCH(int, delay);
        Rig rig;
        QVERIFY(rig.ready());
        QUrl url;
        if (animated) {
            QList<QImage> images;
            for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
                QImage frame(32, 18, QImage::Format_RGB32);
                frame.fill(color);
                images << frame;
            }
            url = rig.file("a.gif", encodeGif(images, std::chrono::milliseconds(delay), false));
        } else {
            url = rig.picture("still.png", Qt::magenta);
        }
        rig.display->addBootImage(url);
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard->table(Display::kSelectBootAnimationTable) == byte(0x01); },
                                kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return !rig.display->imageUploadInProgress(); }, kWaitMs));

        const QByteArray animation = rig.keyboard->table(Display::kBootAnimationTable);
        QCOMPARE(animation.size(), frames * 0x10000);
        const auto movie = ImageUtils::movieFromBase64(rig.images.bootImages().at(0), true);
        movie.first->setScaledSize(kDisplay);
        for (int i = 0; i < frames; ++i) {
            movie.first->jumpToFrame(i);
            QCOMPARE(animation.mid(i * 0x10000, 64800), ImageUtils::imageToRgb565(movie.first->currentImage(), kDisplay));
            QCOMPARE(animation.mid(i * 0x10000 + 64800, 736), QByteArray(736, '\0'));
        }
        QCOMPARE(rig.keyboard->table(Display::kFramesCountTable), byte(char(frames)));
        QByteArray delays(248, '\0');
        for (int i = 0; i < frames; ++i) {
            delays[2 * i] = char(delay & 0xFF);
            delays[2 * i + 1] = char(delay >> 8);
        }
        QCOMPARE(rig.keyboard->table(Display::kFrameDelaysTable), delays);
    }
};

QTEST_MAIN(tst_DisplayEndToEnd)
#include "tst_DisplayEndToEnd.moc"
