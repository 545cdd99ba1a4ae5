#pragma once

// Where the mouse-performance features keep their bytes in the device tables:
// the mode-table fields come from the one mode-table layout, the maker-firmware
// mouse's DPI header table is its own.

#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"

#include <QtGlobal>

namespace MouseModeTable {

inline constexpr quint8 kRead = ModeTable::kReadCommand;
inline constexpr quint8 kWrite = ModeTable::kWriteCommand;

// Chip-vendor mice: the 10-byte mouse settings record of block 0.
inline constexpr int kEvisionSettingsOffset = ModeTable::kMouseRecord.offset;

// Maker-firmware mouse: the DPI header table, and its mode-table bytes of block 0.
inline constexpr quint8 kVorlanDpiTable = 0x7F;
inline constexpr int kVorlanDpiTableOffset = 0;
inline constexpr int kVorlanActiveSlotOffset = ModeTable::kVorlanMouseSelectedDpiSlot.offset;
inline constexpr int kVorlanHorizontalScrollOffset = ModeTable::kHorizontalScrolling.offset;

} // namespace MouseModeTable
