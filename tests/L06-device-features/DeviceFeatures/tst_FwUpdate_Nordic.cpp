// The Nordic update in both its stages: the entry packet each class sends on
// the raw endpoint (NordicFlashDevice), what keeps it from going out, and the
// serial bootloader stage's progress and failures as the interface sees them,
// against the emulated bootloader on a socat pseudo-terminal pair. Both stages
// run from the window in tst_ZelFirmware.

#include "FutureWait.h"
#include "firmware/SyntheticImage.h"
#include "L03-transport/TransportUsbHidNordic.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Nordic.h"
#include "Nordic/NordicFlashDevice.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FirmwarePackFolder.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kShortTimeoutMs = 300;
constexpr quint16 kNewVersion = 0x0121;

// Made at first use: the image maker's own constants are set up by then.
QByteArray testImage()
{
    static const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("Z1"), 0x0121, 10000);
    return image;
}

struct Files
{
    QByteArray init = Emu::NordicDfuDevice::initPacket(testImage(), kNewVersion);
    QByteArray firmware = testImage();
};

QMap<QString, QByteArray> packOf(const Files& files)
{
    QMap<QString, QByteArray> pack{{QStringLiteral("Z1/0121/Nordic/notes.txt"), "x"}};
    if (!files.init.isNull())
        pack.insert(QStringLiteral("Z1/0121/Nordic/0121.dat"), files.init);
    if (!files.firmware.isNull())
        pack.insert(QStringLiteral("Z1/0121/Nordic/0121.bin"), files.firmware);
    return pack;
}

template <class Feature>
struct Rig
{
    Rig(const QJsonObject& config, Files files = {}, Emu::NordicFlashDevice::Options options = {})
        : pack(packOf(files)), device(hid, ports, options), fake(0x0120, config.value("bootloaderMode").toBool())
    {
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("Z1");
        QList<std::any> transports;
        if (config.value("bootloaderMode").toBool()) {
            info->m_deviceType = DeviceInfoParameters::Bootloader;
            startBootloader();
            transports << std::make_shared<Nordic::Bootloader>(
                ComId{device.bootloader()->hostPath(), 0x3151, 0x4026, 0}, kShortTimeoutMs);
        } else {
            raw = hid.node(hid.enumerate(0x3151).first().path);
            transports << std::make_shared<TransportUsbHidNordic>(
                FakeHid::endpointOf(raw->info(), options.reportSize), false);
        }
        feature = fake.add<Feature>(config, transports);
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    // The bootloader stage starts where the first one left the device.
    void startBootloader()
    {
        raw = hid.node(hid.enumerate(0x3151).first().path);
        TransportUsbHidNordic(FakeHid::endpointOf(raw->info(), 8), false).write(QByteArray::fromHex("2441391873C97369"));
        TestSupport::waitUntil([&] { return device.bootloader() != nullptr; }, 10000);
    }

    bool update()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 20000);
    }

    FirmwarePackFolder pack;
    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator ports;
    Emu::NordicFlashDevice device;
    FakeDevice fake;
    std::shared_ptr<FakeHid::Node> raw;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<Feature> feature;
    bool ready = false;
};

} // namespace

