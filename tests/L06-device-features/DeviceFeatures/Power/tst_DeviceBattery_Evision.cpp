#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"

#include "L04-protocol/Evision/TableRig.h"
#include "ThrownError.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using Log::Severity;
using Family = Emu::EvisionTableDevice::Family;
using Refusal = Emu::EvisionTableDevice::Refusal;
using Status = DeviceBattery_Evision::BatteryStatus;

namespace {

// Long enough that no poll of its own comes while a test drives the steps.
constexpr std::chrono::milliseconds kNoPolling{std::chrono::hours(1)};
constexpr std::chrono::milliseconds kShortPoll{40};

QJsonObject config()
{
    return {{"lowLevelMin", 25}, {"lowLevelMax", 25}, {"criticalLevelMin", 5}, {"criticalLevelMax", 5}};
}

Status status(int level, bool charging = false)
{
    Status result;
    result.level = quint8(level);
    result.charging = charging;
    return result;
}

struct BatteryRig
{
    explicit BatteryRig(std::chrono::milliseconds pollInterval, Family family = Family::Evision,
                        bool withInfo = true, bool withMemory = true)
        : table(options(family))
    {
        if (withInfo) {
            info = device.add<FakeDeviceInfo>();
            info->setModelName(QStringLiteral("K87W Dongle"));
        }
        QList<std::any> transports;
        if (withMemory)
            transports.append(std::any(table.memory));
        feature = device.add<DeviceBattery_Evision>(config(), transports, pollInterval);
        device.complete();
    }

    static Emu::EvisionTableDevice::Options options(Family family)
    {
        Emu::EvisionTableDevice::Options result;
        result.family = family;
        return result;
    }

    // Waits for the given number of battery reads in all.
    bool reads(int count) { return QTest::qWaitFor([&] { return table.device.batteryReads() >= count; }, 3000); }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<DeviceBattery_Evision> feature;
};

// Lets the feature see the device complete: it then listens for the critical state.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The status step driven by hand: without a memory nothing polls in between.
BatteryRig steppedByHand()
{
    return BatteryRig(kNoPolling, Family::Evision, true, false);
}

} // namespace

Q_DECLARE_METATYPE(std::optional<Status>)
Q_DECLARE_METATYPE(QList<std::optional<Status>>)
Q_DECLARE_METATYPE(Family)

class tst_DeviceBattery_Evision : public QObject
{
    Q_OBJECT

private slots:
    // The status step after a run of earlier answers.
    void statusStep_data()
    {
        QTest::addColumn<QList<std::optional<Status>>>("earlier");
        QTest::addColumn<std::optional<Status>>("answer");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("guarded");

        using Answers = QList<std::optional<Status>>;
        const std::optional<Status> failed;
        QTest::newRow("first answer 0 % is taken") << Answers{} << std::optional(status(0)) << 0 << false << true
                                                   << true << false;
        QTest::newRow("1 % then 0 % is taken") << Answers{status(1)} << std::optional(status(0)) << 0 << false << true
                                               << true << false;
        QTest::newRow("50 % then 0 % is held back") << Answers{status(50)} << std::optional(status(0)) << 50 << false
                                                    << false << true << true;
        QTest::newRow("0 % after a failed read is taken") << Answers{status(50), failed} << std::optional(status(0))
                                                          << 0 << false << true << true << false;
        QTest::newRow("charging byte 2 is charging") << Answers{} << std::optional(status(3, true)) << 3 << true
                                                     << false << true << false;
        QTest::newRow("5 % is critical") << Answers{} << std::optional(status(5)) << 5 << false << true << true << false;
        QTest::newRow("6 % is not") << Answers{} << std::optional(status(6)) << 6 << false << false << true << false;
        QTest::newRow("a failed read keeps the values, unavailable")
            << Answers{status(40)} << failed << 40 << false << false << false << false;
    }
    void statusStep()
    {
        QFETCH(QList<std::optional<Status>>, earlier);
        QFETCH(std::optional<Status>, answer);
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(bool, critical);
        QFETCH(bool, available);
        QFETCH(bool, guarded);

        BatteryRig rig = steppedByHand();
        for (const std::optional<Status>& step : earlier)
            rig.feature->applyStatus(step);
        Log::LogCapture capture;
        rig.feature->applyStatus(answer);

        QCOMPARE(rig.feature->batteryLevel(), level);
        QCOMPARE(rig.feature->isCharging(), charging);
        QCOMPARE(rig.feature->batteryLevelIsCritical(), critical);
        QCOMPARE(rig.feature->available(), available);
        QCOMPARE(capture.contains(Severity::Warning, "Battery level is 0%, but differes from the previous value a lot, "
                                                     "trying to read again"),
                 guarded);
    }

    void statusParsesThreeBytes()
    {
        QCOMPARE(Status::parse(QByteArray::fromHex("320200"))->charging, true);
        QCOMPARE(Status::parse(QByteArray::fromHex("320000"))->level, quint8(50));
        QVERIFY(!Status::parse(QByteArray::fromHex("3201")));
    }

    // Entering the critical state raises the message once; leaving it, by
    // charging or by a higher level, arms it again.
    void criticalMessageOncePerEpisode()
    {
        BatteryRig rig = steppedByHand();
        settle();
        QSignalSpy messages(rig.feature.get(), &IDeviceBattery::batteryLevelIsCriticalMessageNeeded);
        QSignalSpy level(rig.feature.get(), &IDeviceBattery::batteryLevelChanged);
        rig.feature->applyStatus(status(3));
        rig.feature->applyStatus(status(3));
        rig.feature->applyStatus(status(2));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QString("K87W Dongle"));
        QCOMPARE(level.count(), 2); // 3, then 2; the repeated 3 is no change

