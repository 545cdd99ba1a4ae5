#pragma once

// The bytes the chip vendor's keyboards (and the desk pad) take for the
// program's lighting modes, directions and random flag. The mode byte depends
// on the device family, whose table the catalogue names in "mappingTable"; the
// direction and random-flag bytes are the same everywhere.
//
// Forward look-ups give 0 for a value the table lacks; reverse look-ups give
// nothing for a byte no value maps to, comparing all 8 bits (a header byte
// carrying the audio-overlay bit 0x40 matches no mode). The tables are fixed and
// may be read from any thread.

#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QMap>

#include <optional>

using RemapTable = QMap<int, quint8>;

// The mode table of a mapping table; an empty one, after an Error record
// "Wrong mapping table to remap modes!", for a value that is no enumerator.
const RemapTable& getRemapModeMap(LightingParameters::MappingTable table);

quint8 remapMode(LightingParameters::Mode mode, LightingParameters::MappingTable table);
std::optional<LightingParameters::Mode> modeFromByte(quint8 byte, LightingParameters::MappingTable table);

quint8 remapDirection(LightingParameters::Direction direction);
std::optional<LightingParameters::Direction> directionFromByte(quint8 byte);

// There is no reverse look-up: the random flag is never read back from a device.
quint8 remapRandomFlag(LightingParameters::RandomFlag flag);
