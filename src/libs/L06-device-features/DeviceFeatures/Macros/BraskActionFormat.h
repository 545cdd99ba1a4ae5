#pragma once

// The gaming-brand mouse's action formats, built in one place.
//
// Action entry (command 0x48, header [key index]), 3 bytes:
//   Map    [key class][key code][00]       Macro  [10][macro slot][77]
//   Text   [06][key index][00]             Media  [02][usage low][usage high]
//   none   [FF][FF][FF]
// Macro (command 0x4A, header [macro slot]): 5 bytes per event, at most 50:
//   [key class][byte 1][byte 2][delay low][delay high]
// where the delay is the wait before this event (the previous event's delay,
// 0 for the first, clamped to 0..65535) and, with P = 0x80 on a press,
//   keyboard key  [00][code | P][00]        modifier      [01][code][P]
//   media key     [02][usage low][usage high | P]
//   mouse button  [04][code on a press, else 00][00]
//
// Keys outside these classes (the knob actions) have no form: an entry that maps
// to one is not built, and such events are left out of a macro.

#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"

#include <QByteArray>

#include <optional>

namespace BraskActionFormat {

inline constexpr int kEntrySize = 3;
inline constexpr int kEventSize = 5;
inline constexpr int kMaxEvents = 50;
inline constexpr int kMacroImageSize = kEventSize * kMaxEvents;
inline constexpr quint16 kMaxDelay = 0xFFFF;

QByteArray emptyEntry();
// Empty when the action maps to a key without a class.
std::optional<QByteArray> entryOf(const ActionData& action);

// The events that have a form, in order.
KeySequence encodableEvents(const KeySequence& sequence);
// The 250-byte image of the first 50 encodable events, zero-filled behind them.
QByteArray macroImage(const KeySequence& sequence);

} // namespace BraskActionFormat
