#pragma once

// The stored key actions of a device, per device in the selected software
// profile under the category Actions:
// - ActionsSettings_v0_3_11_1, of the chip-vendor devices: one action list per
//   key-mapping layer, the macro list, the active layer and whether an initial
//   load ever succeeded. Written as version 1; version 0 (one list, no layers)
//   is still read and becomes the WinDefault layer.
// - ActionsSettings, of the gaming-brand devices: one action list and the macro
//   list, version 0, whatever version it was stored with.
//
// Every action, list, map and string is a {"content", "version"} envelope;
// integers, enumerations and booleans are bare. A key-sequence event is the
// array [key, event, delay]. Readers are lenient where older files left values
// out (a missing enumeration is its value 0, a missing string is empty) and
// strict where a value carries meaning (a missing key index, delay or "inited",
// an unknown enumerator name): those fail the whole load.

#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"
#include "common/JsonSerializationVersioned.h"

#include <QList>
#include <QMap>

using ActionMap = QMap<LayersParameters::Layers, QList<ActionData>>;

struct ActionsSettings_v0_3_11_1
{
    ActionMap actionMap;
    QList<KeySequence> macroList;
    LayersParameters::Layers activeLayer = LayersParameters::WinDefault;
    bool inited = false;

    bool operator==(const ActionsSettings_v0_3_11_1& other) const;
    bool operator!=(const ActionsSettings_v0_3_11_1& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    // Versions above 1 give the defaults.
    static ActionsSettings_v0_3_11_1 readJsonContent(const QJsonValue& content, quint8 version);
};

struct ActionsSettings
{
    QList<ActionData> actionList;
    QList<KeySequence> macroList;

    bool operator==(const ActionsSettings& other) const;
    bool operator!=(const ActionsSettings& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ActionsSettings readJsonContent(const QJsonValue& content, quint8 version);
};

namespace JsonSerialization {

template <>
struct Versioned<KeySequenceEvent>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const KeySequenceEvent& event);
    static KeySequenceEvent readContent(const QJsonValue& content, quint8 version);
};

template <>
struct Versioned<ActionData>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const ActionData& action);
    static ActionData readContent(const QJsonValue& content, quint8 version);
};

} // namespace JsonSerialization
