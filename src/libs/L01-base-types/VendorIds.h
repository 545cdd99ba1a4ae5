#pragma once

// The USB vendor IDs the program looks for.

#include <QtGlobal>

namespace VendorIds {

// The maker's own devices, and its serial bootloader ports.
constexpr quint16 kMaker = 0x3151;
// The chip vendor's bootloaders.
constexpr quint16 kChipVendor = 0x0C45;
// The WCH bootloader.
constexpr quint16 kWch = 0x1A86;

} // namespace VendorIds
