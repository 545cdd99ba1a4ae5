#pragma once

// Translation between the program's key and action vocabulary and the codes the
// device firmwares use on the wire. The tables are filled once and only read
// afterwards, so every look-up may run on any thread.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
// Header only: the device kinds are an enumeration without code of its own.
#include "L05-device-features-base/DeviceInfoParameters.h"

#include <QtGlobal>

#include <map>
#include <optional>

namespace ActionRemaps {

using KeyCodeTable = std::map<DeviceKeys::Key, quint8>;
using MediaUsageTable = std::map<DeviceKeys::MediaKey, quint16>;
using KnobCodeTable = std::map<DeviceKeys::MediaKey, quint16>;
using KeyEventTable = std::map<ActionParameters::KeyEvent, quint8>;
using MonitorEventTable = std::multimap<ActionParameters::MonitorKeyEvent, quint8>;
using ActionTypeTable = std::map<ActionParameters::Type, quint8>;
using MouseButtonActionTable = std::map<DeviceKeys::Key, quint8>;

// Key code of each key; modifiers and mouse buttons carry an offset that keyToCode removes.
const KeyCodeTable& keyCodeTable();
// USB HID consumer-page usage of each media key.
const MediaUsageTable& mediaUsageTable();
const KnobCodeTable& knobCodeTable();
// Macro event code of each key event.
const KeyEventTable& keyEventTable();
// Event bytes a device reports; Press and Release have two each.
const MonitorEventTable& monitorEventTable();
const ActionTypeTable& keyboardActionTable();
const ActionTypeTable& mouseActionTable();
// Action types of the mouse buttons whose Map action is special.
const MouseButtonActionTable& mouseButtonActionTable();

// The table's code for the key, or the default when it has none.
template <class Table>
typename Table::mapped_type valueByKey(const Table& table, const typename Table::key_type& key,
                                       typename Table::mapped_type defaultValue)
{
    const auto it = table.find(key);
    return it == table.end() ? defaultValue : it->second;
}

// The smallest key whose code equals the code, compared at the table's code width.
template <class Table>
std::optional<typename Table::key_type> keyByValue(const Table& table, typename Table::mapped_type code)
{
    for (const auto& [key, value] : table) {
        if (value == code)
            return key;
    }
    return std::nullopt;
}

quint16 mediaKeyToUsage(DeviceKeys::MediaKey mediaKey);
std::optional<DeviceKeys::MediaKey> mediaKeyFromUsage(quint16 usage);
quint16 knobKeyToCode(DeviceKeys::MediaKey mediaKey);
std::optional<ActionParameters::MonitorKeyEvent> monitorKeyEventFromCode(quint8 code);
quint8 keyEventToCode(ActionParameters::KeyEvent event);
quint8 keyToCode(DeviceKeys::Key key);
// The key of a Qt mouse button flag (Qt::LeftButton gives MouseLeftButton).
std::optional<DeviceKeys::Key> keyFromMouseButton(Qt::MouseButton button);
// A mouse has action types of its own.
quint8 actionToCode(ActionParameters::Type type, DeviceInfoParameters::DeviceType deviceType, DeviceKeys::Key key);

} // namespace ActionRemaps
