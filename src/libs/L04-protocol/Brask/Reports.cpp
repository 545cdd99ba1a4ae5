#include "L04-protocol/Brask/Reports.h"

namespace Brask {

QByteArray buildOutputReport(quint8 command, const QByteArray& header, const QByteArray& payload)
{
    QByteArray report;
    report.reserve(kPacketHeaderSize + header.size() + payload.size());
    report.append(char(kOutputReportId));
    report.append(char(command));
    report.append(header);
    report.append(payload);
    return report;
}

std::optional<const char*> inputReportProblem(const QByteArray& input)
{
    if (input.size() < kPacketHeaderSize)
        return "Received packet smaller than PacketHeader size!";
    if (quint8(input.at(0)) != kInputReportId)
        return "Received packet with unexpected report id!";
    return std::nullopt;
}

quint8 commandOf(const QByteArray& report)
{
    return report.size() > kCommandIndex ? quint8(report.at(kCommandIndex)) : 0;
}

bool isNotificationCommand(quint8 command) { return command == kNotificationP || command == kNotificationQ; }

QByteArray actionsChunkPayload(int offset, int totalSize, const QByteArray& bytes)
{
    QByteArray payload;
    payload.reserve(2 + bytes.size());
    payload.append(char(offset & 0xFF));
    payload.append(char(totalSize & 0xFF));
    payload.append(bytes);
    return payload;
}

} // namespace Brask
