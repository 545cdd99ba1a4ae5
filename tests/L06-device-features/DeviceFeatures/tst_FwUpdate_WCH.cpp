// The WCH update in both its stages over the emulated M3 (WchMouse): the entry
// report the running firmware takes, what keeps it from going out, and the
// bootloader stage's progress and failures as the interface sees them. The two
// stages run end to end in tst_FirmwareEndToEnd.

#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L04-protocol/WCH/Commands.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_WCH.h"
#include "WCH/WchMouse.h"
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

using FakeHid::Fault;

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString kFile = QStringLiteral("M3/0103/WCH/0103.bin");
constexpr int kShortTimeoutMs = 200;

struct Rig
{
    // Without a file the pack still lists the version, as a pack whose file went missing.
    Rig(std::optional<QByteArray> file, bool bootloaderMode, Emu::WchMouse::Options mouseOptions = {})
        : pack(file ? QMap<QString, QByteArray>{{kFile, *file}}
                    : QMap<QString, QByteArray>{{QStringLiteral("M3/0103/WCH/notes.txt"), "x"}}),
          mouse(hid, withStage(mouseOptions, bootloaderMode)),
          fake(0x0102, bootloaderMode)
    {
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("M3");
        QList<std::any> transports;
        if (bootloaderMode) {
            info->m_deviceType = DeviceInfoParameters::Bootloader;
            transports << std::make_shared<WCH::Bootloader>(FakeHid::endpointOf(mouse.bootloader()->node()->info()),
                                                            kShortTimeoutMs);
        } else {
            transports << std::make_shared<TransportUsbHid>(FakeHid::endpointOf(mouse.running()->rawNode()->info()), false);
        }
        feature = fake.add<FwUpdate_WCH>(QJsonObject{{"bootloaderMode", bootloaderMode}, {"ignoreVersion", bootloaderMode}},
                                         transports);
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    static Emu::WchMouse::Options withStage(Emu::WchMouse::Options o, bool bootloaderMode)
    {
        o.startsInBootloader = bootloaderMode;
        return o;
    }

    bool update()
    {
        feature->updateFirmware();
        // A bootloader run that succeeded stays in progress until its device leaves at the reset.
        return TestSupport::waitUntil([&] { return !feature->updateInProgress() || mouse.restarts() > 0; }, 20000);
    }

    FirmwarePackFolder pack;
    FakeHid::FakeHidBackend hid;
    Emu::WchMouse mouse;
    FakeDevice fake;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FwUpdate_WCH> feature;
    bool ready = false;
};

} // namespace

class tst_FwUpdate_WCH : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // With the image at hand the running firmware gets the entry report once, and
    // the stage ends at once; the mouse restarts into its bootloader.
    void entryReport()
    {
        Rig rig(Emu::SyntheticImage::make(QStringLiteral("M3"), 0x0103, 4096), false);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_WCH"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("WCH"));
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->inoperableInBootloaderMode());
        QVERIFY(rig.feature->updateAvailable());
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(rig.mouse.running() ? rig.mouse.running()->rawNode()->writtenReports() : QList<QByteArray>{},
                 QList<QByteArray>{WCH::bootloaderEntryCmd()});
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Sending bootloader entry command...")));
        QCOMPARE(failed.size(), 0);
        QVERIFY(TestSupport::waitUntil([&] { return rig.mouse.bootloader() != nullptr; }, 3000));
    }

    // A mouse whose firmware wants another guard ignores the report and keeps running.
    void otherGuardIgnored()
    {
        Emu::WchMouse::Options options;
        options.guard = QByteArray::fromHex("5aa5");
        Rig rig(Emu::SyntheticImage::make(QStringLiteral("M3"), 0x0103, 4096), false, options);
        QVERIFY(rig.ready);
        QVERIFY(rig.update());
        QVERIFY(TestSupport::waitUntil([&] { return rig.mouse.ignoredEntryReports() == 1; }, 3000));
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(rig.mouse.restarts(), 0);
        QVERIFY(rig.mouse.running());
    }

    // No image, a bad one or a write that fails: the mouse keeps running its firmware.
    void entryReportHeldBack_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("failures");
        QTest::newRow("no file") << std::optional<QByteArray>() << false << "Could not get firmware file!" << 0;
        QTest::newRow("empty image") << std::optional<QByteArray>(QByteArray()) << false
                                     << "Firmware image refused: the image is empty" << 1;
        QTest::newRow("past 64 KiB") << std::optional<QByteArray>(QByteArray(WCH::kMaxImageSize + 32, 'x')) << false
                                     << "Firmware image refused: the image has 65568 bytes" << 1;
        QTest::newRow("write fails") << std::optional<QByteArray>(QByteArray(4096, 'x')) << true
                                     << "Bootloader entry command not sent: Write failed" << 1;
    }

    void entryReportHeldBack()
    {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(bool, writeFails);
        QFETCH(QString, log);
        QFETCH(int, failures);
        Rig rig(file, false);
        QVERIFY(rig.ready);
        if (writeFails)
            rig.mouse.running()->rawNode()->failNextWrites(3);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QVERIFY2(capture.contains(log), qPrintable(capture.lines().join('\n')));
        QCOMPARE(failed.size(), failures);
        QVERIFY(!rig.feature->updateInProgress());
        if (!writeFails)
            QVERIFY(rig.mouse.running()->rawNode()->writtenReports().isEmpty());
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(rig.mouse.restarts(), 0);
    }

    // 65 bytes: progress 49, 98 and 100 over the write pass, and no more through
    // the verify pass; the run stays in progress for its device to leave.
    void bootloaderStageProgress()
    {
        Rig rig(QByteArray(65, 'z'), true);
        QVERIFY(rig.ready);
        QVERIFY(rig.feature->bootloaderModeActive() && rig.feature->updateAvailable());
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        QVERIFY(rig.update());
        TestSupport::waitUntil([] { return false; }, 100);
        QList<int> values;
        for (const auto& args : progress)
            values << args.at(0).toInt();
        QCOMPARE(values, (QList<int>{49, 98, 100}));
        QCOMPARE(failed.size(), 0);
        QVERIFY(rig.feature->updateInProgress());
        QCOMPARE(rig.feature->fwSize(), 65);
    }

    // A verify block not acknowledged: no commit, no reset, one failure.
    void bootloaderStageFails()
    {
        Rig rig(QByteArray(100, 'z'), true);
        QVERIFY(rig.ready);
        rig.mouse.bootloader()->injectFault(Fault::DropReply, 1, Emu::WchBootloaderDevice::isCommand(WCH::kCmdVerifyBlock));
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Verify failed")));
        QVERIFY(capture.contains(Log::Severity::Error,
                                 QStringLiteral("Firmware update failed: [FwUpdate_WCH::updateFirmware, Result is negative]")));
        const QList<quint8> commands = rig.mouse.bootloader()->commands();
        QVERIFY(!commands.contains(WCH::kCmdCommit) && !commands.contains(WCH::kCmdReset));
        QCOMPARE(rig.feature->installProgress(), 0);
        QCOMPARE(rig.feature->fwSize(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_WCH)
#include "tst_FwUpdate_WCH.moc"
