// Device hiding: the decision under each configured condition, and when it is
// taken again (firmware update news, devices coming and going, an identity
// becoming known late).

#include "L05-device-features-base/LiveDevices.h"
#include "L06-device-features/DeviceFeatures/HideDevice/HideDevice.h"
#include "features/FakeDevice.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <exception>

namespace {

constexpr UniqueDeviceId kCabled = 3216549870u;

// A firmware-update feature as hiding sees it: availability and update news.
class FakeFwUpdate : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)

public:
    using IDeviceFeature::IDeviceFeature;
    QStringList names() const override { return {"IFwUpdate", "FakeFwUpdate"}; }
    bool updateAvailable() const { return m_update; }
    void setUpdateAvailable(bool update)
    {
        m_update = update;
        emit updateAvailableChanged(update);
    }
    using IDeviceFeature::setAvailable;

signals:
    void updateAvailableChanged(bool updateAvailable);

private:
    bool m_update = false;
};

class TestLiveDevices : public LiveDevices
{
public:
    QList<DeviceControllerPtr> devices() const override { return m_devices; }
    void set(const QList<DeviceControllerPtr>& devices)
    {
        m_devices = devices;
        emit devicesListChanged();
    }

private:
    QList<DeviceControllerPtr> m_devices;
};

// A device that carries an identity, known at once or later.
struct OtherDevice
{
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid = device.add<FakeDeviceUid>();

    explicit OtherDevice(UniqueDeviceId identity, bool known = true)
    {
        uid->setUid(identity);
        uid->setAvailable(known);
    }
};

struct Hiding
{
    FakeDevice device;
    std::shared_ptr<FakeFwUpdate> fw;
    std::shared_ptr<HideDevice> hide;
    std::unique_ptr<QSignalSpy> changes;

    explicit Hiding(const QJsonObject& config, bool withFwUpdate = true)
    {
        if (withFwUpdate)
            fw = device.add<FakeFwUpdate>();
        hide = device.add<HideDevice>(config);
        changes = std::make_unique<QSignalSpy>(hide.get(), &HideDevice::isHiddenChanged);
        device.complete();
        QCoreApplication::processEvents(); // the completion of the controller
    }

    QList<bool> announced() const
    {
        QList<bool> values;
        for (const QList<QVariant>& change : *changes)
            values << change.at(0).toBool();
        return values;
    }
};

} // namespace

class tst_HideDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestLiveDevices> m_live;

