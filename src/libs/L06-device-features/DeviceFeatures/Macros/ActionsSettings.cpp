#include "L06-device-features/DeviceFeatures/Macros/ActionsSettings.h"

#include "kits/log/Log.h"

#include <QJsonArray>

LOG_MODULE("ActionsSettings");

using JsonSerialization::read;
using JsonSerialization::write;

namespace {

const QString kContent = QStringLiteral("content");
const QString kActionMap = QStringLiteral("actionMap");
const QString kActionList = QStringLiteral("actionList");
const QString kMacroList = QStringLiteral("macroList");
const QString kActiveLayer = QStringLiteral("activeLayer");
const QString kInited = QStringLiteral("inited");

// An enumeration that older files may leave out: absent, null, a boolean, an
// array or an object read as the value 0; names and numbers by the usual rules.
template <typename E>
E readOptionalEnum(const QJsonValue& json)
{
    if (json.isString() || json.isDouble())
        return JsonSerialization::readEnum<E>(json);
    return static_cast<E>(0);
}

// The content of a nested envelope as an object; anything else reads as an empty one.
QJsonObject innerObject(const QJsonValue& envelope)
{
    return envelope[kContent].toObject();
}

QJsonValue writeActionMap(const ActionMap& map)
{
    QJsonArray entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(QJsonObject{{QStringLiteral("key"), write(it.key())}, {QStringLiteral("value"), write(it.value())}});
    return QJsonObject{{kContent, entries}, {QStringLiteral("version"), 0}};
}

// A layer named twice keeps its later list.
ActionMap readActionMap(const QJsonValue& envelope)
{
    ActionMap map;
    for (const QJsonValue& entry : envelope[kContent].toArray()) {
        map.insert(readOptionalEnum<LayersParameters::Layers>(entry[QLatin1String("key")]),
                   read<QList<ActionData>>(entry[QLatin1String("value")]));
    }
    return map;
}

} // namespace

bool ActionsSettings_v0_3_11_1::operator==(const ActionsSettings_v0_3_11_1& other) const
{
    return actionMap == other.actionMap && macroList == other.macroList && activeLayer == other.activeLayer && inited == other.inited;
}

QJsonObject ActionsSettings_v0_3_11_1::writeJsonContent() const
{
    return QJsonObject{{kActionMap, writeActionMap(actionMap)},
                       {kMacroList, write(macroList)},
                       {kActiveLayer, write(activeLayer)},
                       {kInited, write(inited)}};
}

ActionsSettings_v0_3_11_1 ActionsSettings_v0_3_11_1::readJsonContent(const QJsonValue& content, quint8 version)
{
    ActionsSettings_v0_3_11_1 settings;
    const QJsonObject object = content.toObject();
    switch (version) {
    case 0:
        // One list of the days before layers: it is the WinDefault layer, also when empty.
        settings.actionMap.insert(LayersParameters::WinDefault, read<QList<ActionData>>(object.value(kActionList)));
        settings.macroList = read<QList<KeySequence>>(object.value(kMacroList));
        break;
    case 1:
        settings.actionMap = readActionMap(object.value(kActionMap));
        settings.macroList = read<QList<KeySequence>>(object.value(kMacroList));
        settings.activeLayer = readOptionalEnum<LayersParameters::Layers>(object.value(kActiveLayer));
        settings.inited = read<bool>(object.value(kInited));
        break;
    default:
        break; // written by a newer program: its layout is unknown here
    }
    return settings;
}

bool ActionsSettings::operator==(const ActionsSettings& other) const
{
    return actionList == other.actionList && macroList == other.macroList;
}

QJsonObject ActionsSettings::writeJsonContent() const
{
    return QJsonObject{{kActionList, write(actionList)}, {kMacroList, write(macroList)}};
}

ActionsSettings ActionsSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    ActionsSettings settings;
    settings.actionList = read<QList<ActionData>>(object.value(kActionList));
    settings.macroList = read<QList<KeySequence>>(object.value(kMacroList));
    return settings;
}

