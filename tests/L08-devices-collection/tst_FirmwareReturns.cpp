// Firmware updates that only the device can confirm, end to end for every
// family whose image the program writes through a bootloader: the emulated
// device in the stage that takes the image, found by the real detector, built
// by the real factory from a test catalogue, flashed through the real feature,
// bootloader client, queue and transport from a test pack, restarting, and
// found again.
//
// A wrong image that the bootloader takes all the same brings the device back
// in its bootloader or running its old firmware: the entry it comes back as
// fails the update. An image the update index lists otherwise, or whose own
// form rules it out, is refused before anything reaches the device. A device
// that never restarts fails the update where it is.

#include "L07-devices-factory/CatalogueFolder.h"
#include "FirmwareCatalogues.h"
#include "ListedFirmwareFeature.h"

#include "DetectionChain.h"
#include "Evision/EvisionBootloaderDevice.h"
#include "Evision/EvisionWirelessFlashDevice.h"
#include "FutureWait.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "NXP/NxpKeyboard.h"
#include "RZ/RzFlashDevice.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "Telink/TelinkOtaDevice.h"
#include "UpdateModule/UpdateModule.h"
#include "WCH/WchMouse.h"
#include "features/FakeDeviceInfo.h"
#include "firmware/PackFolder.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeHidBackend.h"
#include "https/LocalHttpsServer.h"
#include "kits/log/LogPipeline.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

using namespace FirmwareCatalogues;

// One family: the model and image its test writes, the entry that writes it,
// and the entry a device that did not take it comes back as, with how the
// update then fails.
struct Family
{
    QString model;
    QString kind;
    quint16 version = 0;
    int size = 0;
    quint16 writerPid = 0;
    quint16 backPid = 0;
    QString back; // after "Firmware update failed: <model> "
};

const QMap<QString, Family>& families()
{
    static const QMap<QString, Family> table{
        {"WCH", {"M3", "WCH", 0x0103, 4096, 0xE0E4, 0xE0E4, "came back in its bootloader, not running 0x0103"}},
        {"RZ", {"R8", "RZ", 0x0105, 4096, 0x4071, 0x4071, "came back in its bootloader, not running 0x0105"}},
        {"NXP", {"V65", "NXP", 0x0201, 4096, 0x4021, 0x4021, "came back in its bootloader, not running 0x0201"}},
        // A chip without firmware is its vendor's bootloader, which knows no model.
        {"Sonix", {"K75", "Sonix", 0x0173, 4096, 0x4002, Emu::EvisionBootloaderDevice::kChipBootloaderPid,
                   "came back in its bootloader, not running 0x0173"}},
        {"Wireless", {"K87W", "Wireless", 0x0111, 4096, 0x4013, 0x4013,
                      "came back in its bootloader, not running 0x0111"}},
        // Updated in place, they keep their old firmware.
        {"Telink", {"T2", "Telink", 0x0102, 4096, 0x4060, 0x4060, "came back running 0x0100, not 0x0102"}},
        {"Realtek", {"P1", "Realtek", 0x0105, 2000, 0x4050, 0x4050, "came back running 0x0100, not 0x0105"}},
    };
    return table;
}

// The emulated device of a family in the stage that takes the image.
struct Plugged
{
    std::shared_ptr<void> device;
    FakeHid::EmulatedInterface* writer = nullptr; // what takes the image
    std::function<int()> restarts;
    // Its bootloader as plugged now, where it restarts into one of its own.
    std::function<FakeHid::EmulatedInterface*()> bootloaderNow = [] { return nullptr; };
};

