#pragma once

// The bytes with which the gaming-brand devices encode lighting modes and key
// actions. Each table maps a program value to a device byte; a value that a
// table does not hold is sent as 0. The tables are built on first use and
// never change, so any thread may read them.
//
// - Lighting modes (Lightings_Brask): the one-byte payload of the mode command.
//   Only Wave, Spectrum, Breathing and Static exist on these devices; any other
//   mode reaches the device as 0, the byte of Wave.
// - Action types (ActionConfiguration_Brask): the first byte of a key's
//   three-byte action record for Macro, Text and Media. Map is not in it: a Map
//   action takes its first byte from the key class of the key it produces.
// - Key classes (ActionConfiguration_Brask): the first byte of a Map action
//   record and of each macro step, by the class of the key.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QtGlobal>

#include <map>
#include <optional>

namespace BraskCodeTables {

using Table = std::map<qint32, quint8>;

const Table& lightingModes();
const Table& actionTypes();
const Table& keyClasses();

// The table's byte for the key, 0 when the table has none.
quint8 byteOf(const Table& table, qint32 key);

quint8 lightingModeByte(LightingParameters::Mode mode);
quint8 actionTypeByte(ActionParameters::Type type);

// The class of a key: the first key of its group (keyboard keys, media keys,
// modifiers, mouse buttons). The knob actions and values outside the enumeration
// have none.
std::optional<qint32> keyClassOf(DeviceKeys::Key key);
quint8 keyClassByte(DeviceKeys::Key key);

} // namespace BraskCodeTables
