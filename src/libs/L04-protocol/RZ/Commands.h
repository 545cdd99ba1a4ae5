#pragma once

// The packet that asks the running firmware of an RZ device to restart into its
// bootloader, written as one feature report (report id 0x00, these 8 bytes, 56
// zeros) on the running firmware's raw feature endpoint:
//
//   | 0     | 1..4       | 5, 6      | 7          |
//   | 0x7F  | guard      | 0x00 0x00 | check byte |

#include <QByteArray>

#include <array>

namespace RZ {

constexpr int kEntryPacketSize = 8;
constexpr quint8 kEntryCommand = 0x7F;
// UNKNOWN: the guard and its check byte, which the running firmware compares
// before it restarts. The maker has not given their values yet; until they are
// set here a real device ignores the entry packet.
constexpr std::array<quint8, 4> kEntryGuard{0x00, 0x00, 0x00, 0x00};
constexpr quint8 kEntryCheckByte = 0x00;

QByteArray bootloaderEntryPacket();

} // namespace RZ