Plugged plug(const QString& family, FakeHid::FakeHidBackend& hid)
{
    if (family == "WCH") {
        Emu::WchMouse::Options options;
        options.startsInBootloader = true;
        auto mouse = std::make_shared<Emu::WchMouse>(hid, options);
        return {mouse, mouse->bootloader(), [mouse] { return mouse->restarts(); }, [mouse] { return mouse->bootloader(); }};
    }
    if (family == "RZ") {
        Emu::RzFlashDevice::Options options;
        options.startsInBootloader = true;
        auto r8 = std::make_shared<Emu::RzFlashDevice>(hid, options);
        return {r8, r8->bootloader(), [r8] { return r8->restarts(); }, [r8] { return r8->bootloader(); }};
    }
    if (family == "NXP") {
        Emu::NxpKeyboard::Options options;
        options.startsInBootloader = true;
        auto v65 = std::make_shared<Emu::NxpKeyboard>(hid, options);
        return {v65, v65->bootloader(), [v65] { return v65->restarts(); }, [v65] { return v65->bootloader(); }};
    }
    if (family == "Sonix") {
        auto k75 = std::make_shared<Emu::EvisionBootloaderDevice>(hid, Emu::EvisionBootloaderDevice::Options{});
        return {k75, k75->interface(), [k75] { return k75->restarts(); }};
    }
    if (family == "Wireless") {
        Emu::EvisionWirelessFlashDevice::Options options;
        options.startsInBootloader = true;
        auto k87w = std::make_shared<Emu::EvisionWirelessFlashDevice>(hid, options);
        return {k87w, k87w->bootloader()->interface(), [k87w] { return k87w->restarts(); }};
    }
    if (family == "Telink") {
        auto t2 = std::make_shared<Emu::TelinkOtaDevice>(hid, Emu::TelinkOtaDevice::Options{});
        return {t2, t2->interface(), [t2] { return t2->restarts(); }};
    }
    auto p1 = std::make_shared<Emu::RealtekUpdateDevice>(hid, Emu::RealtekUpdateDevice::Options{});
    return {p1, p1->interface(), [p1] { return p1->restarts(); }};
}

QString fileName(const Family& family)
{
    return fourHexDigits(family.version) + QStringLiteral(".bin");
}

QString packPath(const Family& family)
{
    return QStringLiteral("%1/%2/%3/%4").arg(family.model, fourHexDigits(family.version), family.kind, fileName(family));
}

// A synthetic image as the family's chip takes it: NXP's starts with its vector table.
QByteArray synthetic(const Family& family, const QString& model)
{
    return family.kind == "NXP" ? Emu::SyntheticImage::makeCortexM(model, family.version, family.size)
                                : Emu::SyntheticImage::make(model, family.version, family.size);
}

// The image of the family's model and version, or a wrong one.
QByteArray imageOf(const Family& family, const QString& wrong = {})
{
    QByteArray image = synthetic(family, family.model);
    if (wrong == "half")
        return image.left(family.size / 2);
    if (wrong == "other model")
        return synthetic(family, QStringLiteral("Z0"));
    if (wrong == "one byte") {
        image[family.size / 2] = char(image.at(family.size / 2) ^ 0x01);
        return image;
    }
    if (wrong == "junk") {
        QByteArray junk;
        for (int i = 0; i < 65; ++i)
            junk.append(char(0xA5 ^ (i * 29)));
        return junk;
    }
    return image;
}

// The file of the pack: the wireless bootloader's file carries the checksum of
// what it sends, which the device confirms whatever the image holds.
QByteArray fileOf(const Family& family, const QByteArray& image)
{
    if (family.kind != "Wireless")
        return image;
    char checksum[4];
    qToLittleEndian(Emu::SyntheticImage::wirelessChecksum(image), checksum);
    return image + QByteArray(checksum, 4);
}

QByteArray indexListing(const Family& family, const QByteArray& file)
{
    const QJsonObject listed{{"name", fileName(family)},
                             {"fileSize", file.size()},
                             {"checksum", QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex())}};
    const QJsonObject release{{"version", fourHexDigits(family.version)}, {"device", family.model},
                              {"bootloaderType", family.kind},           {"timestamp", ""},
                              {"shortDescription", ""},                  {"files", QJsonArray{listed}}};
    return QJsonDocument(QJsonArray{QJsonObject{{"updateType", "fw"}, {"devices", QJsonArray{release}}}}).toJson();
}

