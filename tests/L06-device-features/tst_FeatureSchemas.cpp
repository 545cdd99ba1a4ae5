#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfoText.h"
#include "L06-device-features/Schemas/FeatureSchemas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

namespace {

using SchemaFactory = std::function<FeatureSchemas::RootPtr()>;

FeatureSchemas::RootPtr informationTexts()
{
    return FeatureSchemas::informationTexts(QMetaEnum::fromType<DeviceInfoText::DeviceTextType>(),
                                            QMetaEnum::fromType<DeviceInfoText::PanelTextType>());
}

const QMap<QString, SchemaFactory>& schemas()
{
    static const QMap<QString, SchemaFactory> all{
        {"lighting", &FeatureSchemas::lighting},
        {"deviceInformation", &FeatureSchemas::deviceInformation},
        {"battery", &FeatureSchemas::battery},
        {"mouse4", [] { return FeatureSchemas::mousePerformance(4); }},
        {"mouse5", [] { return FeatureSchemas::mousePerformance(5); }},
        {"keyboardPerformance", &FeatureSchemas::keyboardPerformance},
        {"sleepMode", &FeatureSchemas::sleepMode},
        {"haptics", &FeatureSchemas::haptics},
        {"keySounds", &FeatureSchemas::keySounds},
        {"hiding", &FeatureSchemas::hiding},
        {"informationTexts", &informationTexts},
    };
    return all;
}

QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonObject with(QJsonObject base, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        base.remove(key);
    else
        base.insert(key, value);
    return base;
}

const QJsonObject kLighting = object(R"({
    "mappingTable": "Regular", "supportsIndexTable": true,
    "modes": ["Static", "Wave", "Custom"], "modesWithDelay": ["Wave"],
    "modesWithDirections": {"Wave": ["Left", "Right"]}, "modesWithColors": ["Static"],
    "modesWithRandomColor": ["Static"],
    "minBrightness": 0, "maxBrightness": 4, "minDelay": 0, "maxDelay": 4,
    "isSmoothChanging": false, "defaults": [{"mode": "Wave"}],
    "hasLightingsEnabled": true, "lightingsEnabledOffset": "0x10"})");

const QJsonObject kMouse = object(R"({
    "canEnableHorizontalScroll": true, "debounceTimeMax": 30, "pollingRates": [125, 500, 1000],
    "dpiIndication": "led", "dpiStep": 50, "dpiMax": 26000, "dpiMin": 50,
    "dpiSlotCount": 4, "dpiFormula": "linear"})");

const QJsonObject kBattery = object(R"({
    "criticalLevelMax": 5, "criticalLevelMin": 0, "lowLevelMax": 20, "lowLevelMin": 10})");

const QJsonObject kDeviceInformation = object(R"({
    "codeName": "K87", "deviceType": "Keyboard", "isWireless": false, "layouts": ["ANSI-US", "ISO-DE"]})");

} // namespace

class tst_FeatureSchemas : public QObject
{
    Q_OBJECT
private slots:
    void configs_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QJsonValue>("config");
        QTest::addColumn<QString>("errorPath"); // empty: the config passes

        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("lighting, full") << "lighting" << QJsonValue(kLighting) << "";
        QTest::newRow("lighting without optional keys")
            << "lighting" << QJsonValue(with(with(kLighting, "modesWithRandomColor", absent), "mappingTable", absent))
            << "";
        QTest::newRow("lighting without modes") << "lighting" << QJsonValue(with(kLighting, "modes", absent))
                                                << "$.modes";
        QTest::newRow("lighting with a key it does not list")
            << "lighting" << QJsonValue(with(kLighting, "modesWithDirection", QJsonArray{"Wave"})) << "";
        QTest::newRow("lighting with an empty mode name")
            << "lighting" << QJsonValue(with(kLighting, "modesWithDelay", QJsonArray{""})) << "$.modesWithDelay[0]";
        QTest::newRow("lighting with an empty table name") << "lighting"
                                                           << QJsonValue(with(kLighting, "mappingTable", "")) << "";
        QTest::newRow("lighting with directions as a list")
            << "lighting" << QJsonValue(with(kLighting, "modesWithDirections", QJsonArray{})) << "$.modesWithDirections";
        QTest::newRow("lighting with a fractional brightness") << "lighting"
                                                               << QJsonValue(with(kLighting, "maxBrightness", 4.5))
                                                               << "";

        QTest::newRow("4 slots, 4-slot schema") << "mouse4" << QJsonValue(kMouse) << "";
        QTest::newRow("5 slots, 4-slot schema") << "mouse4" << QJsonValue(with(kMouse, "dpiSlotCount", 5))
                                                << "$.dpiSlotCount";
        QTest::newRow("5 slots, 5-slot schema") << "mouse5" << QJsonValue(with(kMouse, "dpiSlotCount", 5)) << "";
        QTest::newRow("1 slot, 5-slot schema") << "mouse5" << QJsonValue(with(kMouse, "dpiSlotCount", 1)) << "";
        for (const char* schema : {"mouse4", "mouse5"}) {
            QTest::addRow("0 slots, %s", schema) << schema << QJsonValue(with(kMouse, "dpiSlotCount", 0))
                                                 << "$.dpiSlotCount";
            QTest::addRow("2.5 slots, %s", schema) << schema << QJsonValue(with(kMouse, "dpiSlotCount", 2.5))
                                                   << "$.dpiSlotCount";
        }
        QTest::newRow("fractional polling rate") << "mouse4"
                                                 << QJsonValue(with(kMouse, "pollingRates", QJsonArray{125.5}))
                                                 << "$.pollingRates[0]";
        QTest::newRow("fractional dpi step") << "mouse4" << QJsonValue(with(kMouse, "dpiStep", 50.5)) << "";
        QTest::newRow("empty dpi formula") << "mouse4" << QJsonValue(with(kMouse, "dpiFormula", "")) << "$.dpiFormula";

