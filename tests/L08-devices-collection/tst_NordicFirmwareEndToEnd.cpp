// The Nordic update end to end: an emulated device of the maker found by the
// real detector, built by the real factory from a test catalogue whose entries
// want the doubled report id, sent into its bootloader, found again as a
// serial port (the enumerator lists the socat pseudo-terminal), flashed
// through the real feature, client, queue and serial transport, and back under
// its USB identity with the new version.

#include "L07-devices-factory/CatalogueFolder.h"

#include "DetectionChain.h"
#include "FutureWait.h"
#include "firmware/SyntheticImage.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "Nordic/NordicFlashDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FirmwarePackFolder.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr quint16 kRelease = 0x0120;
constexpr quint16 kNewRelease = 0x0121;

// A keyboard's running firmware, its older firmware and its serial bootloader,
// the running ones wanting the doubled report id in their entry packet.
const QByteArray kZ9 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4099"}}, "hwVersions": {"low": "0x0120"},
   "transports": [{"type": "usb-endpoint-raw-nordic", "data": {"interfaceNum": 3, "usagePage": "0xFFA0", "usage": "0x0001", "maxBufferSize": 8}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "Z9", "deviceType": "Keyboard"}},
                {"name": "FwUpdate_Nordic_Zazidi", "config": {"bootloaderMode": false, "doubleReportID": true}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4099"}}, "hwVersions": {"high": "0x011F"}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-raw-nordic", "data": {"interfaceNum": 3, "usagePage": "0xFFA0", "usage": "0x0001", "maxBufferSize": 8}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "Z9", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_Nordic_Zazidi", "config": {"bootloaderMode": false, "doubleReportID": true}}]},
  {"id": {"type": "com", "data": {"vid": "0x3151", "pid": "0x4099"}}, "isInoperable": true,
   "transport": {"type": "com-bootloader-nordic"},
   "features": [{"name": "Info_Test", "config": {"codeName": "Z9", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_Nordic_Zazidi", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

// Made at first use: the image maker's own constants are set up by then.
QByteArray testImage()
{
    static const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("Z9"), 0x0121, 10000);
    return image;
}

struct Rig
{
    // namedVersion: the version the init packet names, which the device runs once it has taken the image;
    // dieAfter: the image's bytes after which the bootloader vanishes (-1: never).
    explicit Rig(quint16 namedVersion = kNewRelease, int dieAfter = -1)
        : pack({{QStringLiteral("Z9/0121/Nordic/0121.dat"), Emu::NordicDfuDevice::initPacket(testImage(), namedVersion)},
                {QStringLiteral("Z9/0121/Nordic/0121.bin"), testImage()}})
    {
        folder.addModel(QStringLiteral("Z9"), kZ9);
        registerDeviceFeatures(registry);
        FakeDeviceInfo::registerAs(registry, QStringLiteral("Info_Test"));
        Emu::NordicFlashDevice::Options options;
        options.containerId = QStringLiteral("z9");
        options.productId = options.serialProductId = 0x4099;
        options.release = kRelease;
        options.entryPacket = QByteArray::fromHex("349168389716B955");
        options.bootloader.dieAfter = dieAfter;
        device = std::make_unique<Emu::NordicFlashDevice>(hid, ports, options);
        chain = std::make_unique<TestSupport::DetectionChain>(folder.root(), registry);
    }

    // The firmware feature of the one device listed, once available, in the stage asked for.
    std::shared_ptr<IFwUpdate> fwUpdate(bool bootloaderMode, quint16 release = 0) const
    {
        std::shared_ptr<IFwUpdate> found;
        TestSupport::waitUntil(
            [&] {
                if (chain->list->devicesCount() != 1)
                    return false;
                found = std::dynamic_pointer_cast<IFwUpdate>(
                    chain->list->deviceAt(0)->getFeature(QStringLiteral("IFwUpdate")));
                return found && found->available() && found->bootloaderModeActive() == bootloaderMode
                       && (release == 0 || found->currentVersion() == release);
            },
            15000);
        return found;
    }

    static bool run(const std::shared_ptr<IFwUpdate>& feature)
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 30000);
    }

    FirmwarePackFolder pack;
    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator ports;
    CatalogueFolder folder;
    DeviceFeaturesFactory registry;
    std::unique_ptr<Emu::NordicFlashDevice> device;
    std::unique_ptr<TestSupport::DetectionChain> chain;
};

} // namespace

class tst_NordicFirmwareEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    void bothStages()
    {
        Rig rig;
        {
            const auto running = rig.fwUpdate(false, kRelease);
            QVERIFY(running);
            QVERIFY(running->updateAvailable());
            QVERIFY(Rig::run(running));
        }
        QCOMPARE(rig.device->ignoredReports(), 0);
        const auto bootloader = rig.fwUpdate(true);
        QVERIFY(bootloader);
        QVERIFY(rig.device->bootloader());
        QSignalSpy progress(bootloader.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(bootloader.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        bootloader->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return rig.device->running(); }, 30000));
        QCOMPARE(progress.value(0).value(0).toInt(), 40);
        QCOMPARE(progress.value(1).value(0).toInt(), 81);
        QCOMPARE(failed.size(), 0);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Update successfull")));
        QVERIFY(rig.fwUpdate(false, kNewRelease));
        QCOMPARE(rig.device->release(), kNewRelease);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Firmware update confirmed: Z9 came back running 0x0121")));
    }

    // The bootloader unplugged in the middle of the image: the update fails at
    // once, and the window is told why.
    void anUnplugInTheMiddleIsSaidAtOnce()
    {
        Rig rig(kNewRelease, 4000);
        {
            const auto running = rig.fwUpdate(false, kRelease);
            QVERIFY(running);
            QVERIFY(Rig::run(running));
        }
        const auto bootloader = rig.fwUpdate(true);
        QVERIFY(bootloader);
        QSignalSpy said(&FirmwareOutcomes::instance(), &FirmwareOutcomes::updateFailed);
        Log::LogCapture capture;
        bootloader->updateFirmware();
        QVERIFY2(TestSupport::waitUntil([&] { return said.size() == 1; }, 30000), qPrintable(capture.lines().join('\n')));
        QVERIFY(!said.first().at(1).toString().isEmpty());
        QCOMPARE(said.first().at(2).toBool(), false);
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed")));
        QVERIFY(!rig.device->running());
    }

    // Files that say 0121 and hold 0122: the bootloader takes them, and only the
    // device back under its USB identity shows the update did not give 0121.
    void aDeviceBackAtAnotherVersionFailsTheUpdate()
    {
        Rig rig(0x0122);
        {
            const auto running = rig.fwUpdate(false, kRelease);
            QVERIFY(running);
            QVERIFY(Rig::run(running));
        }
        const auto bootloader = rig.fwUpdate(true);
        QVERIFY(bootloader);
        QSignalSpy failed(bootloader.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        bootloader->updateFirmware();
        const auto back = rig.fwUpdate(false, 0x0122);
        QVERIFY(back);
        QCOMPARE(failed.size(), 0);
        QVERIFY2(TestSupport::waitUntil([&] {
                     return capture.contains(Log::Severity::Error,
                                             QStringLiteral("Firmware update failed: Z9 came back running 0x0122, not 0x0121"));
                 }, 15000),
                 qPrintable(capture.lines().join('\n')));
    }
};

QTEST_MAIN(tst_NordicFirmwareEndToEnd)
#include "tst_NordicFirmwareEndToEnd.moc"
