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
//
// Only the device written answers its update: another device of the model,
// plugged in while the image goes or while the device restarts, decides
// nothing whatever it runs. A device unplugged in the middle of its update,
// or not back within the window, is said to have failed at that moment.

#include "L07-devices-factory/CatalogueFolder.h"
#include "FirmwareCatalogues.h"
#include "ListedFirmwareFeature.h"

#include "DetectionChain.h"
#include "Evision/EvisionBootloaderDevice.h"
#include "Evision/EvisionWirelessFlashDevice.h"
#include "FutureWait.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"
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

#include <atomic>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeHid::EmulatedInterface::Matcher)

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

// The firmware feature of the entry of that product id in that port, once available.
std::shared_ptr<IFwUpdate> featureAt(const DevicesList& list, quint16 productId, const QString& port, int timeoutMs = 15000)
{
    std::shared_ptr<IFwUpdate> found;
    TestSupport::waitUntil(
        [&] {
            for (const DeviceControllerPtr& device : list.devicesByPid(productId)) {
                if (device->place().port != port)
                    continue;
                found = std::dynamic_pointer_cast<IFwUpdate>(device->getFeature(QStringLiteral("IFwUpdate")));
                if (found && found->available())
                    return true;
            }
            found.reset();
            return false;
        },
        timeoutMs);
    return found;
}

// A device of the family in its bootloader (the one written: "m3", "v65") or
// running a release (another one, in a port of its own), restarting slowly
// enough for another to be plugged in meanwhile.
struct TwoOfAModel
{
    std::shared_ptr<void> device;
    FakeHid::EmulatedInterface* writer = nullptr;
    std::function<bool()> away; // between its identities
};

constexpr std::chrono::milliseconds kSlowRestart{5000};

TwoOfAModel plugInBootloader(const QString& family, FakeHid::FakeHidBackend& hid)
{
    if (family == "WCH") {
        Emu::WchMouse::Options options;
        options.startsInBootloader = true;
        options.restartGap = kSlowRestart;
        options.bootloaderLatency = std::chrono::milliseconds(5);
        auto mouse = std::make_shared<Emu::WchMouse>(hid, options);
        return {mouse, mouse->bootloader(), [raw = mouse.get()] { return !raw->bootloader() && !raw->running(); }};
    }
    Emu::NxpKeyboard::Options options;
    options.startsInBootloader = true;
    options.restartGap = kSlowRestart;
    auto v65 = std::make_shared<Emu::NxpKeyboard>(hid, options);
    v65->bootloader()->setClosingDelay(std::chrono::milliseconds(1000));
    return {v65, v65->bootloader(), [raw = v65.get()] {
                return !raw->running() && (!raw->bootloader() || raw->bootloader()->left());
            }};
}

std::shared_ptr<void> plugRunning(const QString& family, FakeHid::FakeHidBackend& hid, quint16 release)
{
    if (family == "WCH") {
        Emu::WchMouse::Options options;
        options.release = release;
        options.containerId = QStringLiteral("other-m3");
        return std::make_shared<Emu::WchMouse>(hid, options);
    }
    Emu::NxpKeyboard::Options options;
    options.release = release;
    options.containerId = QStringLiteral("other-v65");
    options.path = "/dev/hidraw-other-v65";
    return std::make_shared<Emu::NxpKeyboard>(hid, options);
}

// The n-th output report that matches, counted on any thread.
FakeHid::EmulatedInterface::Matcher nth(int n, FakeHid::EmulatedInterface::Matcher matches = {})
{
    auto seen = std::make_shared<std::atomic<int>>(0);
    return [seen, n, matches](const QByteArray& report) {
        return (!matches || matches(report)) && ++*seen == n;
    };
}

