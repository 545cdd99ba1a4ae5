#pragma once

// Where the mouse-performance features keep their bytes in the device tables.
// Every offset the two table-memory variants use is here, so that a change of
// the mode-table layout is made in one place.

#include <QtGlobal>

namespace MouseModeTable {

// The mode table: read with 0x05, written with 0x06 (the same bytes in both command sets).
inline constexpr quint8 kRead = 0x05;
inline constexpr quint8 kWrite = 0x06;

// Chip-vendor mice: the 10-byte mouse settings record of block 0.
inline constexpr int kEvisionSettingsOffset = 14;

// Maker-firmware mouse: the DPI header table, and its mode-table bytes of block 0.
inline constexpr quint8 kVorlanDpiTable = 0x7F;
inline constexpr int kVorlanDpiTableOffset = 0;
inline constexpr int kVorlanActiveSlotOffset = 22;
inline constexpr int kVorlanHorizontalScrollOffset = 38;

} // namespace MouseModeTable
