#include "L05-device-features-base/FeatureBase.h"

#include "features/FakeDevice.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeFeatureSettings.h"
#include "features/FakeHwProfiles.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

namespace {

// Counts its attempts; every attempt succeeds, at once or when finish() says.
class CountingFeature : public FeatureBase
{
public:
    CountingFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const DependencyFlags& flags = {}, bool perProfileSettings = false)
        : FeatureBase(controller, config), m_hasSettings(perProfileSettings)
    {
        setDependencyFlags(flags);
    }

    QStringList names() const override { return {QStringLiteral("CountingFeature")}; }
    IFeatureSettings* settings() override { return m_hasSettings ? &stored : nullptr; }

    void initialize() override
    {
        ++attempts;
        if (finishAtOnce)
            setAvailable(true);
    }
    void finish() { setAvailable(true); }

    using FeatureBase::deviceInfo;
    using FeatureBase::deviceUid;
    using FeatureBase::eventsMonitor;
    using FeatureBase::hwProfiles;

    int attempts = 0;
    bool finishAtOnce = true;
    FakeFeatureSettings stored;

private:
    bool m_hasSettings;
};

FeatureBase::DependencyFlags flagsWith(bool FeatureBase::DependencyFlags::*member)
{
    FeatureBase::DependencyFlags flags;
    flags.*member = true;
    return flags;
}

} // namespace

class tst_FeatureBase : public QObject
{
    Q_OBJECT

private slots:
    void initialisesWhenTheIdentityBecomesAvailable();
    void identityAlreadyAvailableAtSetup();
    void withoutIdentityNeverInitialises();
    void lostDependencyMakesUnavailable();
    void pairingWatches_data();
    void pairingWatches();
    void hardwareProfilesSizeTheSettingsAndAreWaitedFor();
    void deviceWithoutHardwareProfiles();
    void eventsMonitorIsWaitedFor();
    void profileSwitchReinitialisesAvailableFeaturesOnly();
    void profileSwitchDuringAnAttemptIsFollowedByAnother();
    void hardwareProfileSwitch_data();
    void hardwareProfileSwitch();
    void ownWatchesOfTheSubclass();
    void dependencyInvalidationInvalidatesTheFeature();
    void invalidationDropsTheDependencies();
};

void tst_FeatureBase::initialisesWhenTheIdentityBecomesAvailable()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto feature = device.add<CountingFeature>();
    device.complete();
    QCOMPARE(feature->attempts, 0);
    QVERIFY(feature->deviceInfo());
    QCOMPARE(feature->deviceUid(), std::shared_ptr<IDeviceUid>(uid));
    QVERIFY(!feature->hwProfiles());
    QVERIFY(!feature->eventsMonitor());

    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 1);
    QVERIFY(feature->available());
}

void tst_FeatureBase::identityAlreadyAvailableAtSetup()
{
    FakeDevice device;
    device.addIdentity()->setAvailable(true);
    auto feature = device.add<CountingFeature>();
    device.complete();
    QCOMPARE(feature->attempts, 1);
}

void tst_FeatureBase::withoutIdentityNeverInitialises()
{
    FakeDevice device;
    auto feature = device.add<CountingFeature>();
    device.complete();
    QCOMPARE(feature->attempts, 0);
    QVERIFY(feature->isValid());
}

void tst_FeatureBase::lostDependencyMakesUnavailable()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto feature = device.add<CountingFeature>();
    device.complete();
    uid->setAvailable(true);
    QVERIFY(feature->available());

    uid->setAvailable(false);
    QVERIFY(!feature->available());
    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 2);
}

void tst_FeatureBase::pairingWatches_data()
{
    QTest::addColumn<bool>("hasDongle");
    QTest::addColumn<bool>("hasWireless");
    QTest::addColumn<bool>("pairingAvailable");
    QTest::addColumn<bool>("dongleConnected");
    QTest::addColumn<bool>("wirelessConnected");
    QTest::addColumn<bool>("initialises");

    QTest::newRow("no pairing feature") << false << false << false << false << false << true;
    QTest::newRow("dongle, partner linked") << true << false << true << true << false << true;
    QTest::newRow("dongle, partner not linked") << true << false << true << false << false << false;
    QTest::newRow("dongle, pairing unavailable") << true << false << false << true << false << false;
    QTest::newRow("wireless by cable") << false << true << true << false << false << true;
    QTest::newRow("wireless linked through its dongle") << false << true << true << false << true << false;
    QTest::newRow("wireless, pairing unavailable") << false << true << false << false << false << false;
}