private slots:
    void init() { m_live = std::make_unique<TestLiveDevices>(); }
    void cleanup() { m_live.reset(); }

    void withoutConditionsAlwaysHidden()
    {
        Hiding hiding(QJsonObject{}, false);
        QVERIFY(hiding.hide->available());
        QVERIFY(hiding.hide->isHidden());
        QCOMPARE(hiding.hide->property("isHidden").toBool(), true);
        m_live->set({});
        QVERIFY(hiding.announced().isEmpty());
    }

    void shownOnlyWhileAnUpdateIsAvailable()
    {
        Hiding hiding(QJsonObject{{"hideOnNoFwUpdate", true}});
        QVERIFY(hiding.hide->available());
        QVERIFY(hiding.hide->isHidden()); // the firmware feature has not spoken yet
        hiding.fw->setAvailable(true);
        QVERIFY(hiding.hide->isHidden());
        QVERIFY(hiding.announced().isEmpty());
        hiding.fw->setUpdateAvailable(true);
        QCOMPARE(hiding.announced(), QList<bool>{false});
        hiding.fw->setUpdateAvailable(false);
        QCOMPARE(hiding.announced(), (QList<bool>{false, true}));
        // A firmware feature that is no longer available cannot tell: shown.
        hiding.fw->setAvailable(false);
        QCOMPARE(hiding.announced(), (QList<bool>{false, true, false}));
    }

    void hiddenWhileTheCabledDeviceIsConnected()
    {
        Hiding hiding(QJsonObject{{"hideOnConnectedDevice", double(kCabled)}});
        QCOMPARE(hiding.announced(), QList<bool>{false}); // nobody has that identity
        OtherDevice stranger(kCabled + 1);
        m_live->set({hiding.device.controller(), stranger.device.controller()});
        QCOMPARE(hiding.announced(), QList<bool>{false});

        OtherDevice cabled(kCabled);
        m_live->set({hiding.device.controller(), stranger.device.controller(), cabled.device.controller()});
        QCOMPARE(hiding.announced(), (QList<bool>{false, true}));
        m_live->set({hiding.device.controller(), stranger.device.controller()});
        QCOMPARE(hiding.announced(), (QList<bool>{false, true, false}));
    }

    // A partner with a wireless pairing feature keeps the receiver listed,
    // linked or not: the two are paired from the receiver's settings, and once
    // linked the list leaves the partner out and the receiver serves it.
    void aPairingPartnerKeepsTheReceiverListed()
    {
        Hiding hiding(QJsonObject{{"hideOnConnectedDevice", double(kCabled)}});
        OtherDevice cabled(kCabled);
        const auto pairing = cabled.device.add<FakePairingWireless>();
        m_live->set({hiding.device.controller(), cabled.device.controller()});
        pairing->setIsConnected(true);
        m_live->set({hiding.device.controller(), cabled.device.controller()});
        QCOMPARE(hiding.announced(), QList<bool>{false});
    }

    // The cabled device is listed before its identity is known: the entry is
    // hidden as soon as it is.
    void lateIdentityWakesTheDecision()
    {
        Hiding hiding(QJsonObject{{"hideOnConnectedDevice", QString("0x%1").arg(kCabled, 0, 16)}});
        OtherDevice cabled(kCabled, false);
        m_live->set({hiding.device.controller(), cabled.device.controller()});
        m_live->set({hiding.device.controller(), cabled.device.controller()}); // one wake-up all the same
        QCOMPARE(hiding.announced(), QList<bool>{false});
        cabled.uid->setAvailable(true);
        QCOMPARE(hiding.announced(), (QList<bool>{false, true}));
        // The wake-up is gone with its first use.
        cabled.uid->setAvailable(false);
        QCOMPARE(hiding.announced(), (QList<bool>{false, true}));
    }

    void anAvailableUpdateShowsWhateverIsConnected()
    {
        OtherDevice cabled(kCabled);
        m_live->set({cabled.device.controller()});
        Hiding hiding(QJsonObject{{"hideOnNoFwUpdate", true}, {"hideOnConnectedDevice", double(kCabled)}});
        hiding.fw->setAvailable(true);
        QVERIFY(hiding.hide->isHidden()); // no update, the cabled one is here
        hiding.fw->setUpdateAvailable(true);
        QCOMPARE(hiding.announced(), QList<bool>{false});
        m_live->set({});
        m_live->set({cabled.device.controller()});
        QCOMPARE(hiding.announced(), QList<bool>{false});
    }

    void noFirmwareFeatureMeansNoUpdate()
    {
        Log::LogCapture capture;
        Hiding hiding(QJsonObject{{"hideOnNoFwUpdate", true}}, false);
        QVERIFY(hiding.hide->available());
        QVERIFY(hiding.hide->isHidden());
        QVERIFY(capture.contains(Log::Severity::Warning, "hideOnNoFwUpdate without a firmware-update feature"));
    }

    void malformedConfigStopsTheConstruction_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::newRow("flag as text") << QJsonObject{{"hideOnNoFwUpdate", "yes"}};
        QTest::newRow("flag 2") << QJsonObject{{"hideOnNoFwUpdate", 2}};
        QTest::newRow("identity as name") << QJsonObject{{"hideOnConnectedDevice", "K75"}};
        QTest::newRow("identity beyond 32 bits") << QJsonObject{{"hideOnConnectedDevice", 4294967296.0}};
    }
    void malformedConfigStopsTheConstruction()
    {
        QFETCH(QJsonObject, config);
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<HideDevice>(config), std::exception);
    }
};

QTEST_GUILESS_MAIN(tst_HideDevice)
#include "tst_HideDevice.moc"
