// The NXP firmware update of the V65. The bootloader stage over the emulated
// MCU bootloader: progress, the outcome of each failure and images that must
// not be written. Then both stages end to end over the built-in catalogue: the
// real detector, factory and devices list find the running keyboard, its
// update sends the entry write, the bootloader identity is found and flashed,
// and the keyboard returns running the new version.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "FutureWait.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_NXP.h"
#include "NXP/NxpKeyboard.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Emu::NxpBootloaderDevice;

namespace {

const QString kFile = QStringLiteral("V65/0201/NXP/0201.bin");

// A pack folder of the test's own holding the one file, in place of ":/firmware/".
struct PackFolder
{
    explicit PackFolder(const std::optional<QByteArray>& contents)
    {
        IFwUpdate::setPackRootForTests(dir.path());
        QDir(dir.path()).mkpath(QFileInfo(kFile).path());
        QFile file(dir.filePath(kFile));
        if (contents && file.open(QIODevice::WriteOnly))
            file.write(*contents);
    }
    ~PackFolder() { IFwUpdate::setPackRootForTests({}); }

    QTemporaryDir dir;
};

QByteArray image(int size)
{
    return Emu::SyntheticImage::makeCortexM(QStringLiteral("V65"), 0x0201, size);
}

QList<int> values(const QSignalSpy& spy)
{
    QList<int> list;
    for (const auto& signal : spy)
        list << signal.at(0).toInt();
    return list;
}

Emu::NxpKeyboard::Options inBootloader()
{
    Emu::NxpKeyboard::Options options;
    options.startsInBootloader = true;
    options.restartGap = std::chrono::milliseconds(10);
    return options;
}

// The bootloader stage on a device of its own, without the catalogue.
struct BootRig
{
    explicit BootRig(const std::optional<QByteArray>& file)
        : pack(file), keyboard(hid, inBootloader()), device(keyboard.bootloader()), fake(0x0001)
    {
        NXP::Bootloader::Timing timing;
        timing.replyTimeoutMs = 150;
        bootloader = std::make_shared<NXP::Bootloader>(FakeHid::endpointOf(device->info(), 36), timing);
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("V65");
        info->m_deviceType = DeviceInfoParameters::Bootloader;
        feature = fake.add<FwUpdate_NXP>(QJsonObject{{"bootloaderMode", true}, {"ignoreVersion", true}},
                                         QList<std::any>{bootloader});
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    // Runs the update until it ends, or until the device has left.
    bool update()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress() || keyboard.running(); }, 20000);
    }

    PackFolder pack;
    FakeHid::FakeHidBackend hid;
    Emu::NxpKeyboard keyboard;
    NxpBootloaderDevice* device;
    std::shared_ptr<NXP::Bootloader> bootloader;
    FakeDevice fake;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FwUpdate_NXP> feature;
    bool ready = false;
};

using Knob = std::function<void(NxpBootloaderDevice&)>;

} // namespace

