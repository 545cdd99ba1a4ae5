#pragma once

// The reports of the gaming brand's command protocol, built and read in this one place.
//
//   output (request):           [0xA0][command][header ...][payload ...]
//   input (reply, notification): [0xA1][command][data ...]
//
// A reply repeats the command byte of its request; the device's own event
// reports carry 'P' (0x50) or 'Q' (0x51) there. The transport pads an output
// report with zeros to the endpoint's report size.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace Brask {

constexpr quint8 kOutputReportId = 0xA0;
constexpr quint8 kInputReportId = 0xA1;
// Report id and command byte.
constexpr int kPacketHeaderSize = 2;
constexpr int kCommandIndex = 1;
constexpr quint8 kNotificationP = 0x50; // profile switches and connection states
constexpr quint8 kNotificationQ = 0x51; // key events

// The action table command, written in chunks of [offset][total length][bytes].
constexpr quint8 kActionsCommand = 0x4A;
constexpr int kActionsChunkSize = 55;
// Offset and total length travel as one byte each, so a table may not be longer.
constexpr int kActionsMaxDataSize = 0xFF;

QByteArray buildOutputReport(quint8 command, const QByteArray& header, const QByteArray& payload);

// Why an input cannot be a report of this protocol; empty when it can.
std::optional<const char*> inputReportProblem(const QByteArray& input);

// The command byte of a report (request or input); 0 when the report is too short.
quint8 commandOf(const QByteArray& report);

bool isNotificationCommand(quint8 command);

// The payload of one action table chunk: [offset][total][bytes], offset and total
// in their low 8 bits.
QByteArray actionsChunkPayload(int offset, int totalSize, const QByteArray& bytes);

} // namespace Brask
