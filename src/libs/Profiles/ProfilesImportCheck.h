#pragma once

// The checks an import file's profiles pass before any of them is taken: the
// file holds what an export of this program holds, in the form the program
// writes it, and nothing larger than a profile keeps. One rule everywhere: what
// does not pass refuses the whole file, with the place and the reason, and
// nothing changes.
//
// The limits follow from what the program keeps in a profile:
// - a text: at most kMaxTextLength characters. The longest a profile keeps is
//   its picture, a data URL of a picture fitted into 64 x 64 pixels (16 KiB of
//   pixels, about 22 KiB as base64 even when stored unpacked); a text action
//   keeps at most 1000 characters, a linked program's path at most 4096.
// - a list, or the members of an object: at most kMaxListLength. The longest a
//   profile keeps is its linked programs (at most 1000); the features keep
//   fewer (126 key colours, a key action per key of a layout, at most 507 macro
//   events in a keyboard's 2028 bytes of macro memory), and no one keeps a
//   thousand profiles or devices.
// A profile's picture is not kept as it comes: it is decoded in the limited
// decoding process and kept as the program's own 64 x 64 encoding, so the
// file's size and the decoder's limits bound it instead. The file's size and
// what the profiles add to the settings file are bounded by the profiles
// controller (kImportSizeLimit, kMaxStoredProfilesBytes).

#include "kits/jsonschema/ValidationError.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace ProfilesImportCheck {

using UtilsQt::JsonValidator::ValidationError;

constexpr int kMaxTextLength = 64 * 1024;
constexpr int kMaxListLength = 1000;

// A text longer, or a list or object larger, than a profile keeps, the
// profiles' pictures aside. The path names the place in the stored form ("$"
// for the whole value).
std::optional<ValidationError> exceedsLimits(const QJsonValue& stored);

// The stored form of the profiles state (ProfilesState), its hash aside: every
// object holds exactly the keys the program writes, every value has the type
// and every envelope the version the program writes or still reads, and the
// feature settings of each profile pass their features' schemas
// (StoredSettingsSchemas; a value set aside beside its key, key + ".broken",
// is kept as it is).
std::optional<ValidationError> layoutFault(const QJsonValue& stored);

// A path of the stored form as a user can follow it: without the envelopes'
// "content" levels, and profiles counted from 1 ("profile 2, info.title").
QString readablePath(const QString& path);

} // namespace ProfilesImportCheck