// An NXP bootloader command of that tag; data reports with 0.
FakeHid::EmulatedInterface::Matcher nxpReport(quint8 tag)
{
    return [tag](const QByteArray& report) {
        return report.size() > 4 && (tag == 0 ? report.at(0) == 2 : report.at(0) == 1 && quint8(report.at(4)) == tag);
    };
}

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
        FirmwareReturns::setWindowForTests(0ms);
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

    // A second device of the model is plugged in while the first is written,
    // or while it restarts: it runs the version written, or the one before.
    // It answers nothing: the device written comes back in its bootloader after
    // a wrong image and fails the update, or comes back running the right one
    // and confirms it.
    void anotherDeviceOfTheModelDecidesNothing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("duringTheWrite");
        QTest::addColumn<quint16>("otherRelease");
        QTest::newRow("WCH, a wrong image, another M3 on 0x0103 plugged in during the write")
            << "WCH" << "one byte" << true << quint16(0x0103);
        QTest::newRow("WCH, a wrong image, another M3 on 0x0103 plugged in during the restart")
            << "WCH" << "one byte" << false << quint16(0x0103);
        QTest::newRow("WCH, the right image, another M3 on 0x0102 plugged in during the restart")
            << "WCH" << QString() << false << quint16(0x0102);
        QTest::newRow("NXP, a wrong image, another V65 on 0x0201 plugged in during the write")
            << "NXP" << "one byte" << true << quint16(0x0201);
        QTest::newRow("NXP, the right image, another V65 on 0x0200 plugged in during the restart")
            << "NXP" << QString() << false << quint16(0x0200);
    }

    void anotherDeviceOfTheModelDecidesNothing()
    {
        QFETCH(QString, family);
        QFETCH(QString, image);
        QFETCH(bool, duringTheWrite);
        QFETCH(quint16, otherRelease);
        const Family& f = families()[family];
        const QString port = family == "WCH" ? QStringLiteral("m3") : QStringLiteral("v65");
        const QString otherPort = QStringLiteral("other-") + port;
        PackFolder pack;
        pack.put(packPath(f), imageOf(f, image));
        Rig rig;
        const TwoOfAModel written = plugInBootloader(family, rig.hid);
        const auto writer = featureAt(*rig.list, f.writerPid, port);
        QVERIFY(writer);
        rig.watchEntriesToCome();
        QSignalSpy said(&FirmwareOutcomes::instance(), &FirmwareOutcomes::updateFailed);
        Log::LogCapture capture;
        std::shared_ptr<void> other;
        const auto plugOther = [&] {
            if (!other)
                other = plugRunning(family, rig.hid, otherRelease);
        };
        if (duringTheWrite)
            QObject::connect(writer.get(), &IFwUpdate::installProgressChanged, &rig.context, plugOther);
        writer->updateFirmware();
        if (duringTheWrite) {
            QVERIFY(TestSupport::waitUntil([&] { return other != nullptr; }, 20000));
            QVERIFY(featureAt(*rig.list, family == "WCH" ? 0x4024 : 0x4020, otherPort));
            QVERIFY2(writer->updateInProgress(), "the other device came after the write");
        } else {
            QVERIFY(TestSupport::waitUntil([&] { return written.away(); }, 20000));
            plugOther();
            QVERIFY(featureAt(*rig.list, family == "WCH" ? 0x4024 : 0x4020, otherPort));
            QVERIFY2(written.away(), "the device written came back before the other was listed");
        }

        const QString confirmed =
            QStringLiteral("Firmware update confirmed: %1 came back running 0x%2").arg(f.model, fourHexDigits(f.version));
        if (image.isEmpty()) {
            QVERIFY2(TestSupport::waitUntil([&] { return capture.contains(Log::Severity::Info, confirmed); }, 30000),
                     qPrintable(capture.lines().join('\n')));
            TestSupport::waitUntil([] { return false; }, int(FirmwareReturns::kSettle.count()) + 500);
            QVERIFY2(!capture.contains(QStringLiteral("Firmware update failed")), qPrintable(capture.lines().join('\n')));
            QCOMPARE(said.size(), 0);
        } else {
            QVERIFY2(TestSupport::waitUntil([&] { return rig.failures == 1; }, 30000),
                     qPrintable(capture.lines().join('\n')));
            QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed: %1 %2").arg(f.model, f.back)));
            QVERIFY2(!capture.contains(QStringLiteral("Firmware update confirmed")), qPrintable(capture.lines().join('\n')));
            const auto back = featureAt(*rig.list, f.backPid, port);
            QVERIFY(back && back->lastUpdateFailed());
            QCOMPARE(said.size(), 1);
            QCOMPARE(said.first().at(1).toString(), QStringLiteral("%1 %2").arg(f.model, f.back));
            QCOMPARE(said.first().at(2).toBool(), true); // the image is the cause
        }
        const auto others = featureAt(*rig.list, family == "WCH" ? 0x4024 : 0x4020, otherPort);
        QVERIFY(others && !others->lastUpdateFailed());
    }

    // The device unplugged in the middle of its update, at each of its steps:
    // the update fails at once, with a reason on screen, and the device
    // plugged in again is not told of a second time.
    void anUnplugInTheMiddleIsSaidAtOnce_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<FakeHid::EmulatedInterface::Matcher>("at");
        using W = Emu::WchBootloaderDevice;
        QTest::newRow("WCH, at the erase") << "WCH" << W::isCommand(W::kErase);
        QTest::newRow("WCH, at the write") << "WCH" << W::isCommand(W::kWriteBlock, 64);
        QTest::newRow("WCH, at the verify") << "WCH" << W::isCommand(W::kVerifyBlock, 64);
        QTest::newRow("WCH, at the commit") << "WCH" << W::isCommand(W::kCommit);
        QTest::newRow("NXP, at the erase") << "NXP" << nxpReport(0x02);
        QTest::newRow("NXP, at the write") << "NXP" << nth(10, nxpReport(0));
        for (const char* family : {"RZ", "Sonix", "Wireless", "Telink", "Realtek"})
            QTest::addRow("%s, at the write", family) << QString::fromLatin1(family) << nth(10);
    }

    void anUnplugInTheMiddleIsSaidAtOnce()
    {
        QFETCH(QString, family);
        QFETCH(FakeHid::EmulatedInterface::Matcher, at);
        const Family& f = families()[family];
        PackFolder pack;
        pack.put(packPath(f), fileOf(f, imageOf(f)));
        Rig rig;
        const Plugged device = plug(family, rig.hid);
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QSignalSpy said(&FirmwareOutcomes::instance(), &FirmwareOutcomes::updateFailed);
        Log::LogCapture capture;
        device.writer->injectFault(FakeHid::Fault::Vanish, 1, at);
        writer->updateFirmware();
        QVERIFY2(TestSupport::waitUntil([&] { return said.size() == 1; }, 15000), qPrintable(capture.lines().join('\n')));
        QVERIFY(device.writer->hasVanished());
        QVERIFY(!said.first().at(1).toString().isEmpty());
        QCOMPARE(said.first().at(2).toBool(), false); // the image is not the cause
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed")));
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 15000));

        // Plugged in again, the device shows where it stands; nothing more is said.
        device.writer->replug();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 1; }, 15000));
        TestSupport::waitUntil([] { return false; }, int(FirmwareReturns::kSettle.count()) + 500);
        QCOMPARE(said.size(), 1);
    }

    // A device that does not come back within the window after its image went
    // through: the update fails then, said once, and the device back later
    // still shows how it ended (here, still in its bootloader).
    void aDeviceNotBackInTimeIsSaid()
    {
        const Family& f = families()["WCH"];
        PackFolder pack;
        pack.put(packPath(f), imageOf(f));
        FirmwareReturns::setWindowForTests(2s);
        Rig rig;
        const Plugged device = plug("WCH", rig.hid);
        // Unplugged as the reset arrives: the image went through, and the mouse never restarts.
        device.writer->injectFault(FakeHid::Fault::Vanish, 1, Emu::WchBootloaderDevice::isCommand(0x84));
        const auto writer = rig.fwUpdate(f.writerPid);
        QVERIFY(writer);
        QSignalSpy said(&FirmwareOutcomes::instance(), &FirmwareOutcomes::updateFailed);
        Log::LogCapture capture;
        writer->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 20000));
        QCOMPARE(said.size(), 0); // gone as a restart goes
        QVERIFY2(TestSupport::waitUntil([&] { return said.size() == 1; }, 15000), qPrintable(capture.lines().join('\n')));
        QCOMPARE(said.first().at(1).toString(),
                 QStringLiteral("M3 did not come back within 2 s of its restart, so its new firmware is not confirmed"));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed: M3 did not come back")));

        rig.watchEntriesToCome();
        device.writer->replug();
        const auto back = rig.fwUpdate(f.backPid);
        QVERIFY(back);
        QVERIFY(back->lastUpdateFailed());
        QVERIFY2(TestSupport::waitUntil(
                     [&] {
                         return capture.contains(Log::Severity::Info, QStringLiteral("After its failed firmware update M3 "
                                                                                     "came back in its bootloader"));
                     },
                     15000),
                 qPrintable(capture.lines().join('\n')));
        QCOMPARE(said.size(), 1);
        QCOMPARE(rig.failures, 0);
    }
};

QTEST_GUILESS_MAIN(tst_FirmwareReturns)
#include "tst_FirmwareReturns.moc"
