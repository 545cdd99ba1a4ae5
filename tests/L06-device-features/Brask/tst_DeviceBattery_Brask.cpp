// The gaming-brand battery against the emulated mouse: the four thresholds of an
// initialisation, the setters, the status record's length, the charging state
// on the cable, and the poll interval at real time.

#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"

#include "../BraskFeatureRig.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/BatterySettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr UniqueDeviceId kUid = 0xBA77;
const QJsonObject kConfig{{"lowLevelMin", 15}, {"lowLevelMax", 30}, {"criticalLevelMin", 5}, {"criticalLevelMax", 15}};
const QByteArray kFirstStart = QByteArray::fromHex("A0F8031E" "A0F80101" "A0F8040F" "A0F80201");

struct BatteryRig : BraskFeatureRig
{
    explicit BatteryRig(int reportSize = 64, std::chrono::milliseconds poll = 40ms, bool onCable = false)
        : BraskFeatureRig(reportSize)
    {
        uid = device.addIdentity();
        uid->setUid(kUid);
        if (onCable)
            device.add<FakePairingWireless>()->setAvailable(true);
        feature = device.add<DeviceBattery_Brask>(kConfig, transports(), poll);
        feature->setRetryDelay(40ms);
    }

    void start()
    {
        device.complete();
        uid->setAvailable(true);
    }

    void store(const BatterySettings& record) { settings.savePerDevice(kUid, Settings::Category::BatteryState, JsonSerialization::writeVersioned(record, true)); }

    // The threshold writes, each [A0][F8][header][value].
    QByteArray thresholdWrites() const
    {
        QByteArray all;
        for (const QByteArray& report : requests(0xF8))
            all += report.left(4);
        return all;
    }

    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<DeviceBattery_Brask> feature;
};

} // namespace

