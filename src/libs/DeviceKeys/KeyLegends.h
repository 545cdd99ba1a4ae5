#pragma once

// What is printed on a key of a keyboard in each layout: its symbol for the
// symbol and letter keys, a short word for the rest ("Shift", "Esc", "PgUp";
// on German boards "Strg", "Entf"). Legends are what the key shows whatever
// the interface language, so they are not translated; the key's full name
// (TranslationKeys) is.

#include "DeviceKeys/DeviceKeys.h"

#include <QString>

namespace KeyLegends {

// The legend of the key in the layout; the empty text for a key that carries
// none (the space bar, media keys, knob actions, mouse buttons), which the
// interface names by its full name instead.
QString legend(DeviceKeys::Key key, DeviceKeys::Layout layout);

// What the view shows on a key too small for its legend or, without one, its
// name, even in the smallest legend size: the short forms mouse software uses
// for the buttons (M1 to M5), the legend itself for every other key.
QString shortLegend(DeviceKeys::Key key, DeviceKeys::Layout layout);

} // namespace KeyLegends