namespace JsonSerialization {

// The order of the printed event: key, event, delay.
QJsonValue Versioned<KeySequenceEvent>::writeContent(const KeySequenceEvent& event)
{
    return QJsonArray{write(event.key), write(event.event), write(event.delay)};
}

KeySequenceEvent Versioned<KeySequenceEvent>::readContent(const QJsonValue& content, quint8)
{
    const QJsonArray array = content.toArray();
    KeySequenceEvent event;
    event.key = readOptionalEnum<DeviceKeys::Key>(array.at(0));
    event.event = readOptionalEnum<ActionParameters::KeyEvent>(array.at(1));
    event.delay = readInt32(array.at(2));
    return event;
}

QJsonValue Versioned<ActionData>::writeContent(const ActionData& action)
{
    const auto envelope = [](const QJsonObject& content) {
        return QJsonObject{{kContent, content}, {QStringLiteral("version"), 0}};
    };
    return QJsonObject{
        {QStringLiteral("title"), write(action.title)},
        {QStringLiteral("type"), write(action.type)},
        {QStringLiteral("boundKey"), write(action.boundKey)},
        {QStringLiteral("keyIndex"), write(action.keyIndex)},
        {QStringLiteral("textData"), envelope({{QStringLiteral("assignedText"), write(action.assignedText())}})},
        {QStringLiteral("macroData"), envelope({{QStringLiteral("keySequence"), write(action.keySequence())},
                                                {QStringLiteral("macroIndex"), write(action.macroIndex())},
                                                {QStringLiteral("deviceMacroIndex"), write(action.deviceMacroIndex())}})},
        {QStringLiteral("mappedData"), envelope({{QStringLiteral("mappedKey"), write(action.mappedKey())}})},
        {QStringLiteral("mediaData"), envelope({{QStringLiteral("mediaKey"), write(action.mediaKey())}})},
    };
}

ActionData Versioned<ActionData>::readContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    ActionData action;
    action.title = read<QString>(object.value(QLatin1String("title")));
    action.type = readOptionalEnum<ActionParameters::Type>(object.value(QLatin1String("type")));
    action.boundKey = readOptionalEnum<DeviceKeys::Key>(object.value(QLatin1String("boundKey")));
    action.keyIndex = readInt32(object.value(QLatin1String("keyIndex")));

    const QJsonObject text = innerObject(object.value(QLatin1String("textData")));
    // Stored texts come from the editor, which keeps to the limit, or from an
    // imported profile, which is held to it here.
    const QString assigned = read<QString>(text.value(QLatin1String("assignedText")));
    action.setAssignedText(ActionData::limitedText(assigned));
    if (assigned.size() > ActionData::kMaxTextLength) {
        LOG_WARNING << "The text action of the key " << action.boundKey << " holds " << assigned.size()
                    << " characters: only the first " << ActionData::kMaxTextLength << " are kept";
    }

    // Without its macro part the action is damaged: the indexes are required.
    const QJsonObject macro = innerObject(object.value(QLatin1String("macroData")));
    action.setKeySequence(read<KeySequence>(macro.value(QLatin1String("keySequence"))));
    action.setMacroIndex(readInt32(macro.value(QLatin1String("macroIndex"))));
    action.setDeviceMacroIndex(readInt32(macro.value(QLatin1String("deviceMacroIndex"))));

    const QJsonObject mapped = innerObject(object.value(QLatin1String("mappedData")));
    action.setMappedKey(readOptionalEnum<DeviceKeys::Key>(mapped.value(QLatin1String("mappedKey"))));
    const QJsonObject media = innerObject(object.value(QLatin1String("mediaData")));
    action.setMediaKey(readOptionalEnum<DeviceKeys::MediaKey>(media.value(QLatin1String("mediaKey"))));
    return action;
}

} // namespace JsonSerialization
