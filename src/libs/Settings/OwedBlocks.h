#pragma once

// The stored record of what each device still owes: per device identity and
// per feature, the blocks of the device (a hardware profile's lighting header,
// a layer group's SOCD tables, the display's boot choice ...) whose last write
// the device has not confirmed. It lives in the settings store, outside the
// profiles, so that it outlasts the feature object, the device's connection and
// the program; the features that write blocks keep it through OwedWrites
// (L05-device-features-base/OwedWrites.h, where the rule it serves is written).
//
// Stored form, under "devices" / the device's decimal id / "OwedBlocks":
//   {"<feature category key>": {"<block name>": payload, ...}, ...}
// A block's name and payload are its feature's own (the payload says what to
// write again where the profile does not, as the display's boot choice; true
// where it has nothing to say). A device, or a feature, that owes nothing has
// no entry.
//
// A record that cannot be read (not an object, or a feature's entry that is
// not one) is kept aside once (Settings::keepAsidePerDevice) and read as owing
// nothing, with an Error record: the next write of each block settles it again.
// Without a settings store nothing is kept beyond the feature objects.
// Main thread only.

#include "Settings/Settings.h"
#include "Settings/UniqueDeviceId.h"

#include <QJsonValue>
#include <QMap>
#include <QString>

namespace OwedBlocks {

using Blocks = QMap<QString, QJsonValue>;

// The blocks the device owes for the feature, with their payloads.
Blocks of(UniqueDeviceId device, Settings::Category feature);
// Records that the block owes, with its payload; stored only when that changes it.
void owe(UniqueDeviceId device, Settings::Category feature, const QString& block, const QJsonValue& payload = true);
// The device confirmed what the block should hold.
void settle(UniqueDeviceId device, Settings::Category feature, const QString& block);

} // namespace OwedBlocks
