#include "L06-device-features/Schemas/FeatureSchemas.h"

#include "kits/jsonschema/JsonValidator.h"

#include <QJsonArray>

namespace FeatureSchemas {

namespace {

using namespace UtilsQt::JsonValidator;

// The vocabulary of the schemas: "text" must not be empty, "any text" may be;
// "number" is any number, "integer" a whole one; "object" is any object.
NodePtr text() { return std::make_shared<String>(String::Options{true}); }
NodePtr anyText() { return std::make_shared<String>(); }
NodePtr number() { return std::make_shared<Number>(); }
NodePtr integer() { return std::make_shared<Number>(Number::Options{true, std::nullopt, std::nullopt}); }
NodePtr integerInRange(qint64 minimum, qint64 maximum)
{
    return std::make_shared<Number>(Number::Options{true, minimum, maximum});
}
NodePtr boolean() { return std::make_shared<Bool>(); }
NodePtr anyObject() { return std::make_shared<Object>(); }
NodePtr listOf(NodePtr element) { return std::make_shared<Array>(std::move(element)); }
NodePtr oneOf(const QMetaEnum& metaEnum)
{
    QJsonArray names;
    for (int i = 0; i < metaEnum.keyCount(); ++i)
        names.append(QString::fromLatin1(metaEnum.key(i)));
    return std::make_shared<Include>(names);
}

Field required(const char* key, NodePtr node) { return Field::required(QString::fromLatin1(key), {std::move(node)}); }
Field optional(const char* key, QList<NodePtr> nodes)
{
    return Field::optional(QString::fromLatin1(key), std::move(nodes));
}
Field optional(const char* key, NodePtr node) { return optional(key, QList<NodePtr>{std::move(node)}); }

RootPtr objectWith(QList<Field> fields)
{
    return std::make_shared<Root>(std::make_shared<Object>(std::move(fields)));
}

RootPtr requiredIntegers(std::initializer_list<const char*> keys)
{
    QList<Field> fields;
    for (const char* key : keys)
        fields.append(required(key, integer()));
    return objectWith(fields);
}

} // namespace

RootPtr lighting()
{
    return objectWith({
        optional("mappingTable", anyText()),
        optional("supportsIndexTable", boolean()),
        required("modes", listOf(text())),
        required("modesWithDelay", listOf(text())),
        optional("modesWithDirections", anyObject()),
        required("modesWithColors", listOf(text())),
        optional("modesWithRandomColor", listOf(text())),
        required("minBrightness", number()),
        required("maxBrightness", number()),
        required("minDelay", number()),
        required("maxDelay", number()),
        optional("isSmoothChanging", boolean()),
        optional("defaults", listOf(anyObject())),
        optional("hasLightingsEnabled", boolean()),
        optional("lightingsEnabledOffset", anyText()),
    });
}

RootPtr deviceInformation()
{
    return objectWith({
        required("codeName", text()),
        required("deviceType", text()),
        optional("isWireless", boolean()),
        optional("forceModelIcon", boolean()),
        optional("forceWarningIcon", boolean()),
        required("layouts", listOf(text())),
    });
}

RootPtr battery()
{
    return requiredIntegers({"criticalLevelMax", "criticalLevelMin", "lowLevelMax", "lowLevelMin"});
}

RootPtr mousePerformance(int dpiSlotLimit)
{
    return objectWith({
        optional("canEnableHorizontalScroll", boolean()),
        optional("debounceTimeMax", number()),
        optional("pollingRates", listOf(integer())),
        required("dpiIndication", text()),
        required("dpiStep", number()),
        required("dpiMax", number()),
        required("dpiMin", number()),
        required("dpiSlotCount", integerInRange(1, dpiSlotLimit)),
        required("dpiFormula", text()),
    });
}

RootPtr keyboardPerformance()
{
    return objectWith({
        optional("availableLocks", listOf(text())),
        required("pollingRatesDongle", listOf(integer())),
        required("pollingRatesWired", listOf(integer())),
    });
}

RootPtr sleepMode()
{
    return requiredIntegers({"defaultHibernateDelay", "defaultSleepDelay", "hibernateDelayMax", "hibernateDelayMin",
                             "sleepDelayMax", "sleepDelayMin"});
}

RootPtr haptics()
{
    return requiredIntegers({"freeWheelingThresholdMax", "freeWheelingThresholdMin", "speedCompensationMax",
                             "speedCompensationMin", "tickDistanceMax", "tickDistanceMin", "tickLengthMax",
                             "tickLengthMin", "tickForceMax", "tickForceMin", "presetsCount"});
}

RootPtr keySounds()
{
    return objectWith({required("sounds", listOf(text()))});
}

RootPtr hiding()
{
    return objectWith({
        optional("hideOnConnectedDevice", number()),
        optional("hideOnNoFwUpdate", boolean()),
    });
}

RootPtr informationTexts(const QMetaEnum& deviceTextType, const QMetaEnum& panelTextType)
{
    return objectWith({
        optional("deviceTextArgs", listOf(text())),
        optional("deviceText", {text(), oneOf(deviceTextType)}),
        optional("panelTextArgs", listOf(text())),
        optional("panelText", {text(), oneOf(panelTextType)}),
    });
}

} // namespace FeatureSchemas
