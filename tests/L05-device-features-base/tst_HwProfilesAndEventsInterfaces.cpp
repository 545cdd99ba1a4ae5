// The configuration rules shared by every hardware-profiles and event-monitor feature.

#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// The interface alone, built from a configuration as the catalogue gives it.
class ConfiguredHwProfiles : public IHwProfiles
{
public:
    explicit ConfiguredHwProfiles(const QJsonValue& config) : IHwProfiles({}, config) {}
    QStringList names() const override { return IHwProfiles::names() << QStringLiteral("ConfiguredHwProfiles"); }
    int currentIndex() const override { return 0; }
    QFuture<bool> setCurrentIndex(int) override { return {}; }
    using IHwProfiles::setIndexUpdateInProgress;
};

QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class tst_HwProfilesAndEventsInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void countAloneLeavesEveryOffsetZero()
    {
        const ConfiguredHwProfiles profiles(json(R"({"profilesCount": 3})"));
        QCOMPARE(profiles.profilesCount(), 3);
        QCOMPARE(profiles.mappingOffset(), 0u);
        QCOMPARE(profiles.macroTableOffset(), 0u);
        QCOMPARE(profiles.customLightingsOffset(), 0u);
        QCOMPARE(profiles.SOCDPairsOffset(), 0u);
        QCOMPARE(profiles.SOCDEnablingOffset(), 0u);
    }

    void offsetsReadAsNumbersOrText_data()
    {
        QTest::addColumn<QString>("config");
        QTest::newRow("hex text") << R"({"profilesCount": 3, "mappingOffset": "0x400"})";
        QTest::newRow("number") << R"({"profilesCount": 3, "mappingOffset": 1024})";
        QTest::newRow("decimal text") << R"({"profilesCount": 3, "mappingOffset": "1024"})";
    }
    void offsetsReadAsNumbersOrText()
    {
        QFETCH(QString, config);
        const ConfiguredHwProfiles profiles(json(config.toUtf8().constData()));
        QCOMPARE(profiles.mappingOffset(), 1024u);
    }

    void everyOffsetHasItsKey()
    {
        const ConfiguredHwProfiles profiles(json(R"({"profilesCount": 3, "mappingOffset": "0x400",
            "macroTableOffset": "0x1000", "customLightingsOffset": "0x200", "SOCDPairsOffset": "0x401",
            "SOCDEnablingOffset": "0x100"})"));
        QCOMPARE(profiles.mappingOffset(), 0x400u);
        QCOMPARE(profiles.macroTableOffset(), 0x1000u);
        QCOMPARE(profiles.customLightingsOffset(), 0x200u);
        QCOMPARE(profiles.SOCDPairsOffset(), 0x401u);
        QCOMPARE(profiles.SOCDEnablingOffset(), 0x100u);
    }

    void malformedConfigurationStopsConstruction_data()
    {
        QTest::addColumn<QString>("config");
        QTest::newRow("no count") << R"({"mappingOffset": 1})";
        QTest::newRow("count is bool") << R"({"profilesCount": true})";
        QTest::newRow("count not whole") << R"({"profilesCount": 2.5})";
        QTest::newRow("count out of range") << R"({"profilesCount": 1e12})";
        QTest::newRow("offset not a number") << R"({"profilesCount": 3, "macroTableOffset": "abc"})";
        QTest::newRow("negative offset") << R"({"profilesCount": 3, "SOCDPairsOffset": -1})";
    }
    void malformedConfigurationStopsConstruction()
    {
        QFETCH(QString, config);
        QVERIFY_EXCEPTION_THROWN(ConfiguredHwProfiles{json(config.toUtf8().constData())}, std::exception);
    }

    void validIndexes()
    {
        const ConfiguredHwProfiles three(json(R"({"profilesCount": 3})"));
        QVERIFY(three.isValidIndex(0));
        QVERIFY(three.isValidIndex(2));
        QVERIFY(!three.isValidIndex(-1));
        QVERIFY(!three.isValidIndex(3));
        const ConfiguredHwProfiles none(json(R"({"profilesCount": 0})"));
        QVERIFY(!none.isValidIndex(0));
    }

    void updateInProgressSignalsOnlyChanges()
    {
        ConfiguredHwProfiles profiles(json(R"({"profilesCount": 3})"));
        QSignalSpy spy(&profiles, &IHwProfiles::indexUpdateInProgressChanged);
        profiles.setIndexUpdateInProgress(true);
        profiles.setIndexUpdateInProgress(true);
        profiles.setIndexUpdateInProgress(false);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!profiles.property("indexUpdateInProgress").toBool());
    }

    void eventFlagsTakeOnlyBooleans_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("initializeProtocol");
        QTest::addColumn<bool>("appConnectionStatus");
        QTest::newRow("no config") << QString() << false << false << true << false;
        QTest::newRow("all set") << R"({"enableMouseEvents": true, "enableKeyboardEvents": true,
            "initializeProtocol": false, "supportsAppConnectionStatus": true})"
                                 << true << true << false << true;
        QTest::newRow("not booleans") << R"({"enableMouseEvents": 1, "enableKeyboardEvents": "true",
            "initializeProtocol": "false", "supportsAppConnectionStatus": 1})"
                                      << false << false << true << false;
    }
    void eventFlagsTakeOnlyBooleans()
    {
        QFETCH(QString, config);
        QFETCH(bool, mouse);
        QFETCH(bool, keyboard);
        QFETCH(bool, initializeProtocol);
        QFETCH(bool, appConnectionStatus);
        const FakeEventsMonitor monitor({}, config.isEmpty() ? QJsonValue() : json(config.toUtf8().constData()));
        QCOMPARE(monitor.enabledMouseEvents(), mouse);
        QCOMPARE(monitor.property("enabledMouseEvents").toBool(), mouse);
        QCOMPARE(monitor.enabledKeyboardEvents(), keyboard);
        QCOMPARE(monitor.initializeProtocol(), initializeProtocol);
        QCOMPARE(monitor.supportsAppConnectionStatus(), appConnectionStatus);
    }

    void modifierRange()
    {
        QVERIFY(IEventsMonitor::isModifierKey(DeviceKeys::Key::Key_LeftCtrl));
        QVERIFY(IEventsMonitor::isModifierKey(DeviceKeys::Key::Key_RightGui));
        QVERIFY(!IEventsMonitor::isModifierKey(DeviceKeys::Key(int(DeviceKeys::Key::Key_LeftCtrl) - 1)));
        QVERIFY(!IEventsMonitor::isModifierKey(DeviceKeys::Key(int(DeviceKeys::Key::Key_RightGui) + 1)));
    }
};

QTEST_GUILESS_MAIN(tst_HwProfilesAndEventsInterfaces)
#include "tst_HwProfilesAndEventsInterfaces.moc"
