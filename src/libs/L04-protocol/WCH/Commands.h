#pragma once

// The reports of the WCH HID bootloader and of the running firmware's way into
// it. Every report is 64 bytes, report id 0x00 (the entry report: 0x04) first,
// zero-filled past its fields:
//
//   | report       | 1     | 2         | 3, 4                      | from 5          | acknowledged |
//   | write block  | 0x80  | n (1..32) | block address, LE 16 bits | the n bytes     | yes          |
//   | erase        | 0x81  | 0x02      | 0x00 0x00                 |                 | yes          |
//   | verify block | 0x82  | n (1..32) | block address, LE 16 bits | the n bytes     | yes          |
//   | commit       | 0x83  | 0x02      | 0x00 0x00                 |                 | yes          |
//   | reset        | 0x84  | 0x01      | 0x01 0x00                 |                 | no           |
//   | entry        | 0x04 0x06, the two guard bytes, then zeros (to the running firmware) |
//
// The block address is the block's offset in the image cut to 16 bits, so an
// image reaches at most 65,536 bytes.

#include <QByteArray>

#include <array>

namespace WCH {

constexpr int kReportSize = 64;
constexpr int kBlockSize = 32;
constexpr int kMaxImageSize = 0x10000;

constexpr quint8 kCmdWriteBlock = 0x80;
constexpr quint8 kCmdErase = 0x81;
constexpr quint8 kCmdVerifyBlock = 0x82;
constexpr quint8 kCmdCommit = 0x83;
constexpr quint8 kCmdReset = 0x84;

constexpr quint8 kEntryReportId = 0x04;
constexpr quint8 kEntryCommand = 0x06;
// UNKNOWN: the guard the running firmware requires with the entry command. The
// maker has not given its value yet; until it is set here a real device ignores
// the entry report and stays in its running firmware.
constexpr std::array<quint8, 2> kEntryGuard{0x00, 0x00};

QByteArray simpleCmd(quint8 cmd, quint8 b2, quint8 b3, quint8 b4);
QByteArray eraseCmd();
QByteArray commitCmd();
QByteArray resetCmd();
// n = the smaller of data's size and 32; only the first n bytes are carried.
QByteArray blockCmd(quint8 cmd, int address, const QByteArray& data);
QByteArray writeBlockCmd(int address, const QByteArray& data);
QByteArray verifyBlockCmd(int address, const QByteArray& data);
QByteArray bootloaderEntryCmd();

} // namespace WCH
