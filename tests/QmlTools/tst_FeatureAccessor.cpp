#include "QmlTools/FeatureAccessor.h"
#include "QmlTools/QmlToolsTypes.h"

#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {
QObject* featureOf(const QSignalSpy& spy, int at) { return spy.at(at).at(0).value<QObject*>(); }
} // namespace

class tst_FeatureAccessor : public QObject
{
    Q_OBJECT
private slots:
    void noLookUpUntilBothAreSet()
    {
        FakeDevice device;
        auto pairing = device.add<FakePairingWireless>();
        device.complete();
        pairing->setAvailable(true);

        Log::LogCapture capture;
        FeatureAccessor accessor;
        QSignalSpy featureChanged(&accessor, &FeatureAccessor::featureChanged);
        accessor.setController(device.controller());
        QVERIFY(!accessor.feature());
        QCOMPARE(capture.count(QStringLiteral("Looking for feature")), 0);
        QCOMPARE(featureChanged.count(), 0);

        accessor.setFeatureName(QStringLiteral("IPairing_Wireless"));
        QCOMPARE(capture.count(QStringLiteral("Looking for feature")), 1);
        QCOMPARE(accessor.feature(), pairing.get());
        QCOMPARE(featureChanged.count(), 1);
        QCOMPARE(featureOf(featureChanged, 0), pairing.get());
    }

    void featureOnlyWhileAvailable()
    {
        FakeDevice device;
        auto pairing = device.add<FakePairingWireless>();
        device.complete();

        FeatureAccessor accessor;
        QSignalSpy featureChanged(&accessor, &FeatureAccessor::featureChanged);
        accessor.setFeatureName(QStringLiteral("IPairing"));
        accessor.setController(device.controller());
        // Still initialising: one notification, with null.
        QCOMPARE(featureChanged.count(), 1);
        QVERIFY(!featureOf(featureChanged, 0));

        pairing->setAvailable(true);
        QCOMPARE(featureChanged.count(), 2);
        QCOMPARE(featureOf(featureChanged, 1), pairing.get());

        pairing->setAvailable(false);
        QCOMPARE(featureChanged.count(), 3);
        QVERIFY(!featureOf(featureChanged, 2));
        QVERIFY(!accessor.feature());
    }

    void anotherNameOfTheSameFeature()
    {
        FakeDevice device;
        auto pairing = device.add<FakePairingWireless>();
        device.complete();
        pairing->setAvailable(true);

        FeatureAccessor accessor;
        accessor.setController(device.controller());
        accessor.setFeatureName(QStringLiteral("IPairing"));
        QSignalSpy featureChanged(&accessor, &FeatureAccessor::featureChanged);
        QSignalSpy nameChanged(&accessor, &FeatureAccessor::featureNameChanged);
        accessor.setFeatureName(QStringLiteral("IPairing_Wireless"));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(featureChanged.count(), 0);

        // The same controller again: nothing at all.
        accessor.setController(device.controller());
        QCOMPARE(featureChanged.count(), 0);
        // A name the device does not carry.
        accessor.setFeatureName(QStringLiteral("IHwProfiles"));
        QCOMPARE(featureChanged.count(), 1);
        QVERIFY(!accessor.feature());
    }

    void followsTheSelectedDevice()
    {
        FakeDevice first;
        auto firstPairing = first.add<FakePairingWireless>();
        first.complete();
        firstPairing->setAvailable(true);
        FakeDevice second;
        auto secondPairing = second.add<FakePairingDongle>();
        second.complete();
        secondPairing->setAvailable(true);
        FakeDevice third;
        third.add<FakeDeviceInfo>();
        third.complete();

        FeatureAccessor accessor;
        accessor.setFeatureName(QStringLiteral("IPairing"));
        accessor.setController(first.controller());
        QCOMPARE(accessor.feature(), firstPairing.get());

        QSignalSpy featureChanged(&accessor, &FeatureAccessor::featureChanged);
        accessor.setController(second.controller());
        QCOMPARE(accessor.feature(), secondPairing.get());
        QCOMPARE(featureChanged.count(), 1);
        // The old feature's connection is cut.
        firstPairing->setAvailable(false);
        QCOMPARE(featureChanged.count(), 1);

        accessor.setController(third.controller());
        QVERIFY(!accessor.feature());
        QCOMPARE(featureChanged.count(), 2);
    }

    void unpluggedDeviceLivesOnUntilItsFeatureEnds()
    {
        auto device = std::make_unique<FakeDevice>();
        auto pairing = device->add<FakePairingWireless>();
        device->complete();
        pairing->setAvailable(true);
        const std::weak_ptr<FakePairingWireless> weakFeature = pairing;
        const DeviceControllerWPtr weakController = device->controller();

        auto accessor = std::make_unique<FeatureAccessor>();
        accessor->setController(weakController);
        accessor->setFeatureName(QStringLiteral("IPairing_Wireless"));
        QSignalSpy featureChanged(accessor.get(), &FeatureAccessor::featureChanged);

        // The list removes the device: it invalidates the controller and lets it go.
        device->controller()->invalidate();
        device.reset();
        pairing.reset();
        QVERIFY(!weakController.expired());
        QVERIFY(!weakFeature.expired());
        QCOMPARE(featureChanged.count(), 1); // the feature reported itself unavailable
        QVERIFY(!accessor->feature());

        accessor.reset();
        QVERIFY(weakController.expired());
        QVERIFY(weakFeature.expired());
    }

    void boundFromQml()
    {
        registerQmlToolsTypes();
        FakeDevice device;
        auto pairing = device.add<FakePairingWireless>();
        device.complete();
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("testDevice"),
                                                 QVariant::fromValue(DeviceControllerWPtr(device.controller())));
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport QmlTools 1.0\n"
                          "FeatureAccessor {\n"
                          "  featureName: \"IPairing_Wireless\"\n"
                          "  controller: testDevice\n"
                          "  property bool offered: feature !== null\n"
                          "  property bool connected: feature ? feature.isConnected : false\n"
                          "}",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("offered").toBool(), false);
        pairing->setIsConnected(true);
        pairing->setAvailable(true);
        QCOMPARE(object->property("offered").toBool(), true);
        QCOMPARE(object->property("connected").toBool(), true);
    }
};

QTEST_GUILESS_MAIN(tst_FeatureAccessor)
#include "tst_FeatureAccessor.moc"
