#include "L05-device-features-base/DependencyWatcher.h"

#include "features/FakeDevice.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Log::Severity;

namespace {

// A watched feature whose property has no change signal.
class SilentFeature : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER mode)

public:
    SilentFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : IDeviceFeature(controller, config)
    {
    }
    QStringList names() const override { return {QStringLiteral("Silent")}; }

    int mode = 0;
};

} // namespace

class tst_DependencyWatcher : public QObject
{
    Q_OBJECT

private slots:
    void nothingWatchedIsSatisfied();
    void optionalMissingFeatureIsSkipped();
    void requiredMissingFeatureNeverHolds();
    void reportsWhenAWatchedPropertyChanges();
    void everyWatchedPropertyMustHoldAndEveryNotificationReports();
    void propertyWithoutChangeSignalIsStillRead();
    void afterInvalidationNoCallbackRuns();
};

void tst_DependencyWatcher::nothingWatchedIsSatisfied()
{
    DependencyWatcher watcher;
    QVERIFY(watcher.isSatisfied());
}

void tst_DependencyWatcher::optionalMissingFeatureIsSkipped()
{
    FakeDevice device;
    DependencyWatcher watcher;
    Log::LogCapture capture;
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IPairing_Dongle"), QStringLiteral("isConnected"),
                               {true}, true);
    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Adding \"IPairing_Dongle\" property \"isConnected\" to watch")));
    QVERIFY(capture.contains(Severity::Info,
                             QStringLiteral("Optional feature \"IPairing_Dongle\" is missing and satisfied by default")));
    QVERIFY(watcher.isSatisfied());
}

void tst_DependencyWatcher::requiredMissingFeatureNeverHolds()
{
    FakeDevice device;
    auto uid = device.addIdentity();
    DependencyWatcher watcher;
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IHwProfiles"), QStringLiteral("available"), {true},
                               false);
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IDeviceUid"), QStringLiteral("available"), {true},
                               false);
    QSignalSpy reports(&watcher, &DependencyWatcher::isSatisfiedChanged);
    uid->setAvailable(true);
    QVERIFY(!watcher.isSatisfied());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toBool(), false);
}

void tst_DependencyWatcher::reportsWhenAWatchedPropertyChanges()
{
    FakeDevice device;
    auto dongle = device.add<FakePairingDongle>();
    DependencyWatcher watcher;
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IPairing_Dongle"), QStringLiteral("isConnected"),
                               {true}, false);
    QList<bool> reports;
    watcher.onSatisfiedChanged([&reports](bool satisfied) { reports << satisfied; });
    watcher.onSatisfiedChanged([&reports](bool satisfied) { reports << satisfied; });

    QVERIFY(!watcher.isSatisfied());
    dongle->setIsConnected(true);
    QCOMPARE(reports, (QList<bool>{true, true}));
    dongle->setIsConnected(false);
    QCOMPARE(reports, (QList<bool>{true, true, false, false}));
}

void tst_DependencyWatcher::everyWatchedPropertyMustHoldAndEveryNotificationReports()
{
    FakeDevice device;
    auto wireless = device.add<FakePairingWireless>();
    DependencyWatcher watcher;
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IPairing"), QStringLiteral("available"), {true},
                               false);
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IPairing_Wireless"),
                               QStringLiteral("isConnected"), {false}, false);
    QSignalSpy reports(&watcher, &DependencyWatcher::isSatisfiedChanged);

    wireless->setAvailable(true);
    QCOMPARE(reports.takeFirst().at(0).toBool(), true);
    wireless->setIsConnected(true);
    QCOMPARE(reports.takeFirst().at(0).toBool(), false);
    wireless->setAvailable(false);
    QCOMPARE(reports.takeFirst().at(0).toBool(), false); // reported again, though unchanged
    wireless->setIsConnected(false);
    QCOMPARE(reports.takeFirst().at(0).toBool(), false);
    wireless->setAvailable(true);
    QCOMPARE(reports.takeFirst().at(0).toBool(), true);
    // A notification while everything holds reports "satisfied" once more.
    wireless->setInitInProgress(true);
    QCOMPARE(reports.count(), 0);
    emit wireless->availableChanged(true);
    QCOMPARE(reports.takeFirst().at(0).toBool(), true);
}

void tst_DependencyWatcher::propertyWithoutChangeSignalIsStillRead()
{
    FakeDevice device;
    auto silent = device.add<SilentFeature>();
    DependencyWatcher watcher;
    // Accepted values compare by QVariant equality, which converts compatible types.
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("Silent"), QStringLiteral("mode"),
                               {QStringLiteral("2"), 3}, false);
    QVERIFY(!watcher.isSatisfied());
    silent->mode = 2;
    QVERIFY(watcher.isSatisfied());
    silent->mode = 3;
    QVERIFY(watcher.isSatisfied());
}

void tst_DependencyWatcher::afterInvalidationNoCallbackRuns()
{
    FakeDevice device;
    auto dongle = device.add<FakePairingDongle>();
    DependencyWatcher watcher;
    watcher.addPropertyToWatch(device.controller(), QStringLiteral("IPairing_Dongle"), QStringLiteral("isConnected"),
                               {true}, false);
    int calls = 0;
    watcher.onSatisfiedChanged([&calls](bool) { ++calls; });

    Log::LogCapture capture;
    watcher.invalidate();
    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("onInvalidation")));
    dongle->setIsConnected(true);
    watcher.onSatisfiedChanged([&calls](bool) { ++calls; });
    dongle->setIsConnected(false);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(tst_DependencyWatcher)
#include "tst_DependencyWatcher.moc"
