// In-place firmware updates end to end: an emulated Telink or Realtek device
// found by the real detector, built by the real factory from a catalogue and
// the registered feature classes, flashed through its update interface by the
// real feature, bootloader client, queue and transport, restarting with the
// new release and found again. Firmware comes from the test pack.

#include "L07-devices-factory/CatalogueFolder.h"
#include "FirmwareCatalogues.h"

#include "DetectionChain.h"
#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "Telink/TelinkOtaDevice.h"
#include "features/FakeDeviceInfo.h"
#include "firmware/PackFolder.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Log::Severity;

namespace {

using namespace FirmwareCatalogues;

constexpr quint16 kT2Pid = 0x4060;
constexpr quint16 kT3Pid = 0x4061;
constexpr quint16 kP1Pid = 0x4050;
// The releases of the test pack.
constexpr quint16 kTelinkRelease = 0x0102;
constexpr quint16 kRealtekRelease = 0x0105;

struct Rig
{
    Rig()
    {
        folder.addModel(QStringLiteral("T2"), kT2);
        folder.addModel(QStringLiteral("T3"), kT3);
        folder.addModel(QStringLiteral("P1"), kP1);
        registerDeviceFeatures(registry);
        FakeDeviceInfo::registerAs(registry, QStringLiteral("Info_Test"));
        chain = std::make_unique<TestSupport::DetectionChain>(folder.root(), registry);
        list = chain->list.get();
    }

    Emu::TelinkOtaDevice& plugTelink(bool longReports, quint16 release = 0x0100)
    {
        Emu::TelinkOtaDevice::Options options;
        options.longReports = longReports;
        options.model = longReports ? QStringLiteral("T3") : QStringLiteral("T2");
        options.endpoint.productId = longReports ? kT3Pid : kT2Pid;
        options.endpoint.usage = longReports ? 0x0002 : 0x0001;
        options.release = release;
        telink = std::make_unique<Emu::TelinkOtaDevice>(hid, options);
        return *telink;
    }

    Emu::RealtekUpdateDevice& plugRealtek(quint16 release = 0x0100)
    {
        Emu::RealtekUpdateDevice::Options options;
        options.release = release;
        realtek = std::make_unique<Emu::RealtekUpdateDevice>(hid, options);
        return *realtek;
    }

    // The firmware feature of the one device listed, once it is available and runs release.
    std::shared_ptr<IFwUpdate> fwUpdate(quint16 release) const
    {
        std::shared_ptr<IFwUpdate> found;
        TestSupport::waitUntil(
            [&] {
                if (list->devicesCount() != 1)
                    return false;
                found = std::dynamic_pointer_cast<IFwUpdate>(list->deviceAt(0)->getFeature(QStringLiteral("IFwUpdate")));
                return found && found->available() && found->currentVersion() == release;
            },
            10000);
        return found;
    }

    // Starts the update; true once it has failed or the device has gone for its restart.
    bool runUntilEnded(const std::shared_ptr<IFwUpdate>& feature) const
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress() || list->devicesCount() == 0; },
                                      20000);
    }

    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    DeviceFeaturesFactory registry;
    std::unique_ptr<TestSupport::DetectionChain> chain;
    DevicesList* list = nullptr;
    std::unique_ptr<Emu::TelinkOtaDevice> telink;
    std::unique_ptr<Emu::RealtekUpdateDevice> realtek;
};

QList<int> values(const QSignalSpy& spy)
{
    QList<int> values;
    for (const auto& signal : spy)
        values << signal.at(0).toInt();
    return values;
}

} // namespace