struct Rig
{
    Rig()
    {
        folder.addModel(QStringLiteral("M3"), kM3);
        folder.addModel(QStringLiteral("R8"), kR8);
        folder.addModel(QStringLiteral("V65"), kV65);
        folder.addModel(QStringLiteral("K75"), kK75);
        folder.addModel(QStringLiteral("SonixBoot"), kSonixBoot);
        folder.addModel(QStringLiteral("K87W"), kK87W);
        folder.addModel(QStringLiteral("T2"), kT2);
        folder.addModel(QStringLiteral("P1"), kP1);
        registerDeviceFeatures(registry);
        FakeDeviceInfo::registerAs(registry, QStringLiteral("Info_Test"));
        chain = std::make_unique<TestSupport::DetectionChain>(folder.root(), registry);
        list = chain->list.get();
    }

    // The failures of every entry added from now on are counted in failures,
    // and whether its update had failed as it was offered in offeredFailed.
    void watchEntriesToCome()
    {
        QObject::connect(list, &DevicesList::deviceAdded, &context, [this](const DeviceControllerPtr& device, int) {
            const auto feature = std::dynamic_pointer_cast<IFwUpdate>(device->getFeature(QStringLiteral("IFwUpdate")));
            if (!feature)
                return;
            QObject::connect(feature.get(), &IFwUpdate::updateFailed, &context, [this] { ++failures; });
            IFwUpdate* raw = feature.get();
            if (raw->available())
                offeredFailed << raw->lastUpdateFailed();
            QObject::connect(raw, &IDeviceFeature::availableChanged, &context, [this, raw](bool available) {
                if (available)
                    offeredFailed << raw->lastUpdateFailed();
            });
        });
    }

    // The device unplugged until the program has seen it go, and plugged in again.
    bool unplugAndBack(FakeHid::EmulatedInterface* device)
    {
        device->vanish();
        const bool gone = TestSupport::waitUntil([this] { return list->devicesCount() == 0; }, 15000);
        device->replug();
        return gone;
    }

    // The update module over a local server whose index lists one firmware release.
    void startServer(const QByteArray& index)
    {
        server = std::make_unique<LocalHttpsServer>();
        QVERIFY2(!server->host().isEmpty(), qPrintable(server->error()));
        QVERIFY(server->putFile(QStringLiteral("updates_v2.json"), index));
        UpdateModule::Options options;
        options.server = {server->host(), LocalHttpsServer::caCertificates()};
        options.markerFolder = markers.path();
        options.quit = [] {};
        module = std::make_unique<UpdateModule>(options);
        QVERIFY(QTest::qWaitFor([&] { return module->updatesChecked(); }, 20000));
    }

    std::shared_ptr<IFwUpdate> fwUpdate(quint16 productId) const
    {
        return listedFirmwareFeature(*list, productId, 15000);
    }

    QObject context;
    QTemporaryDir markers;
    std::unique_ptr<LocalHttpsServer> server;
    std::unique_ptr<UpdateModule> module;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    DeviceFeaturesFactory registry;
    std::unique_ptr<TestSupport::DetectionChain> chain;
    DevicesList* list = nullptr;
    int failures = 0; // of the entries watched
    QList<bool> offeredFailed;
};

// Junk cannot be an image the NXP chip starts: its second word is no reset handler in it.
const QString kNxpJunk = QStringLiteral("the image's reset vector 0x6e0b34d1 is no Thumb code within its 65 bytes");

} // namespace

