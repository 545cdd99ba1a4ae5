// DeviceDisplay_Evision against the emulated keyboard: the pixels, padding,
// count and delay tables and selector bytes it writes through the real
// synchronous memory, what it stores, and what it refuses.

#include "DeviceFeatures/Display/DisplayRig.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"
#include "common/ImageUtils.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "hid/EmulatedInterface.h"
#include "kits/log/LogPipeline.h"
#include "kits/pictures/PictureIntake.h"
#include "support/pictures/CraftedPictures.h"

#include <QBuffer>
#include <QMovie>
#include <QSignalSpy>

using namespace DisplayTest;
using Log::Severity;

Q_DECLARE_METATYPE(FakeHid::Fault)

namespace {

const QString kBackgroundFailed = QStringLiteral("Failed to write background image into the device");
const QString kBootFailed = QStringLiteral("Failed to write boot image into the device");

QByteArray byte(char value)
{
    return QByteArray(1, value);
}

// A picture was added to its list.
bool added(const QFuture<QString>& future)
{
    return !await(future).value_or(QString()).isEmpty();
}

// The pixels the display gets for a stored picture.
QByteArray pixelsOf(const QString& data, const QSize& size)
{
    return ImageUtils::imageToRgb565(*ImageUtils::imageFromBase64(data, "webp", true), size);
}

// A boot animation of three frames added to the list; where playing, chosen
// as well, so that the keyboard plays it. True once so.
bool withAnimation(DisplayRig& rig, bool playing)
{
    rig.images.addBootImage(rig.animation("a.gif", 3), rig.feature->displaySize(), QRect());
    if (!QTest::qWaitFor([&] { return rig.images.bootImages().size() == 1; }, kWaitMs))
        return false;
    if (!playing)
        return true;
    rig.feature->selectBootImage(0);
    return QTest::qWaitFor([&] { return rig.tableOf(Display::kSelectBootAnimationTable) == byte(0x01); }, kWaitMs) &&
           QTest::qWaitFor([&] { return !rig.feature->imageUploadInProgress(); }, kWaitMs);
}

// The keyboard acts on an upload's packet each time it takes one: a packet
// sent again, whose answer the queue hands to the lost one, is not sent once
// more for an answer of its own.
void checkNoPacketTwiceInARow(DisplayRig& rig)
{
    const QStringList trace = rig.keyboard().trace();
    for (int k = 1; k < trace.size(); ++k)
        QVERIFY2(trace.at(k) != trace.at(k - 1), qPrintable(trace.at(k) + QStringLiteral(" twice in a row")));
}

} // namespace

