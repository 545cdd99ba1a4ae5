#pragma once

// The constant sub-headers that the gaming brand's features pass as the header
// of their requests. Built once at start-up.

#include <QByteArray>

namespace Brask::SubHeaders {

extern const QByteArray kBattery04;          // 04: battery initialisation and settings
extern const QByteArray kBattery03;          // 03
extern const QByteArray kBattery02;          // 02
extern const QByteArray kBattery01;          // 01: one battery setting
extern const QByteArray kNone;               // empty: status, mode, sleep delays, performance
extern const QByteArray kBootloaderEntry;    // 02 01 01
extern const QByteArray kExternalN47Wired;   // 01 01 01
extern const QByteArray kLightingBrightness; // 03 01
extern const QByteArray kLightingColor;      // 03 04
extern const QByteArray kLightingDelay;      // 03 03
extern const QByteArray kLightingDirection;  // 03 06
extern const QByteArray kLightingMode;       // 03 02
extern const QByteArray kPairingStart;       // 03 01 01
extern const QByteArray kHwProfileIndex;     // 01 00 00
extern const QByteArray kEventsMonitor;      // 01 FB

} // namespace Brask::SubHeaders