void tst_FeatureBase::pairingWatches()
{
    QFETCH(bool, hasDongle);
    QFETCH(bool, hasWireless);
    QFETCH(bool, pairingAvailable);
    QFETCH(bool, dongleConnected);
    QFETCH(bool, wirelessConnected);
    QFETCH(bool, initialises);

    FakeDevice device;
    auto uid = device.addIdentity();
    std::shared_ptr<IPairing> pairing;
    if (hasDongle) {
        auto dongle = device.add<FakePairingDongle>();
        dongle->setAvailable(pairingAvailable);
        dongle->setIsConnected(dongleConnected);
        pairing = dongle;
    }
    if (hasWireless) {
        auto wireless = device.add<FakePairingWireless>();
        wireless->setAvailable(pairingAvailable);
        wireless->setIsConnected(wirelessConnected);
        pairing = wireless;
    }
    auto feature = device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesPairing));
    device.complete();
    uid->setAvailable(true);
    QCOMPARE(feature->available(), initialises);

    // Moving isConnected away from its accepted value makes the feature unavailable.
    if (initialises && pairing) {
        pairing->setIsConnected(!pairing->isConnected());
        QVERIFY(!feature->available());
    }
}

void tst_FeatureBase::hardwareProfilesSizeTheSettingsAndAreWaitedFor()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto profiles = device.add<FakeHwProfiles>(QJsonValue(), 3);
    auto feature =
        device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesHwProfiles), true);
    device.complete();
    QCOMPARE(feature->stored.profilesCount, 3);
    QCOMPARE(feature->stored.setProfilesCountCalls, 1);
    QCOMPARE(feature->hwProfiles(), std::shared_ptr<IHwProfiles>(profiles));

    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 0);
    profiles->setAvailable(true);
    QCOMPARE(feature->attempts, 1);
}

void tst_FeatureBase::deviceWithoutHardwareProfiles()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto feature =
        device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesHwProfiles), true);
    Log::LogCapture capture;
    device.complete();
    QCOMPARE(feature->stored.setProfilesCountCalls, 0);
    QVERIFY(!capture.contains(QStringLiteral("\"IHwProfiles\" property")));
    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 1);
}

void tst_FeatureBase::eventsMonitorIsWaitedFor()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto monitor = device.add<FakeEventsMonitor>();
    auto feature =
        device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesEventsMonitor));
    device.complete();
    QCOMPARE(feature->eventsMonitor(), std::shared_ptr<IEventsMonitor>(monitor));
    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 0);
    monitor->setAvailable(true);
    QCOMPARE(feature->attempts, 1);
}

void tst_FeatureBase::profileSwitchReinitialisesAvailableFeaturesOnly()
{
    SettingsTestFolder folder;
    Settings settings(std::chrono::hours(1));
    ProfilesController profiles;

    FakeDevice device;
    auto uid = device.addIdentity();
    auto dongle = device.add<FakePairingDongle>();
    dongle->setAvailable(true);
    auto follows = device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesPairing));
    FeatureBase::DependencyFlags ignoring;
    ignoring.reinitOnProfileChange = false;
    auto ignores = device.add<CountingFeature>(QJsonValue(), ignoring);
    device.complete();

    // Waiting for the dongle's partner: unavailable, so a switch is ignored.
    uid->setAvailable(true);
    emit profiles.selectedProfileChanged(1);
    QCOMPARE(follows->attempts, 0);

    dongle->setIsConnected(true);
    QCOMPARE(follows->attempts, 1);
    QCOMPARE(ignores->attempts, 1);
    emit profiles.selectedProfileChanged(0);
    QCOMPARE(follows->attempts, 2);
    QVERIFY(follows->available());
    QCOMPARE(ignores->attempts, 1);
}

