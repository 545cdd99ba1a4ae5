#include "L04-protocol/NXP/Packets.h"

#include <QtEndian>

namespace NXP::Packets {

namespace {

std::optional<quint32> wordAt(const QByteArray& report, int offset)
{
    if (report.size() < offset + 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(report.constData() + offset);
}

QByteArray framed(ReportId id, int reportSize, int packetLength)
{
    QByteArray report(reportSize, '\0');
    report[0] = char(id);
    qToLittleEndian(quint16(packetLength), report.data() + 2);
    return report;
}

} // namespace

QByteArray command(Tag tag, quint8 flags, std::initializer_list<quint32> parameters)
{
    const int count = int(parameters.size());
    QByteArray report = framed(CommandOut, kReportSize, 4 + 4 * count);
    report[4] = char(tag);
    report[5] = char(flags);
    report[7] = char(count);
    char* parameter = report.data() + 8;
    for (const quint32 value : parameters) {
        qToLittleEndian(value, parameter);
        parameter += 4;
    }
    return report;
}

QByteArray getProperty(quint32 property)
{
    return command(GetProperty, 0, {property, kMemoryIdInternal});
}

QByteArray flashEraseRegion(quint32 start, quint32 byteCount)
{
    return command(FlashEraseRegion, 0, {start, byteCount, kMemoryIdInternal});
}

QByteArray writeMemory(quint32 start, quint32 byteCount)
{
    return command(WriteMemory, kFlagHasDataPhase, {start, byteCount, kMemoryIdInternal});
}

QByteArray reset()
{
    return command(Reset, 0, {});
}

QByteArray data(const QByteArray& chunk, int packetSize)
{
    QByteArray report = framed(DataOut, kHeaderSize + packetSize, chunk.size());
    report.replace(kHeaderSize, chunk.size(), chunk);
    return report;
}

std::optional<quint32> status(const QByteArray& response)
{
    return wordAt(response, kStatusOffset);
}

std::optional<quint32> propertyValue(const QByteArray& response)
{
    return wordAt(response, kValueOffset);
}

} // namespace NXP::Packets
