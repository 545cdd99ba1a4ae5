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
// - nesting: at most kMaxDepth levels of arrays and objects. The deepest a
//   profile keeps lies some two dozen levels down (the state's envelopes, a
//   profile's, its settings', a device's, then a feature's record per hardware
//   profile); a value kept aside beside its key (key + ".broken") is held to
//   the same depth. Every later step (the hash, the checks, the size the
//   profiles take in the settings file) walks the value, so a file nested a
//   thousand levels deep in many places costs nothing but the walk that
//   refuses it.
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
constexpr int kMaxDepth = 64;

// A text longer, or a list or object larger, or a value nested deeper, than a
// profile keeps, the profiles' pictures aside. The path names the place in the
// stored form ("$" for the whole value). The walk goes no deeper than
// kMaxDepth, whatever the value holds.
std::optional<ValidationError> exceedsLimits(const QJsonValue& stored);

// About the bytes the stored profiles take in the settings file, where they lie
// two levels down ("common-settings", "Profiles") in indented JSON: counted by
// a walk of the value, without writing it out. Texts count as their UTF-8
// bytes and two quotes (escapes aside), numbers as the digits Qt writes.
qint64 storedBytes(const QJsonValue& stored);

// The stored form of the profiles state (ProfilesState), its hash aside: every
// object holds exactly the keys the program writes, every value has the type
// and every envelope the version the program writes or still reads, and the
// feature settings of each profile pass their features' schemas
// (StoredSettingsSchemas; a value set aside beside its key, key + ".broken",
// is kept as it is).
std::optional<ValidationError> layoutFault(const QJsonValue& stored);

// The same checks for what the settings store holds at start, in three parts,
// so that what does not fit can be set aside alone:
// - stateFault: the state's own envelopes and fields, each profile taken as
//   it is;
// - storedProfileFault: one profile (an element of the list) with its own
//   fields and limits, the values its devices keep taken as they are;
// - storedValueFault: one value a device keeps in a profile, under its
//   category key: the limits, at the depth it lies at, and the feature's
//   schema. A category this build keeps no schema for passes, as the store
//   keeps what it does not know; a value kept aside beside its key passes too.
std::optional<ValidationError> stateFault(const QJsonValue& stored);
std::optional<ValidationError> storedProfileFault(const QJsonValue& profile);
std::optional<ValidationError> storedValueFault(const QString& key, const QJsonValue& value);

// A path of the stored form as a user can follow it: without the envelopes'
// "content" levels, and profiles counted from 1 ("profile 2, info.title").
QString readablePath(const QString& path);

} // namespace ProfilesImportCheck