class tst_DeviceDisplay_Evision : public QObject
{
    Q_OBJECT

private slots:
    void freshProfileShowsTheDefaultBackground()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.tableOf(Display::kSelectBackgroundTable), byte(0x00));
        QVERIFY(rig.feature->defaultBackgroundImage());
        QVERIFY(!rig.feature->defaultBootImage());
        QCOMPARE(rig.feature->selectedBackgroundImage(), -1);
        QCOMPARE(rig.keyboard().trace(), QStringList{"W 39 0+1"});
    }

    void backgroundUploadsItsPixelsThenSelectsThem()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        rig.keyboard().clearTrace();
        rig.feature->setUploadProgress(100); // where the upload before left it
        QSignalSpy uploading(rig.feature.get(), &IDeviceDisplay::imageUploadInProgressChanged);
        QSignalSpy progress(rig.feature.get(), &IDeviceDisplay::uploadProgressChanged);

        rig.feature->addBackgroundImage(rig.picture("red.png", QColor(200, 40, 90)));
        QVERIFY(QTest::qWaitFor([&] { return uploading.count() == 2; }, kWaitMs));
        QCOMPARE(rig.feature->selectedBackgroundImage(), 0);
        QVERIFY(!rig.feature->defaultBackgroundImage());

        const QString data = rig.images.backgroundImages().at(0);
        const QByteArray pixels = rig.tableOf(Display::kBackgroundTable);
        QCOMPARE(pixels.size(), 64800);
        QCOMPARE(pixels, pixelsOf(data, QSize(240, 135)));
        QCOMPARE(rig.tableOf(Display::kSelectBackgroundTable), byte(0x01));
        const QStringList trace = rig.keyboard().trace();
        QCOMPARE(trace.count(), 1158 + 1);
        QCOMPARE(trace.first(), QStringLiteral("W 32 0+56"));
        QCOMPARE(trace.at(1157), QStringLiteral("W 32 64792+8"));
        QCOMPARE(trace.last(), QStringLiteral("W 39 0+1"));
        QCOMPARE(uploading.at(0).at(0).toBool(), true);
        QCOMPARE(uploading.at(1).at(0).toBool(), false);
        // From 0 to 100 (the steps between are throttled by the future).
        QCOMPARE(progress.first().at(0).toInt(), 0);
        QCOMPARE(progress.last().at(0).toInt(), 100);

        // The default and back: only the selector byte, the pixels are on the device.
        rig.keyboard().clearTrace();
        QCOMPARE(await(rig.feature->setDefaultBackgroundImageImpl(true, false)), std::optional<bool>(true));
        QCOMPARE(rig.feature->selectedBackgroundImage(), -1);
        QCOMPARE(await(rig.feature->setSelectedBackgroundImage(0)), std::optional<bool>(true));
        QCOMPARE(rig.keyboard().trace(), (QStringList{"W 39 0+1", "W 39 0+1"}));
        QCOMPARE(rig.keyboard().packets().at(0).payload, byte(0x00));
        QCOMPARE(rig.keyboard().packets().at(1).payload, byte(0x01));
        QCOMPARE(uploading.count(), 2);

        // The stored choice, by id.
        const QJsonValue stored = rig.profiles.loadPerDevice(kUid, Settings::Category::Display);
        QCOMPARE(stored["content"]["version"].toInt(), 1);
        QCOMPARE(stored["content"]["content"]["selectedBackgroundImageId"]["content"].toString(),
                 rig.images.backgroundImageId(0));
    }

    void selectingTheSelectedImageWritesNothing()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        rig.feature->addBackgroundImage(rig.picture("a.png", Qt::blue));
        QVERIFY(QTest::qWaitFor([&] { return rig.tableOf(Display::kSelectBackgroundTable) == byte(0x01); }, kWaitMs));
        rig.keyboard().clearTrace();
        QSignalSpy selected(rig.feature.get(), &IDeviceDisplay::selectedBackgroundImageChanged);
        QCOMPARE(await(rig.feature->setSelectedBackgroundImage(0)), std::optional<bool>(true));
        QVERIFY(rig.keyboard().trace().isEmpty());
        QCOMPARE(selected.count(), 0);
    }

    void packetFailingMidUploadFailsAndThePictureIsSentAgain_data()
    {
        QTest::addColumn<FakeHid::Fault>("fault");
        QTest::addColumn<int>("packet");
        QTest::newRow("reply lost") << FakeHid::Fault::DropReply << 600;
        // Sent again while the queue still owes the lost one its reply.
        QTest::newRow("reply lost, early") << FakeHid::Fault::DropReply << 10;
        QTest::newRow("wrong reply") << FakeHid::Fault::WrongReply << 600;
    }

    // The keyboard would otherwise show another picture than the one the program shows chosen.
    void packetFailingMidUploadFailsAndThePictureIsSentAgain()
    {
        QFETCH(FakeHid::Fault, fault);
        QFETCH(int, packet);
        DisplayRig rig;
        QVERIFY(rig.start());
        QVERIFY(added(rig.images.addBackgroundImage(rig.picture("a.png", Qt::green), QSize(240, 135), QRect())));
        rig.keyboard().faultWritePacket(Display::kBackgroundTable, packet, fault);
        rig.keyboard().clearTrace();

        Log::LogCapture capture;
        QCOMPARE(await(rig.feature->setSelectedBackgroundImage(0)), std::optional<bool>(false));
        QVERIFY(capture.contains(Severity::Error, kBackgroundFailed));
        QVERIFY(!rig.feature->imageUploadInProgress());
        // The choice stays stored, and the picture is sent whole again.
        QCOMPARE(rig.feature->selectedBackgroundImage(), 0);
        const QByteArray pixels = pixelsOf(rig.images.backgroundImages().at(0), {240, 135});
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rig.tableOf(Display::kBackgroundTable) == pixels &&
                       rig.tableOf(Display::kSelectBackgroundTable) == byte(0x01) && !rig.feature->imageUploadInProgress();
            },
            kWaitMs));
        checkNoPacketTwiceInARow(rig);
    }

    // A boot choice the keyboard did not take (a packet of the animation's upload,
    // or the selector of the device's own animation) is sent again, so that the
    // keyboard does not play another animation, or a broken one, than the one
    // chosen.
    void bootChoiceNotTakenIsSentAgain_data()
    {
        QTest::addColumn<bool>("ownAnimation");
        QTest::addColumn<FakeHid::Fault>("fault"); // on a packet of the animation
        QTest::addColumn<int>("packet");
        QTest::newRow("animation, reply lost") << false << FakeHid::Fault::DropReply << 1500;
        // Sent again while the queue still owes the lost one its reply.
        QTest::newRow("animation, reply lost early") << false << FakeHid::Fault::DropReply << 10;
        QTest::newRow("animation, wrong reply") << false << FakeHid::Fault::WrongReply << 1500;
        QTest::newRow("the device's own, no reply") << true << FakeHid::Fault::DropReply << 0;
    }

    void bootChoiceNotTakenIsSentAgain()
    {
        QFETCH(bool, ownAnimation);
        QFETCH(FakeHid::Fault, fault);
        QFETCH(int, packet);
        DisplayRig rig;
        QVERIFY(rig.start());
        QVERIFY(withAnimation(rig, ownAnimation));
        if (ownAnimation) {
            // The write and its one more attempt are not taken (a lost reply alone would leave it taken).
            rig.keyboard().refuseNext(Display::kSelectBootAnimationTable, 2, Emu::EvisionTableDevice::Refusal::NoReply);
            QCOMPARE(await(rig.feature->setDefaultBootImageImpl(true, false)), std::optional<bool>(false));
            QVERIFY(QTest::qWaitFor([&] { return rig.tableOf(Display::kSelectBootAnimationTable) == byte(0x00); }, kWaitMs));
            QVERIFY(rig.feature->defaultBootImage());
            return;
        }

        // What a whole upload leaves in the frame table.
        const auto movie = ImageUtils::movieFromBase64(rig.images.bootImages().at(0), true);
        const QSize size = rig.feature->displaySize();
        movie.first->setScaledSize(size);
        QByteArray frames;
        for (int i = 0; i < 3; ++i) {
            movie.first->jumpToFrame(i);
            frames += ImageUtils::imageToRgb565(movie.first->currentImage(), size);
            frames.append(rig.feature->maxFrameSize() * (i + 1) - frames.size(), '\0');
        }
        rig.keyboard().faultWritePacket(Display::kBootAnimationTable, packet, fault);
        rig.keyboard().clearTrace();
        Log::LogCapture capture;
        rig.feature->selectBootImage(0);
        QVERIFY(QTest::qWaitFor([&] { return capture.contains(Severity::Error, kBootFailed); }, kWaitMs));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rig.tableOf(Display::kBootAnimationTable) == frames &&
                       rig.tableOf(Display::kSelectBootAnimationTable) == byte(0x01) && !rig.feature->imageUploadInProgress();
            },
            kWaitMs));
        QCOMPARE(rig.tableOf(Display::kFramesCountTable), byte(0x03));
        QVERIFY(!rig.feature->defaultBootImage());
        checkNoPacketTwiceInARow(rig);
    }

    // A boot choice whose answer has not come when the keyboard goes (or the
    // program ends) is sent once it is back: the animation belongs to no
    // profile, and only the record of what the keyboard owes says what it was.
    void bootChoiceOwedWhenTheKeyboardGoesIsSentOnReturn_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("an animation") << "animation";
        QTest::newRow("the device's own") << "own";
        QTest::newRow("an animation added, its frames still being made") << "added";
    }

    void bootChoiceOwedWhenTheKeyboardGoesIsSentOnReturn()
    {
        QFETCH(QString, choice);
        const bool own = choice == "own";
        DisplayRig rig;
        QVERIFY(rig.start());
        if (choice == "added") {
            // Gone at once: the frames are made after the feature ended.
            rig.feature->addBootImage(rig.animation("a.gif", 3));
        } else {
            QVERIFY(withAnimation(rig, own));
            // The choice's selector is not taken, and the keyboard goes before its time-out.
            rig.keyboard().refuseNext(Display::kSelectBootAnimationTable, 2, Emu::EvisionTableDevice::Refusal::NoReply);
            if (own)
                rig.feature->setDefaultBootImageImpl(true, false);
            else
                rig.feature->selectBootImage(0);
            QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace().filter(QStringLiteral(" 3a ")).size() > 0; }, kWaitMs));
        }
        rig.reconnect();
        QVERIFY(rig.start());
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rig.tableOf(Display::kSelectBootAnimationTable) == byte(own ? 0x00 : 0x01) &&
                       !rig.feature->imageUploadInProgress();
            },
            kWaitMs));
        if (!own)
            QCOMPARE(rig.tableOf(Display::kFramesCountTable), byte(0x03));
    }

    void animationTables_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("pixelBytes");

        QTest::newRow("240x135 in 0x10000") << displayConfig(240, 135, "0x10000", 124) << 3 << 3 << 64800;
        QTest::newRow("160x80 in 0x8000") << displayConfig(160, 80, "0x8000", 124) << 2 << 2 << 25600;
        QTest::newRow("200 frames in 124 slots") << displayConfig(16, 8, 256, 124) << 200 << 124 << 256;
    }

    void animationTables()
    {
        QFETCH(QJsonObject, config);
        QFETCH(int, frames);
        QFETCH(int, written);
        QFETCH(int, pixelBytes);
        DisplayRig rig(config);
        QVERIFY(rig.start());
        const QSize size = rig.feature->displaySize();
        const int slot = rig.feature->maxFrameSize();
        rig.keyboard().clearTrace();

        // Conversion runs on a worker and may end before the call returns.
        QSignalSpy processing(rig.feature.get(), &IDeviceDisplay::imageProcessingInProgressChanged);
        rig.feature->addBootImage(rig.animation("a.gif", frames));
        QVERIFY(QTest::qWaitFor([&] { return rig.tableOf(Display::kSelectBootAnimationTable) == byte(0x01); },
                                kWaitMs));
        QCOMPARE(processing.size(), 2);
        QCOMPARE(processing.at(0).at(0).toBool(), true);
        QVERIFY(!rig.feature->imageProcessingInProgress());
        QVERIFY(QTest::qWaitFor([&] { return !rig.feature->imageUploadInProgress(); }, kWaitMs));

        const QByteArray animation = rig.tableOf(Display::kBootAnimationTable);
        QCOMPARE(animation.size(), written * slot);
        const auto movie = ImageUtils::movieFromBase64(rig.images.bootImages().at(0), true);
        movie.first->setScaledSize(size);
        for (int i = 0; i < written; ++i) {
            movie.first->jumpToFrame(i);
            const QByteArray frame = animation.mid(i * slot, slot);
            QCOMPARE(frame.left(pixelBytes), ImageUtils::imageToRgb565(movie.first->currentImage(), size));
            QCOMPARE(frame.mid(pixelBytes), QByteArray(slot - pixelBytes, '\0'));
        }
        QCOMPARE(rig.tableOf(Display::kFramesCountTable), byte(char(written)));
        QByteArray delays(248, '\0');
        for (int i = 0; i < written; ++i)
            delays[2 * i] = char(100); // 100 ms, little-endian
        QCOMPARE(rig.tableOf(Display::kFrameDelaysTable), delays);
        QStringList order;
        for (const QString& line : rig.keyboard().trace()) {
            const QString table = line.section(' ', 1, 1);
            if (order.isEmpty() || order.last() != table)
                order << table;
        }
        QCOMPARE(order, (QStringList{"22", "38", "3b", "3a"}));
        QVERIFY(!rig.feature->defaultBootImage());
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("line");

        QTest::newRow("background that does not decode")
            << displayConfig() << "background:data:image/webp;base64,AAAA" << kBackgroundFailed;
        QTest::newRow("animation that does not decode")
            << displayConfig() << "boot:data:image/gif;base64,R0lGODlh" << kBootFailed;
        QTest::newRow("animation hiding a huge frame")
            << displayConfig()
            << "boot:data:image/gif;base64,"
                   + QString::fromLatin1(Crafted::gifHiding(Crafted::gifFrame(16000, 16000)).toBase64())
            << kBootFailed;
        QTest::newRow("frame over its slot") << displayConfig(240, 135, "0x8000") << "boot:gif" << kBootFailed;
        QTest::newRow("no maxFrameSize") << displayConfig(240, 135, QJsonValue(QJsonValue::Undefined)) << "boot:gif" << kBootFailed;
    }

    void refusalsWriteNothing()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, operation);
        QFETCH(QString, line);
        DisplayRig rig(config);
        QVERIFY(rig.start());
        rig.keyboard().clearTrace();
        QSignalSpy uploading(rig.feature.get(), &IDeviceDisplay::imageUploadInProgressChanged);
        Log::LogCapture capture;

        const QString kind = operation.section(':', 0, 0);
        QString data = operation.section(':', 1);
        if (data == "gif") {
            rig.images.addBootImage(rig.animation("a.gif", 2), rig.feature->displaySize(), QRect());
            QVERIFY(QTest::qWaitFor([&] { return rig.images.bootImages().size() == 1; }, kWaitMs));
            data = rig.images.bootImages().at(0);
        }
        const QFuture<bool> written =
            kind == "boot" ? rig.feature->writeAnimatedImage(data) : rig.feature->writeImage(data);
        QCOMPARE(await(written), std::optional<bool>(false));
        QVERIFY(capture.contains(Severity::Error, line));
        QVERIFY(!rig.feature->imageUploadInProgress());
        QCOMPARE(uploading.count() % 2, 0);
        QTest::qWait(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
    }

    void indexOutsideTheListIsRefused()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        rig.keyboard().clearTrace();
        const QJsonValue before = rig.profiles.loadPerDevice(kUid, Settings::Category::Display);
        QSignalSpy selected(rig.feature.get(), &IDeviceDisplay::selectedBackgroundImageChanged);
        QSignalSpy boot(rig.feature.get(), &IDeviceDisplay::defaultBootImageChanged);
        Log::LogCapture capture(Severity::Error);

        QCOMPARE(await(rig.feature->setSelectedBackgroundImage(3)), std::optional<bool>(false));
        rig.feature->selectBootImage(0);
        QCOMPARE(capture.entries().size(), size_t(2));
        QCOMPARE(selected.count(), 0);
        QCOMPARE(boot.count(), 0);
        QCOMPARE(rig.profiles.loadPerDevice(kUid, Settings::Category::Display), before);
        QTest::qWait(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
    }

    void removingFallsBackToTheDefaults()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        for (const auto& [name, color] : {std::pair("a.png", Qt::red), {"b.png", Qt::green}, {"c.png", Qt::blue}})
            QVERIFY(added(rig.images.addBackgroundImage(rig.picture(name, color), QSize(240, 135), QRect())));
        QVERIFY(await(rig.feature->setSelectedBackgroundImage(2)).value_or(false));

        // Another picture: the selection moves down with its picture and nothing is written.
        rig.keyboard().clearTrace();
        QSignalSpy selected(rig.feature.get(), &IDeviceDisplay::selectedBackgroundImageChanged);
        rig.feature->removeBackgroundImage(0);
        QCOMPARE(rig.feature->selectedBackgroundImage(), 1);
        QCOMPARE(selected.takeFirst().at(0).toInt(), 1);
        // The selected one: the default, 0x00 to 0x39.
        rig.feature->removeBackgroundImage(1);
        QVERIFY(rig.feature->defaultBackgroundImage());
        QCOMPARE(rig.feature->selectedBackgroundImage(), -1);
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace() == QStringList{"W 39 0+1"}; }, kWaitMs));
        QCOMPARE(rig.tableOf(Display::kSelectBackgroundTable), byte(0x00));

        // The last boot image: 0x00 to 0x3A once.
        rig.images.addBootImage(rig.animation("a.gif", 2), QSize(240, 135), QRect());
        QVERIFY(QTest::qWaitFor([&] { return rig.images.bootImages().size() == 1; }, kWaitMs));
        QVERIFY(!rig.feature->defaultBootImage());
        rig.keyboard().clearTrace();
        rig.feature->removeBootImage(0);
        QVERIFY(rig.feature->defaultBootImage());
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace() == QStringList{"W 3a 0+1"}; }, kWaitMs));
    }

    void storedVersionZeroSelectsByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::newRow("third picture") << 2 << 2;
        QTest::newRow("outside the list") << 7 << -1;
    }

    void storedVersionZeroSelectsByIndex()
    {
        QFETCH(int, index);
        QFETCH(int, selected);
        Stores stores;
        for (const auto& [name, color] : {std::pair("a.png", Qt::red), {"b.png", Qt::green}, {"c.png", Qt::blue}})
            QVERIFY(added(stores.images.addBackgroundImage(stores.picture(name, color), QSize(240, 135), QRect())));
        const QJsonObject content{
            {"defaultBackgroundImage", false}, {"defaultBootImage", true}, {"selectedBackgroundImage", index}};
        const QJsonObject envelope{{"content", content}, {"version", 0}};
        const DeviceDisplaySettings_v0_3_8_1 read =
            DeviceDisplaySettings_v0_3_8_1::readJsonContent(envelope["content"], 0);
        QCOMPARE(stores.images.indexOfBackgroundImage(read.selectedBackgroundImageId), selected);
        QVERIFY(read.defaultBootImage);
        QVERIFY(!read.defaultBackgroundImage);
        QCOMPARE(DeviceDisplaySettings_v0_3_8_1::readJsonContent(envelope["content"], 2),
                 DeviceDisplaySettings_v0_3_8_1());
    }

    void withoutSyncMemoryStaysUnavailable()
    {
        Stores stores;
        FakeDevice device;
        auto uid = device.addIdentity();
        Log::LogCapture capture(Severity::Error);
        auto feature = device.add<Display>(displayConfig(), QList<std::any>{});
        device.complete();
        uid->setAvailable(true);
        QTest::qWait(100);
        QCOMPARE(capture.entries().size(), size_t(1));
        QVERIFY(!feature->available());
        QVERIFY(!await(feature->writeImage("x")));
        feature->addBackgroundImage(stores.picture("a.png", Qt::red));
        QTRY_COMPARE(feature->selectedBackgroundImage(), 0);
    }

    // Picture text this program did not encode (stored by an earlier version,
    // which kept a picked animation as it stood) is sent as the decoding
    // process decoded it: the same pixels, each frame with its own delay.
    void picturesStoredByOthersAreSentAsDecodedInTheChild()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 90));
        QByteArray webp;
        QBuffer buffer(&webp);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&buffer, "webp"));
        QVERIFY(!PictureIntake::isOwn(webp));
        const QString stored = "data:image/webp;base64," + QString::fromLatin1(webp.toBase64());
        QCOMPARE(await(rig.feature->writeImage(stored)), std::optional<bool>(true));
        QCOMPARE(rig.tableOf(Display::kBackgroundTable),
                 ImageUtils::imageToRgb565(QImage::fromData(webp, "webp"), QSize(240, 135)));

        QList<QImage> frames;
        for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            QImage frame(24, 16, QImage::Format_RGB32);
            frame.fill(color);
            frames.append(frame);
        }
        using std::chrono::milliseconds;
        const QByteArray gif = encodeGif(frames, {milliseconds(50), milliseconds(120), milliseconds(300)}, false);
        const QString storedAnimation = "data:image/gif;base64," + QString::fromLatin1(gif.toBase64());
        QCOMPARE(await(rig.feature->writeAnimatedImage(storedAnimation)), std::optional<bool>(true));
        const QByteArray animation = rig.tableOf(Display::kBootAnimationTable);
        const int slot = rig.feature->maxFrameSize();
        QCOMPARE(animation.size(), 3 * slot);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(animation.mid(i * slot, 64800), ImageUtils::imageToRgb565(frames.at(i), QSize(240, 135)));
        QCOMPARE(rig.tableOf(Display::kFrameDelaysTable).left(6), QByteArray::fromHex("32007800" "2c01"));
    }
};

QTEST_MAIN(tst_DeviceDisplay_Evision)
#include "tst_DeviceDisplay_Evision.moc"
