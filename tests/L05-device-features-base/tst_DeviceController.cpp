#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IPairing_Dongle.h"
#include "L05-device-features-base/IPairing_Wireless.h"

#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingDongle.h"
#include "kits/log/LogPipeline.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using Log::Severity;

namespace {

// A feature with a name path of the test's choosing.
class NamedFeature : public IDeviceFeature
{
    Q_OBJECT

public:
    NamedFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, QStringList names)
        : IDeviceFeature(controller, config), m_names(std::move(names))
    {
    }
    QStringList names() const override { return m_names; }

    // Strong references to other features, as a feature may keep its partners.
    QList<IDeviceFeaturePtr> partners;

protected:
    void releaseReferences() override { partners.clear(); }

private:
    QStringList m_names;
};

QStringList dongleNames()
{
    return {QStringLiteral("IPairing"), QStringLiteral("IPairing_Dongle"), QStringLiteral("Pairing_Dongle_Evision")};
}

} // namespace

class tst_DeviceController : public QObject
{
    Q_OBJECT

private slots:
    void lookUpByEveryElementOfTheNamePath_data();
    void lookUpByEveryElementOfTheNamePath();
    void firstOfTwoFeaturesWithOneNameWins();
    void typedLookUp();
    void requiredTypedLookUpThatFindsNothingCarriesOn();
    void invalidFeatureAddedInvalidatesTheController();
    void anyFeatureInvalidatesTheControllerOnce();
    void controllerInvalidationEndsEveryFeature();
    void initFutureCancelledWhenDestroyedBeforeComplete();
    void initFutureFinishedByMarkComplete();
    void removedDeviceIsFreedDespiteReferencesBetweenFeatures_data();
    void removedDeviceIsFreedDespiteReferencesBetweenFeatures();
    void qmlTypeIsUncreatable();
};

void tst_DeviceController::lookUpByEveryElementOfTheNamePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("class name") << "Pairing_Dongle_Evision" << true;
    QTest::newRow("specific interface") << "IPairing_Dongle" << true;
    QTest::newRow("general interface") << "IPairing" << true;
    QTest::newRow("letter case differs") << "ipairing_dongle" << false;
    QTest::newRow("part of a name") << "Pairing" << false;
    QTest::newRow("unknown") << "ILightings" << false;
}

void tst_DeviceController::lookUpByEveryElementOfTheNamePath()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    FakeDevice device;
    device.add<NamedFeature>(QJsonValue(), QStringList{QStringLiteral("IDeviceInfo")});
    auto dongle = device.add<NamedFeature>(QJsonValue(), dongleNames());
    const DeviceControllerPtr& controller = device.controller();

    Log::LogCapture capture;
    QCOMPARE(controller->getFeature(name), found ? IDeviceFeaturePtr(dongle) : IDeviceFeaturePtr());
    QCOMPARE(controller->findFeature(name), controller->getFeature(name));
    QCOMPARE(controller->hasFeature(name), found);
    QCOMPARE(controller->getFeatures(name).size(), found ? 1 : 0);

    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Looking for feature: \"%1\"").arg(name)));
    QCOMPARE(capture.contains(Severity::Debug, QStringLiteral("Requested feature \"%1\" has not been found").arg(name)),
             !found);
}

void tst_DeviceController::firstOfTwoFeaturesWithOneNameWins()
{
    FakeDevice device;
    auto main = device.add<NamedFeature>(QJsonValue(), QStringList{"ILightings", "Lightings_Evision"});
    auto side = device.add<NamedFeature>(QJsonValue(), QStringList{"ILightings", "SideLightings_Evision"});

    QCOMPARE(device.controller()->getFeature(QStringLiteral("ILightings")), IDeviceFeaturePtr(main));
    QCOMPARE(device.controller()->getFeature(QStringLiteral("SideLightings_Evision")), IDeviceFeaturePtr(side));
    QCOMPARE(device.controller()->getFeatures(QStringLiteral("ILightings")),
             (QList<IDeviceFeaturePtr>{main, side}));
    QCOMPARE(device.controller()->features(), (QList<IDeviceFeaturePtr>{main, side}));
}

void tst_DeviceController::typedLookUp()
{
    FakeDevice device;
    auto dongle = device.add<FakePairingDongle>();
    // Carries the name "IDeviceInfo" without being one.
    device.add<NamedFeature>(QJsonValue(), QStringList{"IDeviceInfo", "Impostor"});

    Log::LogCapture capture;
    QCOMPARE(device.controller()->getFeature<IPairing_Dongle>(), std::shared_ptr<IPairing_Dongle>(dongle));
    QCOMPARE(device.controller()->getFeature<IPairing>(), std::shared_ptr<IPairing>(dongle));
    QVERIFY(!device.controller()->getFeature<IPairing_Wireless>(true));
    QVERIFY(!device.controller()->getFeature<IDeviceInfo>(true));
    QVERIFY(!capture.contains(Severity::Warning, QStringLiteral("Required feature")));
}

