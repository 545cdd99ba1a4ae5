// The gaming-brand sleep timers against the emulated mouse: both timers in one
// command, each switch applied, the values in the common settings file.

#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"

#include "../BraskFeatureRig.h"
#include "Settings/IFeatureSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDeviceInfo.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Refusal = Emu::BraskMouseFirmware::Refusal;

namespace {

constexpr UniqueDeviceId kUid = 0x5EE9;

const QJsonObject kConfig{{"sleepDelayMin", 1},      {"sleepDelayMax", 90},      {"hibernateDelayMin", 5},
                          {"hibernateDelayMax", 300}, {"defaultSleepDelay", 5}, {"defaultHibernateDelay", 30}};

struct SleepRig : BraskFeatureRig
{
    SleepRig()
    {
        uid = device.addIdentity();
        uid->setUid(kUid);
        feature = device.add<DeviceSleepMode_Brask>(kConfig, transports());
        feature->setRetryDelay(40ms);
    }

    void start()
    {
        device.complete();
        uid->setAvailable(true);
    }

    QList<QByteArray> payloads() const
    {
        QList<QByteArray> found;
        for (const QByteArray& report : requests(0x42))
            found.append(report.mid(2, 6));
        return found;
    }

    BraskSleepModeSettings stored() const
    {
        BraskSleepModeSettings record;
        JsonSerialization::readVersioned(settings.loadPerDevice(kUid, Settings::Category::SleepMode), record, true);
        return record;
    }

    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<DeviceSleepMode_Brask> feature;
};

} // namespace

class tst_DeviceSleepMode_Brask : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        SleepRig rig;
        QCOMPARE(rig.feature->names(), (QStringList{"IDeviceSleepMode", "DeviceSleepMode_Brask"}));
        QCOMPARE(rig.feature->sleepMeasurementUnit(), QStringLiteral("min"));
        QCOMPARE(rig.feature->hibernateMeasurementUnit(), QStringLiteral("min"));
        QCOMPARE(rig.feature->settingsCategory(), Settings::Category::SleepMode);
        const auto flags = rig.feature->dependencyFlags();
        QVERIFY(flags.usesPairing && !flags.usesHwProfiles && !flags.usesEventsMonitor && !flags.reinitOnProfileChange
                && !flags.reinitOnHwProfileChange);
        QVERIFY(!rig.feature->settings()->isArray());
        QVERIFY_EXCEPTION_THROWN(DeviceSleepMode_Brask({}, kConfig, {}), std::bad_any_cast);
    }

    // Nothing stored: the catalogue's defaults, sleep on at 5 and hibernation on at 30 minutes.
    void firstStartSendsBothTimers()
    {
        SleepRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.requests(0x42).first().left(8), QByteArray::fromHex("A04200000500" "1E00"));
        QCOMPARE(rig.mouse.sleepPayload(), QByteArray::fromHex("000005001E00"));
    }

    // Every change sends both timers, each with its switch applied; a switched-off
    // timer keeps its delay for when it is switched on again.
    void settersSendBothTimers()
    {
        SleepRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QSignalSpy hibernation(rig.feature.get(), &IDeviceSleepMode::hibernateModeEnabledChanged);
        const auto sent = [&](QFuture<bool> written) {
            return TestSupport::outcomeOf(written) == std::optional<bool>(true) ? rig.mouse.sleepPayload() : QByteArray();
        };
        QCOMPARE(sent(rig.feature->setHibernateModeEnabled(false)), QByteArray::fromHex("000005000000"));
        QCOMPARE(hibernation.size(), 1);
        QCOMPARE(sent(rig.feature->setHibernateDelay(60)), QByteArray::fromHex("000005000000"));
        QCOMPARE(sent(rig.feature->setHibernateModeEnabled(true)), QByteArray::fromHex("000005003C00"));
        QCOMPARE(sent(rig.feature->setSleepModeEnabled(false)), QByteArray::fromHex("000000003C00"));
        QCOMPARE(rig.feature->sleepDelay(), 5);
        QCOMPARE(sent(rig.feature->setSleepDelay(90)), QByteArray::fromHex("000000003C00"));
        QCOMPARE(sent(rig.feature->setSleepModeEnabled(true)), QByteArray::fromHex("00005A003C00"));
        // A 16-bit field: 300 minutes is 2C 01.
        QCOMPARE(sent(rig.feature->setHibernateDelay(300)), QByteArray::fromHex("00005A002C01"));

        // The stored value: true at once, nothing sent.
        const int before = rig.requests(0x42).size();
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setSleepDelay(90)), std::optional<bool>(true));
        QCOMPARE(rig.requests(0x42).size(), before);

        const BraskSleepModeSettings stored = rig.stored();
        QCOMPARE(stored.sleepDelay, 90);
        QCOMPARE(stored.hibernateDelay, 300);
        QVERIFY(stored.sleepModeEnabled && stored.hibernateModeEnabled);
    }

    // Unanswered: the attempt is retried; a failed setter keeps its value for the next one.
    void unansweredCommandIsRetried()
    {
        SleepRig rig;
        rig.mouse.setRefusal(0x42, Refusal::Fail);
        rig.start();
        QTRY_VERIFY(rig.requests(0x42).size() >= 2);
        QVERIFY(!rig.feature->available());
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setSleepDelay(10)), std::optional<bool>(false));
        QCOMPARE(rig.stored().sleepDelay, 10);
        rig.mouse.setRefusal(0x42, Refusal::None);
        QTRY_VERIFY_WITH_TIMEOUT(rig.feature->available(), 5000);
        QCOMPARE(rig.mouse.sleepPayload(), QByteArray::fromHex("00000A001E00"));
    }

    // A change the mouse did not take once the feature was running: the program
    // shows and keeps the new value, so it writes the timers again until the
    // mouse holds them too.
    void changeNotTakenIsWrittenAgain()
    {
        SleepRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        rig.mouse.setRefusal(0x42, Refusal::Fail);
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setHibernateModeEnabled(false)), std::optional<bool>(false));
        QVERIFY(!rig.feature->hibernateModeEnabled());
        QCOMPARE(rig.mouse.sleepPayload(), QByteArray::fromHex("000005001E00"));
        rig.mouse.setRefusal(0x42, Refusal::None);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mouse.sleepPayload(), QByteArray::fromHex("000005000000"), 5000);
        QTRY_VERIFY(rig.feature->available());
    }
};

QTEST_GUILESS_MAIN(tst_DeviceSleepMode_Brask)
#include "tst_DeviceSleepMode_Brask.moc"