class tst_InPlaceFirmwareEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // T2 and T3 take the pack's 4 KiB image in place: the progress rises in
    // whole steps to 100, the update stays on until the device restarts, and it
    // comes back running the new release.
    void telinkDevicesAreFlashedInPlace_data()
    {
        QTest::addColumn<bool>("longReports");
        QTest::addColumn<int>("largestStep");
        QTest::newRow("T2, short reports") << false << 1;
        QTest::newRow("T3, long reports") << true << 2;
    }
    void telinkDevicesAreFlashedInPlace()
    {
        QFETCH(bool, longReports);
        QFETCH(int, largestStep);
        Rig rig;
        auto& device = rig.plugTelink(longReports);
        {
            const auto feature = rig.fwUpdate(0x0100);
            QVERIFY(feature);
            QCOMPARE(feature->bootloaderType(), QStringLiteral("Telink"));
            QVERIFY(feature->updateAvailable());
            QSignalSpy progress(feature.get(), &IFwUpdate::installProgressChanged);
            QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
            QVERIFY(rig.runUntilEnded(feature));
            const QList<int> steps = values(progress);
            QVERIFY(!steps.isEmpty());
            QCOMPARE(steps.last(), 100);
            int previous = 0;
            for (const int step : steps) {
                QVERIFY2(step > previous && step - previous <= largestStep, qPrintable(QString::number(step)));
                previous = step;
            }
            QCOMPARE(failed.size(), 0);
        }
        QCOMPARE(device.records(), 256);
        QVERIFY(device.end()->accepted);
        const auto updated = rig.fwUpdate(kTelinkRelease);
        QVERIFY(updated);
        QVERIFY(!updated->updateAvailable());
        QVERIFY(!updated->updateInProgress());
    }

    // A device that stops answering: one failure at the real reply time-out,
    // no End command, and the old firmware runs on.
    void aSilentTelinkDeviceFails()
    {
        Rig rig;
        auto& device = rig.plugTelink(false);
        device.setSilentFromRequest(2);
        const auto feature = rig.fwUpdate(0x0100);
        QVERIFY(feature);
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.runUntilEnded(feature));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!feature->updateInProgress());
        QCOMPARE(feature->installProgress(), 0);
        QVERIFY(capture.contains(Severity::Error, "Firmware update failed: [FwUpdate_Telink::updateFirmware, Result is negative]"));
        QCOMPARE(device.payloads().size(), 3);
        QVERIFY(!device.end());
        QTest::qWait(200);
        QCOMPARE(device.restarts(), 0);
        QCOMPARE(rig.list->devicesCount(), 1);
    }

    // P1 takes the pack's image through its update interface; the progress ends at 100.
    void realtekDeviceIsFlashedInPlace()
    {
        Rig rig;
        auto& device = rig.plugRealtek();
        {
            const auto feature = rig.fwUpdate(0x0100);
            QVERIFY(feature);
            QCOMPARE(feature->bootloaderType(), QStringLiteral("Realtek"));
            QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
            feature->updateFirmware();
            QVERIFY(TestSupport::waitUntil([&] { return feature->installProgress() == 100; }, 20000));
            QVERIFY(feature->updateInProgress());
            QCOMPARE(failed.size(), 0);
        }
        QCOMPARE(device.startPackets(), 2);
        QCOMPARE(device.dataPackets().size(), 37); // 36 packets and the last one again
        QVERIFY(rig.fwUpdate(kRealtekRelease));
    }

    // The old firmware's entry holds the update interface alone: the transport
    // notices the restart while scanning is paused, the entry goes, and once
    // scanning resumes the device comes back under its current entry.
    void oldRealtekFirmwareLeavesWhileScanningIsPaused()
    {
        Rig rig;
        rig.plugRealtek(0x00F0);
        const auto feature = rig.fwUpdate(0x00F0);
        QVERIFY(feature);
        QVERIFY(rig.list->deviceAt(0)->isInoperable());
        rig.list->enablePolling(false);
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 20000));
        QCOMPARE(failed.size(), 0);
        rig.list->enablePolling(true);
        QVERIFY(rig.fwUpdate(kRealtekRelease));
        QVERIFY(!rig.list->deviceAt(0)->isInoperable());
    }

    // A reply with the previous index stops the data; an unanswered start sends
    // no data at all. Either way one failure and the old firmware runs on.
    void failedRealtekSteps_data()
    {
        QTest::addColumn<bool>("startUnanswered");
        QTest::addColumn<int>("dataPackets");
        QTest::newRow("previous index") << false << 4;
        QTest::newRow("unanswered start") << true << 0;
    }
    void failedRealtekSteps()
    {
        QFETCH(bool, startUnanswered);
        QFETCH(int, dataPackets);
        Rig rig;
        auto& device = rig.plugRealtek();
        if (startUnanswered)
            device.interface()->injectFault(FakeHid::Fault::DropReply, 1);
        else
            device.setPreviousIndexAtPacket(3);
        const auto feature = rig.fwUpdate(0x0100);
        QVERIFY(feature);
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        QVERIFY(rig.runUntilEnded(feature));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!feature->updateInProgress());
        QCOMPARE(device.dataPackets().size(), dataPackets);
        QVERIFY(!device.committed());
        QCOMPARE(device.restarts(), 0);
    }

    // Images that must not be written never reach the device.
    void refusedImages_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("log");
        QTest::newRow("Telink, empty") << "T2" << 0
                                       << "the image has 0 bytes; the 16-bit record index addresses 1 to 1048576";
        QTest::newRow("Telink, past 1 MiB") << "T3" << (1 << 20) + 1
                                            << "the image has 1048577 bytes; the 16-bit record index addresses 1 to 1048576";
        QTest::newRow("Realtek, 55 bytes") << "P1" << 55
                                           << "the image has 55 bytes; the 16-bit packet index addresses 56 to 3670016";
        // Packet 65,536 would go out as index 0, over the image's start.
        QTest::newRow("Realtek, past 65,536 packets")
            << "P1" << 65536 * 56 + 1 << "the image has 3670017 bytes; the 16-bit packet index addresses 56 to 3670016";
    }
    void refusedImages()
    {
        QFETCH(QString, model);
        QFETCH(int, size);
        QFETCH(QString, log);
        PackFolder pack;
        const bool realtek = model == "P1";
        const QString kind = realtek ? "Realtek" : "Telink";
        pack.put(QStringLiteral("%1/0200/%2/0200.bin").arg(model, kind), QByteArray(size, '\x11'));
        Rig rig;
        FakeHid::EmulatedInterface* interface =
            realtek ? rig.plugRealtek().interface() : rig.plugTelink(model == "T3").interface();
        const auto feature = rig.fwUpdate(0x0100);
        QVERIFY(feature);
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.runUntilEnded(feature));
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Severity::Error, "Firmware image refused: " + log));
        QVERIFY(interface->outputReports().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_InPlaceFirmwareEndToEnd)
#include "tst_InPlaceFirmwareEndToEnd.moc"