class tst_FwUpdate_Nordic : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // The running firmware gets its class's entry packet once, padded to the
    // endpoint's report size, and the stage ends at once without updateFailed.
    void entryPackets_data()
    {
        QTest::addColumn<QJsonValue>("doubleReportID");
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("plain") << QJsonValue() << QByteArray::fromHex("2441391873C97369");
        QTest::newRow("double report id") << QJsonValue(true) << QByteArray::fromHex("349168389716B955");
        QTest::newRow("not a boolean") << QJsonValue("yes") << QByteArray::fromHex("2441391873C97369");
    }
    void entryPackets()
    {
        QFETCH(QJsonValue, doubleReportID);
        QFETCH(QByteArray, packet);
        QJsonObject config{{"bootloaderMode", false}};
        if (!doubleReportID.isUndefined() && !doubleReportID.isNull())
            config.insert("doubleReportID", doubleReportID);
        Emu::NordicFlashDevice::Options options;
        options.entryPacket = packet;
        Rig<FwUpdate_Nordic_Zazidi> rig(config, {}, options);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_Nordic_Zazidi"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("Nordic"));
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->inoperableInBootloaderMode());
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        QVERIFY(rig.update());
        QCOMPARE(rig.raw->writtenReports(), QList<QByteArray>{packet});
        QCOMPARE(failed.size(), 0);
        QVERIFY(TestSupport::waitUntil([&] { return rig.device.bootloader() != nullptr; }, 10000));
    }

    // The gaming brand's output report: report id A0, command FB, 02 01 01, padded to the 64-byte report.
    void braskEntryPacket()
    {
        Emu::NordicFlashDevice::Options options;
        options.entryPacket = QByteArray::fromHex("A0FB020101");
        options.reportSize = 64;
        options.productId = 0x4040;
        options.serialProductId = 0x4042;
        Rig<FwUpdate_Nordic_Brask> rig(QJsonObject{{"bootloaderMode", false}}, {}, options);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_Nordic_Brask"}));
        QVERIFY(rig.update());
        QCOMPARE(rig.raw->writtenReports(), QList<QByteArray>{QByteArray::fromHex("A0FB020101") + QByteArray(59, '\0')});
        QVERIFY(TestSupport::waitUntil([&] { return rig.device.bootloader() != nullptr; }, 10000));
    }

    // Without both files, or with an empty one, the device is not sent into its bootloader.
    void nothingSentWithoutGoodFiles_data()
    {
        QTest::addColumn<bool>("withInit");
        QTest::addColumn<bool>("withFirmware");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("failures");
        QTest::newRow("no .bin") << true << false << "Could not get firmware files" << 0;
        QTest::newRow("no .dat") << false << true << "Could not get firmware files" << 0;
        QTest::newRow("empty .bin") << true << true << "the firmware image is empty" << 1;
    }
    void nothingSentWithoutGoodFiles()
    {
        QFETCH(bool, withInit);
        QFETCH(bool, withFirmware);
        QFETCH(QString, log);
        QFETCH(int, failures);
        Files files;
        if (!withInit)
            files.init = QByteArray();
        if (!withFirmware)
            files.firmware = QByteArray();
        else if (failures > 0)
            files.firmware = QByteArray("");
        Rig<FwUpdate_Nordic_Zazidi> rig(QJsonObject{{"bootloaderMode", false}}, files);
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QVERIFY2(capture.contains(log), qPrintable(log));
        QCOMPARE(failed.size(), failures);
        QVERIFY(rig.raw->writtenReports().isEmpty());
        QVERIFY(rig.device.running());
    }

    // The bootloader stage: the size, the progress after each object but the
    // last, and the device back with its new version.
    void bootloaderStage()
    {
        Rig<FwUpdate_Nordic_Zazidi> rig(QJsonObject{{"bootloaderMode", true}, {"ignoreVersion", true}});
        QVERIFY(rig.ready);
        QVERIFY(rig.feature->updateAvailable());
        QSignalSpy sizes(rig.feature.get(), &IFwUpdate::fwSizeChanged);
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(sizes.value(0).value(0).toInt(), 10000);
        QList<int> values;
        for (const QList<QVariant>& change : progress)
            values << change.at(0).toInt();
        QCOMPARE(values, (QList<int>{40, 81, 0}));
        QCOMPARE(rig.feature->installProgress(), 0);
        QCOMPARE(rig.feature->fwSize(), 0);
        QCOMPARE(failed.size(), 0);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Loaded data and bin firmware files")));
        QVERIFY(TestSupport::waitUntil([&] { return rig.device.running(); }, 10000));
        QCOMPARE(rig.device.release(), kNewVersion);
    }

    // A run that fails emits updateFailed once, before the update state ends,
    // and the device stays in its bootloader.
    void bootloaderStageFails()
    {
        Emu::NordicDfuDevice::Options bootloader;
        bootloader.badCrcAt = 4096;
        Emu::NordicFlashDevice::Options options;
        options.bootloader = bootloader;
        Rig<FwUpdate_Nordic_Zazidi> rig(QJsonObject{{"bootloaderMode", true}, {"ignoreVersion", true}}, {}, options);
        QVERIFY(rig.ready);
        QList<bool> inProgressAtFailure;
        connect(rig.feature.get(), &IFwUpdate::updateFailed, this,
                [&] { inProgressAtFailure << rig.feature->updateInProgress(); });
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(inProgressAtFailure, QList<bool>{true});
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed!")));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Wrong CRC: ")));
        QTest::qWait(100);
        QVERIFY(rig.device.bootloader() && !rig.device.bootloader()->hasEnded());
    }
};

QTEST_MAIN(tst_FwUpdate_Nordic)
#include "tst_FwUpdate_Nordic.moc"
