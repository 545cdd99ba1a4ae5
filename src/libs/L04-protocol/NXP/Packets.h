#pragma once

// The reports of NXP's MCU bootloader over USB HID, built and read in one place.
//
//   [0] report id: 1 command out, 2 data out, 3 command response in, 4 data in
//   [1] 0
//   [2..3] length of the packet that follows, little-endian
//   [4..] the packet
//
// A command packet: tag, flags, a reserved byte, the parameter count, then the
// 32-bit parameters. A response packet has the same header; its first
// parameter (report offsets 8..11) is the status, 0 for success, and a
// GetProperty response carries the property's value at 12..15.

#include <QByteArray>

#include <initializer_list>
#include <optional>

namespace NXP::Packets {

enum ReportId : quint8 { CommandOut = 1, DataOut = 2, CommandIn = 3, DataIn = 4 };

enum Tag : quint8 { FlashEraseRegion = 0x02, WriteMemory = 0x04, GetProperty = 0x07, Reset = 0x0B };

// Every command report and the bootloader's input reports are this long.
constexpr int kReportSize = 36;
constexpr int kHeaderSize = 4;
constexpr int kStatusOffset = 8;
constexpr int kValueOffset = 12;
// The shortest input that holds a status.
constexpr int kMinResponseSize = kStatusOffset + 4;

constexpr quint8 kFlagHasDataPhase = 0x01;
constexpr quint32 kPropertyMaxPacketSize = 11;
constexpr quint32 kMemoryIdInternal = 0;

// The command report: zero-filled to kReportSize.
QByteArray command(Tag tag, quint8 flags, std::initializer_list<quint32> parameters);
QByteArray getProperty(quint32 property);
QByteArray flashEraseRegion(quint32 start, quint32 byteCount);
QByteArray writeMemory(quint32 start, quint32 byteCount);
QByteArray reset();
// One data-phase report of kHeaderSize + packetSize bytes, zero-filled past the chunk.
QByteArray data(const QByteArray& chunk, int packetSize);

// The status of a response; empty when the input is too short to hold one.
std::optional<quint32> status(const QByteArray& response);
// A GetProperty response's value; empty when the input is too short to hold one.
std::optional<quint32> propertyValue(const QByteArray& response);

} // namespace NXP::Packets