        QTest::newRow("battery") << "battery" << QJsonValue(kBattery) << "";
        QTest::newRow("battery level as text") << "battery" << QJsonValue(with(kBattery, "lowLevelMin", "10"))
                                               << "$.lowLevelMin";
        QTest::newRow("battery level fractional") << "battery" << QJsonValue(with(kBattery, "lowLevelMax", 19.5))
                                                  << "$.lowLevelMax";
        QTest::newRow("battery level missing") << "battery"
                                               << QJsonValue(with(kBattery, "criticalLevelMin", absent))
                                               << "$.criticalLevelMin";

        QTest::newRow("device information") << "deviceInformation" << QJsonValue(kDeviceInformation) << "";
        QTest::newRow("device information with an empty layout")
            << "deviceInformation" << QJsonValue(with(kDeviceInformation, "layouts", QJsonArray{"ANSI-US", ""}))
            << "$.layouts[1]";
        QTest::newRow("wireless flag as number") << "deviceInformation"
                                                 << QJsonValue(with(kDeviceInformation, "isWireless", 1))
                                                 << "$.isWireless";

        QTest::newRow("keyboard performance")
            << "keyboardPerformance"
            << QJsonValue(object(R"({"availableLocks": ["Win"], "pollingRatesDongle": [1000],
                                     "pollingRatesWired": [125, 8000]})"))
            << "";
        QTest::newRow("keyboard performance without dongle rates")
            << "keyboardPerformance" << QJsonValue(object(R"({"pollingRatesWired": [125]})")) << "$.pollingRatesDongle";

        QTest::newRow("sleep mode without a default")
            << "sleepMode"
            << QJsonValue(object(R"({"defaultHibernateDelay": 30, "hibernateDelayMax": 60, "hibernateDelayMin": 1,
                                     "sleepDelayMax": 10, "sleepDelayMin": 1})"))
            << "$.defaultSleepDelay";
        QTest::newRow("haptics with a negative limit")
            << "haptics"
            << QJsonValue(object(R"({"freeWheelingThresholdMax": 10, "freeWheelingThresholdMin": 0,
                                     "speedCompensationMax": 5, "speedCompensationMin": -5,
                                     "tickDistanceMax": 10, "tickDistanceMin": 1, "tickLengthMax": 10,
                                     "tickLengthMin": 1, "tickForceMax": 10, "tickForceMin": 1, "presetsCount": 4})"))
            << "";
        QTest::newRow("key sounds") << "keySounds" << QJsonValue(object(R"({"sounds": ["SilkTone"]})")) << "";
        QTest::newRow("key sounds as text") << "keySounds" << QJsonValue(object(R"({"sounds": "SilkTone"})"))
                                            << "$.sounds";
        QTest::newRow("hiding, empty") << "hiding" << QJsonValue(QJsonObject()) << "";
        QTest::newRow("hiding on a connected device given as name")
            << "hiding" << QJsonValue(object(R"({"hideOnConnectedDevice": "K87"})")) << "$.hideOnConnectedDevice";

        QTest::newRow("information texts, empty") << "informationTexts" << QJsonValue(QJsonObject()) << "";
        QTest::newRow("panel text allowed")
            << "informationTexts"
            << QJsonValue(object(R"({"panelText": "FirmwareUpdateAvailable", "panelTextArgs": ["1.2"]})")) << "";
        QTest::newRow("device text allowed") << "informationTexts"
                                             << QJsonValue(object(R"({"deviceText": "ConnectDeviceForConfiguration"})"))
                                             << "";
        QTest::newRow("panel text empty") << "informationTexts" << QJsonValue(object(R"({"panelText": ""})"))
                                          << "$.panelText";
        QTest::newRow("panel text unknown") << "informationTexts" << QJsonValue(object(R"({"panelText": "Other"})"))
                                            << "$.panelText";
        QTest::newRow("device text name of a panel text")
            << "informationTexts" << QJsonValue(object(R"({"deviceText": "NoPanelText"})")) << "$.deviceText";
        QTest::newRow("panel text by number") << "informationTexts" << QJsonValue(object(R"({"panelText": 2})"))
                                              << "$.panelText";
    }

    void configs()
    {
        QFETCH(QString, schema);
        QFETCH(QJsonValue, config);
        QFETCH(QString, errorPath);

        const auto error = schemas().value(schema)()->validate(config);
        if (errorPath.isEmpty()) {
            QVERIFY2(!error, qPrintable(error ? error->text() : QString()));
        } else {
            QVERIFY(error);
            QCOMPARE(error->path, errorPath);
        }
    }

    void bareFeatureNameFailsEverySchema()
    {
        // A catalogue feature given by name alone hands its feature a null config.
        for (auto it = schemas().cbegin(); it != schemas().cend(); ++it) {
            const auto error = it.value()()->validate(QJsonValue(QJsonValue::Null));
            QVERIFY2(error, qPrintable(it.key()));
            QCOMPARE(error->path, QString("$"));
        }
    }

    void everyCallBuildsAFreshTree()
    {
        QVERIFY(FeatureSchemas::lighting() != FeatureSchemas::lighting());
    }
};

QTEST_GUILESS_MAIN(tst_FeatureSchemas)
#include "tst_FeatureSchemas.moc"