void tst_DeviceController::requiredTypedLookUpThatFindsNothingCarriesOn()
{
    FakeDevice device;
    Log::LogCapture capture;
    QVERIFY(!device.controller()->getFeature<IPairing_Wireless>());

    const auto asserts = capture.entries();
    QVERIFY(std::any_of(asserts.begin(), asserts.end(), [](const Log::Entry& entry) {
        return entry.function == QLatin1String("loggedAssert") && entry.message.isEmpty();
    }));
    QVERIFY(capture.contains(Severity::Warning, QStringLiteral("Required feature \"IPairing_Wireless\" is missing")));
    QVERIFY(device.controller()->isValid());
}

void tst_DeviceController::invalidFeatureAddedInvalidatesTheController()
{
    DeviceController controller(0x0104, true);
    QCOMPARE(controller.fwVersion(), Version(0x0104));
    QVERIFY(controller.isInoperable());

    auto feature = std::make_shared<FakeDeviceInfo>();
    feature->invalidate();
    QSignalSpy invalidated(&controller, &IInvalidatable::invalidated);
    controller.addFeature(feature);
    QVERIFY(!controller.isValid());
    QCOMPARE(invalidated.count(), 1);
    QCOMPARE(controller.features().size(), 1);

    // A device that has ended takes no live features either.
    auto late = std::make_shared<FakeDeviceInfo>();
    controller.addFeature(late);
    QVERIFY(!late->isValid());
}

void tst_DeviceController::anyFeatureInvalidatesTheControllerOnce()
{
    FakeDevice device;
    auto first = device.add<FakeDeviceInfo>();
    auto second = device.add<FakePairingDongle>();
    QSignalSpy invalidated(device.controller().get(), &IInvalidatable::invalidated);

    Log::LogCapture capture;
    second->invalidate();
    first->invalidate();
    QVERIFY(!device.controller()->isValid());
    QCOMPARE(invalidated.count(), 1);
    QCOMPARE(capture.count(QStringLiteral("DeviceController invalidated")), 1);
}

void tst_DeviceController::controllerInvalidationEndsEveryFeature()
{
    FakeDevice device;
    auto info = device.add<FakeDeviceInfo>();
    auto dongle = device.add<FakePairingDongle>();
    dongle->setAvailable(true);
    QSignalSpy availability(dongle.get(), &IDeviceFeature::availableChanged);

    device.controller()->invalidate();
    QVERIFY(!info->isValid());
    QVERIFY(!dongle->isValid());
    QCOMPARE(availability.count(), 1);
    QVERIFY(!dongle->lifetimeContext());
}

void tst_DeviceController::initFutureCancelledWhenDestroyedBeforeComplete()
{
    auto controller = std::make_shared<DeviceController>(0x0100, false);
    QFuture<void> init = controller->initFuture();
    QVERIFY(!init.isFinished());
    controller.reset();
    QVERIFY(init.isFinished());
    QVERIFY(init.isCanceled());
}

void tst_DeviceController::initFutureFinishedByMarkComplete()
{
    auto controller = std::make_shared<DeviceController>(0x0100, false);
    QFuture<void> init = controller->initFuture();
    Log::LogCapture capture;
    controller->markComplete();
    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("markComplete")));
    QVERIFY(init.isFinished());
    controller.reset();
    QVERIFY(!init.isCanceled());
}

void tst_DeviceController::removedDeviceIsFreedDespiteReferencesBetweenFeatures_data()
{
    QTest::addColumn<bool>("invalidateFirst");
    QTest::newRow("device left: controller invalidated, then released") << true;
    QTest::newRow("controller released without invalidation") << false;
}

void tst_DeviceController::removedDeviceIsFreedDespiteReferencesBetweenFeatures()
{
    QFETCH(bool, invalidateFirst);

    FakeDevice device;
    auto a = device.add<NamedFeature>(QJsonValue(), QStringList{"A"});
    auto b = device.add<NamedFeature>(QJsonValue(), QStringList{"B"});
    a->partners << b;
    b->partners << a;
    // The feature also keeps itself alive through a connection of its whole life.
    QObject::connect(b.get(), &IDeviceFeature::availableChanged, a->lifetimeContext(), [a](bool) {});

    std::weak_ptr<DeviceController> controller = device.controller();
    std::weak_ptr<NamedFeature> weakA = a;
    std::weak_ptr<NamedFeature> weakB = b;
    a.reset();
    b.reset();

    if (invalidateFirst)
        device.controller()->invalidate();
    device.release();

    QVERIFY(controller.expired());
    QVERIFY(weakA.expired());
    QVERIFY(weakB.expired());
}

void tst_DeviceController::qmlTypeIsUncreatable()
{
    DeviceController::registerQmlType();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import CppTypes 1.0\nDeviceController {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("DeviceController can be instantiated in C++ only!")),
             qPrintable(component.errorString()));
}

QTEST_GUILESS_MAIN(tst_DeviceController)
#include "tst_DeviceController.moc"