class tst_DeviceBattery_Brask : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        BatteryRig rig;
        QCOMPARE(rig.feature->names(), (QStringList{"IDeviceBattery", "DeviceBattery_Brask"}));
        QCOMPARE(rig.feature->settingsCategory(), Settings::Category::BatteryState);
        QVERIFY(!rig.feature->settings());
        QCOMPARE(DeviceBattery_Brask({}, kConfig, rig.transports()).pollInterval(), 3000ms); // the program's default
        QVERIFY_EXCEPTION_THROWN(DeviceBattery_Brask({}, kConfig, {}), std::bad_any_cast);
    }

    // Nothing stored: 30 %, on, 15 %, on, in this order, no change signals, then the reads.
    void firstStartWritesThresholdsThenReads()
    {
        BatteryRig rig;
        rig.mouse.setBattery(64);
        QSignalSpy low(rig.feature.get(), &IDeviceBattery::lowLevelChanged);
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.thresholdWrites(), kFirstStart);
        QCOMPARE(rig.rig.device.commands().mid(0, 5), (QList<quint8>{0xF8, 0xF8, 0xF8, 0xF8, 0x02}));
        QTRY_COMPARE(rig.feature->batteryLevel(), 64); // available before the first read
        QVERIFY(!rig.feature->isCharging());
        QCOMPARE(low.size(), 0);
        QCOMPARE(rig.mouse.threshold(0x03), 30);
        QCOMPARE(rig.mouse.threshold(0x04), 15);
        // Polling: the next reads follow.
        QTRY_VERIFY(rig.requests(0x02).size() >= 3);
        rig.mouse.setBattery(40);
        QTRY_COMPARE(rig.feature->batteryLevel(), 40);
    }

    // Stored 20, off, 10, on: those are written, and announced where they differ from the defaults.
    void storedThresholdsAreWrittenAndAnnounced()
    {
        BatteryRig rig;
        rig.store({20, 10, false, true});
        QSignalSpy low(rig.feature.get(), &IDeviceBattery::lowLevelChanged);
        QSignalSpy lowOn(rig.feature.get(), &IDeviceBattery::lowStateEnabledChanged);
        QSignalSpy critical(rig.feature.get(), &IDeviceBattery::criticalLevelChanged);
        QSignalSpy criticalOn(rig.feature.get(), &IDeviceBattery::criticalStateEnabledChanged);
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.thresholdWrites(), QByteArray::fromHex("A0F80314" "A0F80100" "A0F8040A" "A0F80201"));
        QCOMPARE(low.size(), 1);
        QCOMPARE(lowOn.size(), 1);
        QCOMPARE(critical.size(), 1);
        QCOMPARE(criticalOn.size(), 0);
    }

    void setters()
    {
        BatteryRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QSignalSpy low(rig.feature.get(), &IDeviceBattery::lowLevelChanged);
        const int writes = rig.requests(0xF8).size();
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setLowLevel(30)), std::optional<bool>(true));
        QCOMPARE(rig.requests(0xF8).size(), writes);
        QCOMPARE(low.size(), 0);

        QCOMPARE(TestSupport::outcomeOf(rig.feature->setLowLevel(25)), std::optional<bool>(true));
        QCOMPARE(low.size(), 1);
        QCOMPARE(rig.requests(0xF8).last().left(4), QByteArray::fromHex("A0F80319"));
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setCriticalStateEnabled(false)), std::optional<bool>(true));
        QCOMPARE(rig.requests(0xF8).last().left(4), QByteArray::fromHex("A0F80200"));
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setCriticalLevel(5)), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setLowStateEnabled(false)), std::optional<bool>(true));
        QCOMPARE(rig.mouse.threshold(0x01), 0);
        QCOMPARE(rig.mouse.threshold(0x02), 0);
        QCOMPARE(rig.mouse.threshold(0x03), 25);
        QCOMPARE(rig.mouse.threshold(0x04), 5);

        BatterySettings stored;
        JsonSerialization::readVersioned(rig.settings.loadPerDevice(kUid, Settings::Category::BatteryState), stored, true);
        QCOMPARE(stored.lowLevel, 25);
        QCOMPARE(stored.criticalLevel, 5);
        QVERIFY(!stored.lowStateEnabled && !stored.criticalStateEnabled);
    }

    // A change the mouse did not take: the program shows and keeps the new
    // value, so it writes the thresholds again until the mouse holds it too.
    void changeNotTakenIsWrittenAgain()
    {
        BatteryRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        rig.mouse.setRefusal(0xF8, Emu::BraskMouseFirmware::Refusal::Fail);
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setLowStateEnabled(false)), std::optional<bool>(false));
        QVERIFY(!rig.feature->lowStateEnabled());
        QCOMPARE(rig.mouse.threshold(0x01), 1);
        rig.mouse.setRefusal(0xF8, Emu::BraskMouseFirmware::Refusal::None);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mouse.threshold(0x01), 0, 5000);
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.mouse.threshold(0x03), 30);
    }

    // The level is byte 22 of the record: 23 bytes hold it, 22 do not.
    void statusRecordLength_data()
    {
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<bool>("available");
        QTest::newRow("22 bytes") << 22 << false;
        QTest::newRow("23 bytes") << 23 << true;
    }

    void statusRecordLength()
    {
        QFETCH(int, reportSize);
        QFETCH(bool, available);
        Log::LogCapture capture;
        BatteryRig rig(reportSize);
        rig.mouse.setBattery(77);
        rig.start();
        QTRY_VERIFY(rig.requests(0x02).size() >= 2);
        QCOMPARE(rig.feature->available(), available);
        QCOMPARE(rig.feature->batteryLevel(), available ? 77 : 0);
        QCOMPARE(capture.contains("Too small buffer"), !available);
    }

    // On its cable the mouse charges: never critical, whatever the level.
    void onCableNeverCritical()
    {
        BatteryRig rig(64, 40ms, true);
        rig.mouse.setBattery(3);
        QSignalSpy message(rig.feature.get(), &IDeviceBattery::batteryLevelIsCriticalMessageNeeded);
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QTRY_VERIFY(rig.feature->isCharging());
        QVERIFY(!rig.feature->batteryLevelIsCritical());
        QCOMPARE(message.size(), 0);
    }

    // The program's pause between reads, measured from the previous answer.
    void pollsEveryThreeSeconds()
    {
        BatteryRig rig(64, DeviceBattery_Brask::kDefaultPollInterval);
        rig.start();
        QTRY_COMPARE(rig.requests(0x02).size(), 1);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.requests(0x02).size(), 2, 5000);
        // The first read was seen up to one sampling step (and the answer's way back) late.
        QVERIFY2(clock.elapsed() >= 2700, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceBattery_Brask)
#include "tst_DeviceBattery_Brask.moc"
