#pragma once

// The identity a model has when its catalogue entry gives none: computed from
// the model's code name, the same on every computer and at every start, so all
// devices of one model share their stored settings. The catalogue relies on the
// exact value (a hiding rule names a model by it), and so do the settings files
// already written: never change the derivation or the seed.

#include "Settings/UniqueDeviceId.h"

#include <QString>

namespace DerivedDeviceUid {

// The program's identity constant.
inline constexpr UniqueDeviceId kSeed = 0x4B95F515;

// A CRC-32C register started at kSeed, updated with the code name's UTF-16
// code units in little-endian byte order, not inverted at the end. The empty
// code name gives kSeed itself.
UniqueDeviceId of(const QString& codeName);

} // namespace DerivedDeviceUid
