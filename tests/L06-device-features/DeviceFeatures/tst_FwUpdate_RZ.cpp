// The RZ update in both its stages over the emulated R8 (RzFlashDevice): the
// entry packet on the wire and what keeps it from going out, then the
// bootloader stage: body and closing block, progress, and a failed body that
// never has the closing block follow. The two stages run end to end in
// tst_FirmwareEndToEnd.

#include "FutureWait.h"
#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/RZ/Commands.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_RZ.h"
#include "RZ/RzFlashDevice.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FirmwarePackFolder.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kFile = QStringLiteral("R8/0105/RZ/0105.bin");

struct Rig
{
    Rig(const QByteArray& file, bool bootloaderMode, int pieceTimeoutMs = RZ::Queue::kPieceTimeoutMs,
        Emu::RzFlashDevice::Options deviceOptions = {})
        : pack({{kFile, file}}), device(hid, withStage(deviceOptions, bootloaderMode)), fake(0x0104, bootloaderMode)
    {
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("R8");
        QList<std::any> transports;
        if (bootloaderMode) {
            info->m_deviceType = DeviceInfoParameters::Bootloader;
            transports << std::make_shared<RZ::Bootloader>(FakeHid::endpointOf(device.bootloader()->node()->info()),
                                                           pieceTimeoutMs);
        } else {
            transports << std::make_shared<TransportUsbHidFeature>(
                FakeHid::endpointOf(device.runningEndpoint()->node()->info()), false, false, false);
        }
        feature = fake.add<FwUpdate_RZ>(QJsonObject{{"bootloaderMode", bootloaderMode}, {"ignoreVersion", bootloaderMode}},
                                        transports);
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    static Emu::RzFlashDevice::Options withStage(Emu::RzFlashDevice::Options o, bool bootloaderMode)
    {
        o.startsInBootloader = bootloaderMode;
        return o;
    }

    bool update()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 30000);
    }

    FirmwarePackFolder pack;
    FakeHid::FakeHidBackend hid;
    Emu::RzFlashDevice device;
    FakeDevice fake;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FwUpdate_RZ> feature;
    bool ready = false;
};

} // namespace

class tst_FwUpdate_RZ : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // The entry packet as one feature report: 00 7F G0 G1 G2 G3 00 00 C and 56
    // zeros; the stage ends at once and the device restarts into its bootloader.
    void entryPacket()
    {
        Rig rig(Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 4096), false);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_RZ"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("RZ"));
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->inoperableInBootloaderMode());
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        FakeHid::EmulatedInterface* endpoint = rig.device.runningEndpoint();
        QVERIFY(rig.update());
        QByteArray expected = QByteArray::fromHex("007f");
        for (quint8 b : RZ::kEntryGuard)
            expected.append(char(b));
        expected += QByteArray(2, '\0') + char(RZ::kEntryCheckByte) + QByteArray(56, '\0');
        QCOMPARE(endpoint->outputReports(), QList<QByteArray>{expected});
        QCOMPARE(failed.size(), 0);
        QVERIFY(TestSupport::waitUntil([&] { return rig.device.bootloader() != nullptr; }, 3000));
    }

    // A device whose firmware wants another check byte ignores the packet and keeps running.
    void otherCheckByteIgnored()
    {
        Emu::RzFlashDevice::Options options;
        options.checkByte = 0xA5;
        Rig rig(Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 4096), false, RZ::Queue::kPieceTimeoutMs, options);
        QVERIFY(rig.ready);
        QVERIFY(rig.update());
        QCOMPARE(rig.device.ignoredEntryPackets(), 1);
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(rig.device.restarts(), 0);
        QVERIFY(rig.device.running());
    }

    // An image no longer than its closing block, or a write that fails: nothing restarts the device.
    void entryPacketHeldBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<QString>("log");
        QTest::newRow("64 bytes") << QByteArray(64, 'x') << false
                                  << "Firmware image refused: the image has 64 bytes";
        QTest::newRow("write fails") << QByteArray(4096, 'x') << true
                                     << "Bootloader entry command not sent: Write failed";
    }

    void entryPacketHeldBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, writeFails);
        QFETCH(QString, log);
        Rig rig(file, false);
        QVERIFY(rig.ready);
        if (writeFails)
            rig.device.runningEndpoint()->node()->failNextWrites(3);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QVERIFY2(capture.contains(Log::Severity::Error, log), qPrintable(capture.lines().join('\n')));
        QCOMPARE(failed.size(), 1);
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(rig.device.restarts(), 0);
    }

    // 65536 bytes: the first 65472 as the body, the last 64 as the closing block;
    // progress climbs to 99 and drops to 0 at the end of the run.
    void bodyThenClosingBlock()
    {
        const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 65536);
        Rig rig(image, true, 1);
        QVERIFY(rig.ready);
        QVERIFY(rig.feature->updateAvailable());
        QSignalSpy sizes(rig.feature.get(), &IFwUpdate::fwSizeChanged);
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        Emu::RzBootloaderDevice& boot = *rig.device.bootloader();
        QVERIFY(rig.update());
        QCOMPARE(sizes.first().at(0).toInt(), 65536);
        QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 99);
        QCOMPARE(progress.last().at(0).toInt(), 0);
        QCOMPARE(failed.size(), 0);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Loaded bin firmware file")));
        QCOMPARE(boot.pieces().size(), 65472 / 64 + 1);
        QCOMPARE(boot.closingBlock(), std::optional<QByteArray>(image.right(64)));
        QVERIFY(TestSupport::waitUntil([&] { return rig.device.running() != nullptr; }, 3000));
        QCOMPARE(rig.device.release(), quint16(0x0105));
    }

    // A body that failed ends the run with one failure and no closing block: the
    // device is not told to start what it holds and stays in its bootloader.
    void failedBodySendsNoClosingBlock()
    {
        Rig rig(Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 4096), true);
        QVERIFY(rig.ready);
        Emu::RzBootloaderDevice& boot = *rig.device.bootloader();
        boot.stallAtPiece(10, 3);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error,
                                 QStringLiteral("Firmware update failed: [FwUpdate_RZ::updateFirmware, Result is negative]")));
        QCOMPARE(boot.pieces().size(), 9);
        QVERIFY(!boot.closingBlock());
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(rig.device.restarts(), 0);
        QVERIFY(rig.device.bootloader());
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_RZ)
#include "tst_FwUpdate_RZ.moc"