Q_DECLARE_METATYPE(Knob)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class tst_FwUpdate_NXP : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // 100 bytes at a packet size of 32: the progress, and the update still running
    // when the device leaves for its new firmware.
    void bootloaderStageWrites()
    {
        BootRig rig(image(100));
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_NXP"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("NXP"));
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->bootloaderModeActive());
        QVERIFY(rig.feature->inoperableInBootloaderMode() && !rig.feature->forceUpdateAvailable());
        QVERIFY(rig.feature->updateAvailable()); // "ignoreVersion"
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(values(progress), (QList<int>{32, 64, 96, 100}));
        QCOMPARE(rig.feature->fwSize(), 100);
        QVERIFY(rig.feature->updateInProgress());
        QCOMPARE(failed.size(), 0);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Loaded bin firmware file")));
        QCOMPARE(rig.keyboard.release(), quint16(0x0201));
    }

    // Each failure: one updateFailed, the update state ended, no Reset, the device in its bootloader.
    void bootloaderStageFails_data()
    {
        QTest::addColumn<Knob>("knob");
        QTest::addColumn<bool>("oldFirmwareKept");
        QTest::newRow("GetProperty times out") << Knob([](auto& d) { d.setNoResponse(0x07); }) << true;
        QTest::newRow("erase error status") << Knob([](auto& d) { d.setStatus(0x02, 105); }) << true;
        QTest::newRow("data phase error status") << Knob([](auto& d) { d.setDataPhaseStatus(10202); }) << false;
    }
    void bootloaderStageFails()
    {
        QFETCH(Knob, knob);
        QFETCH(bool, oldFirmwareKept);
        BootRig rig(image(100));
        knob(*rig.device);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        QSignalSpy sizes(rig.feature.get(), &IFwUpdate::fwSizeChanged);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), 1);
        QVERIFY(!rig.feature->updateInProgress());
        QCOMPARE(rig.feature->fwSize(), 0);
        QCOMPARE(sizes.last().at(0).toInt(), 0);
        QVERIFY(capture.contains(Log::Severity::Error,
                                 QStringLiteral("Firmware update failed: [FwUpdate_NXP::updateFirmware, Result is negative]")));
        QVERIFY(!rig.device->tags().contains(0x0B));
        QCOMPARE(rig.device->flash().hasFirmware(), oldFirmwareKept);
        if (failed.size() == 1 && rig.device->tags() == QList<quint8>{0x07})
            QVERIFY(rig.device->dataLengths().isEmpty()); // nothing erased or written
        TestSupport::spinFor(100);
        QCOMPARE(rig.keyboard.bootloader(), rig.device);
        QCOMPARE(rig.keyboard.restarts(), 0);
    }

    // Images refused before anything reaches the device, and a missing one.
    void imagesNotWritten_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("failures");
        QTest::newRow("empty") << std::optional<QByteArray>(QByteArray()) << "Firmware image refused: the image is empty" << 1;
        QTest::newRow("past the erased region") << std::optional<QByteArray>(QByteArray(0x60001, 'x'))
                                                << "larger than the 393216 bytes the bootloader erases" << 1;
        QTest::newRow("missing") << std::optional<QByteArray>() << "Could not get firmware file!" << 0;
    }
    void imagesNotWritten()
    {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(QString, log);
        QFETCH(int, failures);
        BootRig rig(file);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), failures);
        QVERIFY2(capture.contains(log), qPrintable(log));
        QVERIFY(rig.device->outputReports().isEmpty());
    }

    // Both stages over the catalogue: the running V65 offers the update and is
    // sent into its bootloader, found as 0x4021, flashed and back with 0x0201.
    void twoStagesOverTheCatalogue()
    {
        PackFolder pack(image(100));
        CatalogueDevices devices;
        Emu::NxpKeyboard::Options options;
        options.restartGap = std::chrono::milliseconds(10);
        Emu::NxpKeyboard keyboard(devices.hid, options);
        devices.list->enablePolling(true);
        {
            const auto running = fwUpdateOf(devices, 0x4020);
            QVERIFY(running);
            QVERIFY(running->updateAvailable());
            QVERIFY(running->bootloaderModeNeeded() && !running->bootloaderModeActive());
            QSignalSpy active(running.get(), &IFwUpdate::updateInProgressChanged);
            QSignalSpy failed(running.get(), &IFwUpdate::updateFailed);
            running->updateFirmware();
            QVERIFY(TestSupport::waitUntil([&] { return !running->updateInProgress(); }));
            QCOMPARE(values(active), (QList<int>{1, 0})); // ended without waiting for the device
            QCOMPARE(running->fwSize(), 0);
            QCOMPARE(failed.size(), 0);
        }
        QVERIFY(TestSupport::waitUntil([&] { return keyboard.bootloader() != nullptr; }));
        QCOMPARE(keyboard.entryWrites(), QList<QByteArray>{QByteArray(1, '\x01')});

        const auto boot = fwUpdateOf(devices, 0x4021);
        QVERIFY(boot);
        QVERIFY(devices.list->devicesByPid(0x4021).first()->isInoperable());
        QVERIFY(boot->bootloaderModeActive() && boot->updateAvailable());
        QSignalSpy progress(boot.get(), &IFwUpdate::installProgressChanged);
        boot->updateFirmware();
        const auto updated = fwUpdateOf(devices, 0x4020);
        QVERIFY(updated);
        QCOMPARE(values(progress), (QList<int>{32, 64, 96, 100}));
        QCOMPARE(updated->currentVersion(), Version(0x0201));
        QVERIFY(!updated->updateAvailable());
        QCOMPARE(keyboard.restarts(), 2);
    }

    // Firmware older than the program configures: an inoperable entry offering only the update.
    void oldFirmwareOffersOnlyTheUpdate()
    {
        PackFolder pack(image(100));
        CatalogueDevices devices;
        Emu::NxpKeyboard::Options options;
        options.release = 0x0150;
        Emu::NxpKeyboard keyboard(devices.hid, options);
        devices.list->enablePolling(true);
        const auto feature = fwUpdateOf(devices, 0x4020);
        QVERIFY(feature);
        const auto device = devices.list->devicesByPid(0x4020).first();
        QVERIFY(device->isInoperable());
        QStringList names;
        for (const auto& each : device->features())
            names << each->names().last();
        QCOMPARE(names, (QStringList{"DeviceInfo", "FwUpdate_NXP"}));
        QVERIFY(feature->updateAvailable());
    }

    // A refused image never reaches the running keyboard either.
    void runningStageRefusesAnEmptyImage()
    {
        PackFolder pack(QByteArray{});
        CatalogueDevices devices;
        Emu::NxpKeyboard keyboard(devices.hid, {});
        devices.list->enablePolling(true);
        const auto running = fwUpdateOf(devices, 0x4020);
        QVERIFY(running);
        QSignalSpy failed(running.get(), &IFwUpdate::updateFailed);
        running->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return !running->updateInProgress(); }));
        QCOMPARE(failed.size(), 1);
        TestSupport::spinFor(100);
        QVERIFY(keyboard.entryWrites().isEmpty());
        QVERIFY(keyboard.running());
    }

private:
    // The firmware feature of the one device listed under the product id, once it is available.
    static std::shared_ptr<IFwUpdate> fwUpdateOf(const CatalogueDevices& devices, quint16 productId)
    {
        std::shared_ptr<IFwUpdate> found;
        TestSupport::waitUntil(
            [&] {
                const auto listed = devices.list->devicesByPid(productId);
                if (devices.list->devicesCount() != 1 || listed.size() != 1)
                    return false;
                found = std::dynamic_pointer_cast<IFwUpdate>(listed.first()->getFeature(QStringLiteral("IFwUpdate")));
                return found && found->available();
            },
            10000);
        return found;
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_NXP)
#include "tst_FwUpdate_NXP.moc"
