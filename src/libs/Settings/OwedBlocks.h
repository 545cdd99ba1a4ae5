#pragma once

// The stored record of what each device still owes: per device, feature and
// block, the blocks of the device (a hardware profile's lighting header, a
// layer group's SOCD tables, the display's boot choice ...) whose last write
// the device has not confirmed. It lives in the settings store, outside the
// profiles, so that it outlasts the feature object, the device's connection and
// the program; the features that write blocks keep it through OwedWrites
// (L05-device-features-base/OwedWrites.h, where the rule it serves is written).
//
// A debt belongs to one device, not to its model: two keyboards of one model
// share their stored settings (UniqueDeviceId), but a write to one settles
// nothing the other owes. A device is named by its model's identity and its
// own (Device::own: its serial number, or where it is plugged in where it has
// none; the devices factory makes it).
//
// Stored form, under "devices" / the model's decimal id / "OwedBlocks":
//   {"devices": {"<own identity>": {"<feature category key>": {"<block name>": payload, ...},
//                                   "taken": {"<feature category key>": <what was taken>}}},
//    "<feature category key>": {"<block name>": payload, ...}}
// A block's name and payload are its feature's own (the payload says what to
// write again where the profile does not, as the display's boot choice; true
// where it has nothing to say). A device, or a feature, that owes nothing has
// no entry.
//
// Debts that name no one device, which every device of the model takes over
// once as its own ("taken" notes what each took, so that it takes what is new
// again): the features' entries beside "devices" (the form of earlier
// versions, kept per model, which cannot tell which device owes them: owing too
// much is safe, owing too little loses data), and what a device of another
// product of the model owes (a keyboard on its cable and the receiver it is
// reached through may be one keyboard).
//
// What cannot be read means the program does not know what the device holds:
// every block of it is owed. A record that is not an object, an entry of a
// device or of a feature that is not one, owes kEveryBlock of every feature it
// stood for (the category "*" stands for every feature); OwedWrites writes
// each block the feature keeps whole once, then settles each as it is
// confirmed. The unreadable record is kept aside first (Settings::keepAsidePerDevice),
// which tells the user, and an Error record says what it means.
// Without a settings store nothing is kept beyond the feature objects.
// Main thread only.

#include "Settings/Settings.h"
#include "Settings/UniqueDeviceId.h"

#include <QJsonValue>
#include <QMap>
#include <QString>

namespace OwedBlocks {

using Blocks = QMap<QString, QJsonValue>;

// The block name, and the category key, that stand for every one.
inline const QString kEveryBlock = QStringLiteral("*");

struct Device
{
    UniqueDeviceId model = 0;
    // Empty: none is known, and the device is told apart from no other.
    QString own;
};

// The blocks the device owes for the feature, with their payloads; kEveryBlock
// among them: every block it keeps. Takes over, as the device's own, what
// debts that name no one device it has not taken yet.
Blocks of(const Device& device, Settings::Category feature);
// Records that the block owes, with its payload; stored only when that changes it.
void owe(const Device& device, Settings::Category feature, const QString& block, const QJsonValue& payload = true);
// The device confirmed what the block should hold; another device's debts stay.
void settle(const Device& device, Settings::Category feature, const QString& block);

} // namespace OwedBlocks
