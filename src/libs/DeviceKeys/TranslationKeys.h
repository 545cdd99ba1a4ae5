#pragma once

// Display names of keys per keyboard layout. The names are English source texts;
// the interface translates them with the context "TranslationKeys".

#include "DeviceKeys/DeviceKeys.h"

#include <QString>

namespace TranslationKeys {

// The name of the key in the layout: the layout's own name for it, else the
// common one, else the part of its enumerator name after the last underscore.
// The empty text for a value without an enumerator name.
QString translateKeyName(DeviceKeys::Key key, DeviceKeys::Layout layout);

// The part of the key's enumerator name after its last underscore ("Space",
// "F11"); the whole name when it has none.
QString enumeratorTail(DeviceKeys::Key key);

} // namespace TranslationKeys