        rig.feature->applyStatus(status(3, true));
        QVERIFY(!rig.feature->batteryLevelIsCritical());
        rig.feature->applyStatus(status(2));
        QCOMPARE(messages.count(), 2);

        rig.feature->applyStatus(status(6));
        rig.feature->applyStatus(status(5));
        QCOMPARE(messages.count(), 3);
    }

    // Every catalogue entry with a battery has device information; one without
    // still gets its message, without a name, and says once what it misses.
    void criticalMessageWithoutDeviceInformation()
    {
        Log::LogCapture capture;
        BatteryRig rig(kNoPolling, Family::Evision, false, false);
        settle();
        QSignalSpy messages(rig.feature.get(), &IDeviceBattery::batteryLevelIsCriticalMessageNeeded);
        rig.feature->applyStatus(status(4));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QString());
        QCOMPARE(capture.count("Required feature \"IDeviceInfo\" is missing"), 1);
    }

    void thresholdsAreTheDevicesOwn()
    {
        Log::LogCapture capture;
        BatteryRig rig(kNoPolling);
        QCOMPARE(rig.feature->lowLevel(), 25);
        QCOMPARE(rig.feature->criticalLevel(), 5);
        QSignalSpy low(rig.feature.get(), &IDeviceBattery::lowLevelChanged);
        QCOMPARE(outcomeOf(rig.feature->setLowLevel(30)), std::optional<bool>(false));
        QVERIFY(!capture.contains("Not supported"));
        QCOMPARE(outcomeOf(rig.feature->setCriticalLevel(10)), std::optional<bool>(false));
        QCOMPARE(outcomeOf(rig.feature->setCriticalStateEnabled(true)), std::optional<bool>(false));
        QVERIFY(!rig.feature->lowStateEnabled());
        QCOMPARE(capture.count("Not supported"), 3);
        QCOMPARE(low.count(), 0);
    }

    void configReadsTheSharedIntegerForms()
    {
        QJsonObject hex = config();
        hex["lowLevelMin"] = "0x19";
        QCOMPARE(DeviceBattery_Evision(std::weak_ptr<DeviceController>(), hex, {}, kNoPolling).lowLevelMin(), 25);
        QJsonObject missing = config();
        missing.remove("criticalLevelMax");
        QCOMPARE(TestSupport::thrownBy([&] { DeviceBattery_Evision(std::weak_ptr<DeviceController>(), missing, {}); }),
                 TestSupport::kIntegrityCheckFailed);
    }

    // Both command sets: 0x1A of the chip vendor, 0x9A of the maker. Each answer
    // arms the next read; a failed read makes the feature unavailable until a
    // good one.
    void pollChainFollowsTheDevice_data()
    {
        QTest::addColumn<Family>("family");
        QTest::newRow("chip vendor") << Family::Evision;
        QTest::newRow("maker") << Family::Vorlan;
    }
    void pollChainFollowsTheDevice()
    {
        QFETCH(Family, family);
        BatteryRig rig(kShortPoll, family);
        rig.table.device.setBattery(42, 1);
        QTRY_COMPARE(rig.feature->batteryLevel(), 42);
        QVERIFY(rig.feature->available());
        QVERIFY(rig.feature->isCharging());

        Log::LogCapture capture;
        rig.table.device.refuseCommand(rig.table.device.batteryCommand(), Refusal::WrongReply);
        QTRY_VERIFY(!rig.feature->available());
        QVERIFY(capture.contains(Severity::Error, "DeviceBattery_Evision::readBatteryStatus"));
        QVERIFY(capture.contains(Severity::Debug, "Failed to fetch battery status"));

        const int readsWhileFailing = rig.table.device.batteryReads();
        QVERIFY(rig.reads(readsWhileFailing + 2)); // it keeps polling
        rig.table.device.refuseCommand(rig.table.device.batteryCommand(), Refusal::None);
        rig.table.device.setBattery(41, 0);
        QTRY_VERIFY(rig.feature->available());
        QTRY_COMPARE(rig.feature->batteryLevel(), 41);
        QVERIFY(!rig.feature->isCharging());
    }

    void ignoredReadIsAFailedRead()
    {
        BatteryRig rig(kShortPoll);
        QTRY_VERIFY(rig.feature->available());
        rig.table.device.refuseCommand(rig.table.device.batteryCommand(), Refusal::NoReply);
        QTRY_VERIFY(!rig.feature->available());
    }

    void pollingEndsWithTheDevice()
    {
        BatteryRig rig(kShortPoll);
        QVERIFY(rig.reads(2));
        rig.table.memory->invalidate();
        QVERIFY(!rig.feature->isValid());
        const int reads = rig.table.device.batteryReads();
        QTest::qWait(5 * kShortPoll.count());
        QVERIFY(rig.table.device.batteryReads() <= reads + 1); // at most the read already on its way
    }

    void withoutTableMemoryNothingPolls()
    {
        Log::LogCapture capture;
        BatteryRig rig(kShortPoll, Family::Evision, true, false);
        QTest::qWait(5 * kShortPoll.count());
        QVERIFY(!rig.feature->available());
        QCOMPARE(rig.table.device.batteryReads(), 0);
        QCOMPARE(capture.count("No suitable transport found for Evision::IMemory"), 1);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceBattery_Evision)
#include "tst_DeviceBattery_Evision.moc"
