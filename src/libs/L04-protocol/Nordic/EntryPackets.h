#pragma once

// The packets that send a device's running firmware into Nordic's serial
// bootloader, written once on the device's raw endpoint with no answer awaited.
// The first byte is the report id of the write.

#include "L04-protocol/Brask/Reports.h"

#include <QByteArray>

namespace Nordic::EntryPackets {

// UNCONFIRMED: the maker's two packets. What we were given names report id 09
// for both and a doubled form that repeats it as the report's first byte and
// drops the final 00; the bytes below have neither. Until the maker confirms
// them, a device that wants other bytes ignores the packet and keeps running
// its firmware.
inline const QByteArray kMaker = QByteArray::fromHex("2441391873C97369");
inline const QByteArray kMakerDoubledReportId = QByteArray::fromHex("349168389716B955");

// The gaming brand's: an output report of its own protocol, report id 0xA0 and
// the command 0xFB that its pairing sends as well, then 02 01 01.
constexpr quint8 kBraskCommand = 0xFB;
inline QByteArray brask()
{
    return QByteArray(1, char(Brask::kOutputReportId)) + char(kBraskCommand) + QByteArray::fromHex("020101");
}

} // namespace Nordic::EntryPackets
