#pragma once

// The table packet of the chip vendor's configuration protocol, built and read
// in this one place. Every request and reply is one report with id 0x04:
//
//   byte  0    report id 0x04
//   bytes 1-2  checksum (little-endian): sum of bytes 3.. end, mod 65536; 0 in the plain form
//   byte  3    command (the table)
//   byte  4    length: payload bytes asked for (read) or carried (write, reply)
//   bytes 5-6  offset bits 0-15 (little-endian)
//   byte  7    offset bits 16-23; in the plain form without extended addressing 0x55
//   bytes 8..  payload
//
// The transport pads a packet with zeros to the report size; the checksum
// covers only the header and the payload.

#include "L04-protocol/Common/CommandSet.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Evision {

constexpr quint8 kReportId = 0x04;
constexpr int kHeaderSize = 8;
// Byte 7 of a plain packet whose caller did not ask for extended addressing.
constexpr quint8 kOffsetHighMarker = 0x55;
// Replies to this command (ReadDongleState in both command sets) carry no usable
// length and offset-high fields.
constexpr quint8 kDongleStateCommand = 0xAA;
// The largest offset the 24-bit field holds, and the 16-bit one of the plain form.
constexpr int kMaxOffset24 = 0xFFFFFF;
constexpr int kMaxOffset16 = 0xFFFF;
// The length field is one byte.
constexpr int kMaxLength = 0xFF;

namespace Field {
constexpr int ReportId = 0;
constexpr int ChecksumLow = 1;
constexpr int ChecksumHigh = 2;
constexpr int Command = 3;
constexpr int Length = 4;
constexpr int OffsetLow = 5;
constexpr int OffsetMid = 6;
constexpr int OffsetHigh = 7;
} // namespace Field

// The plain form: no checksum; byte 7 holds offset bits 16-23 only with extendedAddressing.
QByteArray makePacket(quint8 command, int offset, quint8 length, const QByteArray& payload, bool extendedAddressing);
// The checksummed form: byte 7 always holds offset bits 16-23.
QByteArray makeChecksummedPacket(quint8 command, int offset, quint8 length, const QByteArray& payload);

// Sum of the bytes from the command on, mod 65536.
quint16 packetChecksum(const QByteArray& packet);

// Why a table range cannot be addressed by the packet form without losing
// address bits (or is negative); empty when it can. The checksummed form and
// extended addressing carry 24 bits, the plain form 16.
std::optional<QString> rangeProblem(int offset, int size, bool checksummed, bool extendedAddressing);

// The payload bytes one packet carries in a report of maxPacketSize bytes: the
// report less the header, and at most what the 8-bit length field counts.
int payloadCapacity(int maxPacketSize);
// Why a report of maxPacketSize bytes cannot carry table packets; empty when it can.
std::optional<QString> capacityProblem(int maxPacketSize);

// The reply as the request sees it. A reply to the dongle-state command takes the
// request's length (byte 4) and offset-high (byte 7) fields, because the device
// fills them with state; every other reply comes back unchanged.
QByteArray normaliseReply(const QByteArray& request, const QByteArray& reply);

// Whether reply answers request: same command and offset, and the same length and
// offset-high (the latter not for the session commands, whose replies may differ
// there). The reply is normalised first. Each mismatch writes one Warning record,
// unless the caller is only asking (a queue trying a reply on requests it remembers).
enum class Mismatch { Warn, Quiet };
bool standardReplyMatchesRequest(const QByteArray& request, const QByteArray& reply, quint8 stxCommand,
                                 quint8 etxCommand, Mismatch mismatch = Mismatch::Warn);

// standardReplyMatchesRequest with the session commands of a command set.
bool replyMatchesRequest(const Protocol::CommandSet& commandSet, const QByteArray& request, const QByteArray& reply,
                         Mismatch mismatch = Mismatch::Warn);

// Whether sending the request once more changes nothing but what it reads
// back: a table read or write, not a session bracket, an upload step, a stream
// frame or another command that acts each time it arrives.
bool requestMayBeRepeated(const Protocol::CommandSet& commandSet, const QByteArray& request);

// Why an input cannot be a table packet; empty when it is well formed (a header
// and the payload its length field announces).
std::optional<const char*> inputPacketProblem(const QByteArray& input);

// Whether an input is one of the key-event reports the device sends by itself
// (3 or 9 bytes, the lengths the chip-vendor event monitor decodes). On an
// interface shared with a raw event endpoint they arrive at the table queue too,
// and are never an answer to a table request.
bool isDeviceEventReport(const QByteArray& input);

// The payload of a (normalised) reply: byte 4 bytes from byte 8 on, fewer when the reply is shorter.
QByteArray replyPayload(const QByteArray& reply);

} // namespace Evision
