#include "L05-device-features-base/DeviceFeaturesFactory.h"

#include "features/FakeDeviceInfo.h"
#include "features/FakeDeviceUid.h"
#include "features/FakeEventsMonitor.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

#include <stdexcept>

namespace {

template <class T>
DeviceFeaturesFactory::FeatureCreator creatorOf()
{
    return [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, const QList<std::any>&) {
        return std::make_shared<T>(controller, config);
    };
}

} // namespace

class tst_DeviceFeaturesFactory : public QObject
{
    Q_OBJECT

private slots:
    void publishedWhileItLives();
    void latestRegistrationCreates_data();
    void latestRegistrationCreates();
    void unknownNameRaisesBadFunctionCall_data();
    void unknownNameRaisesBadFunctionCall();
    void creatorGetsItsArgumentsAndMakesANewFeatureEachTime();
    void creatorErrorsPassThrough();
    void schemaFactoriesAreKeptNotApplied();
};

void tst_DeviceFeaturesFactory::publishedWhileItLives()
{
    Log::LogCapture capture;
    {
        DeviceFeaturesFactory factory;
        QCOMPARE(DeviceFeaturesFactory::instance(), &factory);
    }
    QVERIFY(!DeviceFeaturesFactory::instance());
    const auto entries = capture.entries();
    QVERIFY(std::any_of(entries.begin(), entries.end(), [](const Log::Entry& e) {
        return e.function == QLatin1String("~DeviceFeaturesFactory") && e.module == QLatin1String("DeviceFeaturesFactory");
    }));
}

void tst_DeviceFeaturesFactory::latestRegistrationCreates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedClass");

    QTest::newRow("class name") << "FakeDeviceInfo" << "FakeDeviceInfo";
    QTest::newRow("name registered twice") << "Twice" << "FakeEventsMonitor";
    QTest::newRow("interface shared by two classes") << "IShared" << "FakeEventsMonitor";
}

void tst_DeviceFeaturesFactory::latestRegistrationCreates()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedClass);

    DeviceFeaturesFactory factory;
    factory.registerFeature({"IShared", "FakeDeviceInfo", "Twice"}, creatorOf<FakeDeviceInfo>(), {});
    factory.registerFeature({"IShared", "FakeEventsMonitor", "Twice"}, creatorOf<FakeEventsMonitor>(), {});
    QCOMPARE(factory.names(), (QStringList{"FakeDeviceInfo", "FakeEventsMonitor", "IShared", "Twice"}));

    Log::LogCapture capture;
    const auto feature = factory.createFeature(name, {}, QJsonValue(), {});
    QVERIFY(feature);
    QCOMPARE(feature->featureName(), expectedClass);
    const auto entries = capture.entries();
    QVERIFY(std::any_of(entries.begin(), entries.end(), [](const Log::Entry& e) {
        return e.function == QLatin1String("createFeature") && e.message.isEmpty();
    }));
}

void tst_DeviceFeaturesFactory::unknownNameRaisesBadFunctionCall_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("letter case differs") << "fakedeviceinfo";
    QTest::newRow("never registered") << "ILightings";
    QTest::newRow("empty") << "";
}

void tst_DeviceFeaturesFactory::unknownNameRaisesBadFunctionCall()
{
    QFETCH(QString, name);
    DeviceFeaturesFactory factory;
    factory.registerFeature({"FakeDeviceInfo"}, creatorOf<FakeDeviceInfo>(), {});
    QVERIFY_EXCEPTION_THROWN(factory.createFeature(name, {}, QJsonValue(), {}), std::bad_function_call);
}

void tst_DeviceFeaturesFactory::creatorGetsItsArgumentsAndMakesANewFeatureEachTime()
{
    DeviceFeaturesFactory factory;
    QList<std::any> seenTransports;
    factory.registerFeature(
        {"IDeviceUid", "FakeDeviceUid"},
        [&seenTransports](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& transports) {
            seenTransports = transports;
            return std::make_shared<FakeDeviceUid>(controller, config);
        },
        {});

    const QList<std::any> transports{std::make_shared<int>(7), QStringLiteral("second")};
    const auto first = factory.createFeature("FakeDeviceUid", {}, QJsonValue(42), transports);
    const auto second = factory.createFeature("FakeDeviceUid", {}, QJsonValue(42), transports);
    QVERIFY(first && second);
    QVERIFY(first != second);
    QCOMPARE(seenTransports.size(), 2);
    QCOMPARE(*std::any_cast<std::shared_ptr<int>>(seenTransports.at(0)), 7);
}

void tst_DeviceFeaturesFactory::creatorErrorsPassThrough()
{
    DeviceFeaturesFactory factory;
    factory.registerFeature(
        {"Broken"},
        [](const std::weak_ptr<DeviceController>&, const QJsonValue&, const QList<std::any>&)
            -> std::shared_ptr<IDeviceFeature> { throw std::runtime_error("Integrity check failed!"); },
        {});
    QVERIFY_EXCEPTION_THROWN(factory.createFeature("Broken", {}, QJsonValue(), {}), std::runtime_error);
}

void tst_DeviceFeaturesFactory::schemaFactoriesAreKeptNotApplied()
{
    DeviceFeaturesFactory factory;
    int schemaCalls = 0;
    factory.registerFeature({"WithSchema"}, creatorOf<FakeDeviceInfo>(), [&schemaCalls] {
        ++schemaCalls;
        return std::shared_ptr<UtilsQt::JsonValidator::Root>();
    });
    factory.registerFeature({"WithoutSchema"}, creatorOf<FakeDeviceInfo>(), {});

    QVERIFY(factory.createFeature("WithSchema", {}, QJsonValue(), {}));
    QVERIFY(factory.createFeature("WithoutSchema", {}, QJsonValue(), {}));
    QCOMPARE(schemaCalls, 0);
    QVERIFY(factory.schemaFactory("WithSchema"));
    QVERIFY(!factory.schemaFactory("WithoutSchema"));
    QVERIFY(!factory.schemaFactory("Unknown"));
}

QTEST_GUILESS_MAIN(tst_DeviceFeaturesFactory)
#include "tst_DeviceFeaturesFactory.moc"