class tst_FirmwareReturns : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup()
    {
        FirmwareReturns::forgetAll();
        IFwUpdate::setRestartDeadlineForTests(0ms);
    }

    // The bootloader takes every wrong image here and the update goes through,
    // as far as the writing entry can tell. The device does not start the
    // image: the entry it comes back as fails the update. The right image is
    // confirmed by the device running it.
    void theDeviceConfirmsTheUpdate_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("image");
        for (const QString& family : families().keys()) {
            QTest::addRow("%s, the right image", qPrintable(family)) << family << QString();
            QTest::addRow("%s, one byte changed", qPrintable(family)) << family << "one byte";
        }
        for (const char* image : {"half", "other model", "junk"})
            QTest::addRow("WCH, %s", image) << "WCH" << QString::fromLatin1(image);
    }

    void theDeviceConfirmsTheUpdate()
    {
        QFETCH(QString, family);
        QFETCH(QString, image);
        const Family& f = families()[family];
        PackFolder pack;
        pack.put(packPath(f), fileOf(f, imageOf(f, image)));
        Rig rig;
        const Plugged device = plug(family, rig.hid);
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QSignalSpy writerFailed(writer.get(), &IFwUpdate::updateFailed);
        rig.watchEntriesToCome();
        Log::LogCapture capture;
        writer->updateFirmware();

        if (image.isEmpty()) {
            const QString confirmed =
                QStringLiteral("Firmware update confirmed: %1 came back running 0x%2").arg(f.model, fourHexDigits(f.version));
            QVERIFY2(TestSupport::waitUntil([&] { return capture.contains(Log::Severity::Info, confirmed); }, 30000),
                     qPrintable(capture.lines().join('\n')));
            QCOMPARE(rig.failures, 0);
        } else {
            QVERIFY2(TestSupport::waitUntil([&] { return rig.failures == 1; }, 30000),
                     qPrintable(capture.lines().join('\n')));
            QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed: %1 %2").arg(f.model, f.back)));
            const auto back = rig.fwUpdate(f.backPid);
            QVERIFY(back && back != writer);
        }
        QCOMPARE(writerFailed.size(), 0);
        QTest::qWait(100);
        QCOMPARE(rig.failures, image.isEmpty() ? 0 : 1);
    }

    // What the update index lists is what the file must be: any other image is
    // refused before anything reaches the device.
    void theIndexRefusesAnyOtherImage_data()
    {
        QTest::addColumn<QString>("family");
        for (const QString& family : families().keys())
            QTest::newRow(qPrintable(family)) << family;
    }

    void theIndexRefusesAnyOtherImage()
    {
        QFETCH(QString, family);
        const Family& f = families()[family];
        const QByteArray right = fileOf(f, imageOf(f));
        PackFolder pack;
        Rig rig;
        rig.startServer(indexListing(f, right));
        const Plugged device = plug(family, rig.hid);
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QCOMPARE(writer->lastVersion(), Version(f.version));
        QSignalSpy failed(writer.get(), &IFwUpdate::updateFailed);
        const QString path = packPath(f);
        for (const QString image : {"half", "other model", "one byte", "junk"}) {
            const QByteArray file = fileOf(f, imageOf(f, image));
            pack.put(path, file);
            Log::LogCapture capture;
            writer->updateFirmware();
            QVERIFY(TestSupport::waitUntil([&] { return !writer->updateInProgress(); }, 10000));
            // Where the image's own form already rules it out, that is said first.
            const QString why = family == "NXP" && image == "junk" ? kNxpJunk
                                : file.size() == right.size()
                                    ? QStringLiteral("the update index lists %1 with another SHA-256 digest").arg(path)
                                    : QStringLiteral("the update index lists %1 as %2 bytes, the image has %3")
                                          .arg(path)
                                          .arg(right.size())
                                          .arg(file.size());
            QVERIFY2(capture.contains(Log::Severity::Error, "Firmware image refused: " + why),
                     qPrintable(capture.lines().join('\n')));
        }
        QCOMPARE(failed.size(), 4);
        QCOMPARE(device.writer->requestsReceived(), 0);
        QCOMPARE(device.restarts(), 0);
    }

    // Without the index, an image whose own form rules it out never reaches the device either.
    void theFormOfAnImageRefusesIt()
    {
        const Family& f = families()["NXP"];
        PackFolder pack;
        pack.put(packPath(f), imageOf(f, "junk"));
        Rig rig;
        const Plugged device = plug("NXP", rig.hid);
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QSignalSpy failed(writer.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        writer->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return failed.size() == 1; }, 10000));
        QVERIFY(capture.contains(Log::Severity::Error, "Firmware image refused: " + kNxpJunk));
        QVERIFY(!writer->updateInProgress());
        QCOMPARE(device.writer->requestsReceived(), 0);
    }

    // The reset never reaches the mouse, which runs on in its bootloader: the
    // entry that wrote the image fails the update once it has waited for the
    // restart, and the update state ends.
    void aDeviceThatNeverRestartsFailsTheUpdate()
    {
        const Family& f = families()["WCH"];
        PackFolder pack;
        pack.put(packPath(f), imageOf(f));
        IFwUpdate::setRestartDeadlineForTests(2s);
        Rig rig;
        const Plugged device = plug("WCH", rig.hid);
        device.writer->injectFault(FakeHid::Fault::LoseRequest, 1, Emu::WchBootloaderDevice::isCommand(0x84));
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QSignalSpy failed(writer.get(), &IFwUpdate::updateFailed);
        rig.watchEntriesToCome();
        Log::LogCapture capture;
        writer->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return capture.contains("WCH firmware update complete"); }, 20000));
        QVERIFY(writer->updateInProgress());
        QVERIFY(TestSupport::waitUntil([&] { return failed.size() == 1; }, 20000));
        QVERIFY(capture.contains(Log::Severity::Error,
                                 "Firmware update failed: M3 did not restart into its new firmware within 2 s"));
        QVERIFY(!writer->updateInProgress());
        QCOMPARE(device.restarts(), 0);
        QCOMPARE(rig.failures, 0);

        // Unplugged and plugged in again, as the user is asked to: its entry does not go on by itself.
        QVERIFY(writer->lastUpdateFailed());
        QVERIFY(rig.unplugAndBack(device.writer));
        QVERIFY(TestSupport::waitUntil([&] { return rig.offeredFailed.size() == 1; }, 15000));
        QCOMPARE(rig.offeredFailed, QList<bool>{true});
    }

    // A device back in its bootloader after a wrong image would take the same
    // image again if its entry went on by itself: that entry is offered as one
    // whose update failed, from the moment it is offered, and so is the entry
    // it is rebuilt as when it is unplugged and plugged in again. An update the
    // user starts there is a new one, and the device back running it is well.
    void aDeviceBackInItsBootloaderWaitsForTheUser_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* family : {"WCH", "RZ", "NXP"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }

    void aDeviceBackInItsBootloaderWaitsForTheUser()
    {
        QFETCH(QString, family);
        const Family& f = families()[family];
        PackFolder pack;
        pack.put(packPath(f), imageOf(f, "one byte"));
        Rig rig;
        const Plugged device = plug(family, rig.hid);
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QVERIFY(!writer->lastUpdateFailed());
        rig.watchEntriesToCome();
        Log::LogCapture capture;
        writer->updateFirmware();
        QVERIFY2(TestSupport::waitUntil([&] { return rig.failures == 1; }, 30000), qPrintable(capture.lines().join('\n')));
        const auto back = rig.fwUpdate(f.backPid);
        QVERIFY(back && back != writer && back->bootloaderModeActive());
        QVERIFY(back->lastUpdateFailed());
        QCOMPARE(rig.offeredFailed, QList<bool>{true});

        QVERIFY(rig.unplugAndBack(device.bootloaderNow()));
        QVERIFY(TestSupport::waitUntil([&] { return rig.offeredFailed.size() == 2; }, 15000));
        QCOMPARE(rig.offeredFailed.last(), true);
        const auto again = rig.fwUpdate(f.backPid);
        QVERIFY(again && again != back && again->lastUpdateFailed());

        pack.put(packPath(f), imageOf(f));
        QSignalSpy cleared(again.get(), &IFwUpdate::lastUpdateFailedChanged);
        again->updateFirmware();
        const QString confirmed =
            QStringLiteral("Firmware update confirmed: %1 came back running 0x%2").arg(f.model, fourHexDigits(f.version));
        QVERIFY2(TestSupport::waitUntil([&] { return capture.contains(Log::Severity::Info, confirmed); }, 30000),
                 qPrintable(capture.lines().join('\n')));
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(rig.offeredFailed.last(), false);
        QCOMPARE(rig.failures, 1);
    }
};

QTEST_GUILESS_MAIN(tst_FirmwareReturns)
#include "tst_FirmwareReturns.moc"