// An attempt that runs when the user switches profiles loads what was selected
// before: once it ends, another loads the profile switched to.
void tst_FeatureBase::profileSwitchDuringAnAttemptIsFollowedByAnother()
{
    SettingsTestFolder folder;
    Settings settings(std::chrono::hours(1));
    ProfilesController profiles;

    FakeDevice device;
    auto uid = device.addIdentity();
    auto feature = device.add<CountingFeature>(QJsonValue());
    feature->finishAtOnce = false;
    device.complete();

    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 1);
    emit profiles.selectedProfileChanged(1);
    QCOMPARE(feature->attempts, 1); // the running attempt is not cut short
    feature->finish();
    QCOMPARE(feature->attempts, 2);
    feature->finish();
    QCOMPARE(feature->attempts, 2);
}

void tst_FeatureBase::hardwareProfileSwitch_data()
{
    QTest::addColumn<bool>("perProfileSettings");
    QTest::addColumn<int>("profilesCount");
    QTest::addColumn<int>("attemptsAfterSwitch");

    QTest::newRow("one value per hardware profile") << true << 3 << 2;
    QTest::newRow("single settings on a one-profile device") << true << 1 << 1;
    QTest::newRow("no settings object") << false << 3 << 1;
}

void tst_FeatureBase::hardwareProfileSwitch()
{
    QFETCH(bool, perProfileSettings);
    QFETCH(int, profilesCount);
    QFETCH(int, attemptsAfterSwitch);

    FakeDevice device;
    auto uid = device.addIdentity();
    auto profiles = device.add<FakeHwProfiles>(QJsonValue(), profilesCount);
    FeatureBase::DependencyFlags flags;
    flags.usesHwProfiles = true;
    flags.reinitOnHwProfileChange = true;
    auto feature = device.add<CountingFeature>(QJsonValue(), flags, perProfileSettings);
    device.complete();
    uid->setAvailable(true);
    profiles->setAvailable(true);
    QCOMPARE(feature->attempts, 1);

    profiles->setCurrentIndex(1);
    QCOMPARE(feature->attempts, attemptsAfterSwitch);
}

void tst_FeatureBase::ownWatchesOfTheSubclass()
{
    class ModeFeature : public CountingFeature
    {
    public:
        using CountingFeature::CountingFeature;
        std::shared_ptr<IDeviceFeature> seenDongle;

    protected:
        void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override
        {
            seenDongle = controller->getFeature(QStringLiteral("IPairing_Dongle"));
            dependencyWatcher().addPropertyToWatch(controller, QStringLiteral("IPairing_Dongle"),
                                                   QStringLiteral("isConnected"), {true}, false);
        }
    };

    FakeDevice device;
    auto uid = device.addIdentity();
    auto dongle = device.add<FakePairingDongle>();
    auto feature = device.add<ModeFeature>();
    device.complete();
    QCOMPARE(feature->seenDongle, std::shared_ptr<IDeviceFeature>(dongle));
    uid->setAvailable(true);
    QCOMPARE(feature->attempts, 0);
    dongle->setIsConnected(true);
    QCOMPARE(feature->attempts, 1);
}

void tst_FeatureBase::dependencyInvalidationInvalidatesTheFeature()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto monitor = device.add<FakeEventsMonitor>();
    auto feature =
        device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesEventsMonitor));
    device.complete();
    monitor->invalidate();
    QVERIFY(!feature->isValid());
    QVERIFY(!device.controller()->isValid());
}

void tst_FeatureBase::invalidationDropsTheDependencies()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    auto profiles = device.add<FakeHwProfiles>();
    auto feature =
        device.add<CountingFeature>(QJsonValue(), flagsWith(&FeatureBase::DependencyFlags::usesHwProfiles));
    device.complete();
    feature->invalidate();
    QVERIFY(!feature->deviceUid());
    QVERIFY(!feature->deviceInfo());
    QVERIFY(!feature->hwProfiles());
    // The watcher no longer starts attempts.
    uid->setAvailable(true);
    profiles->setAvailable(true);
    QCOMPARE(feature->attempts, 0);
}

QTEST_GUILESS_MAIN(tst_FeatureBase)
#include "tst_FeatureBase.moc"
