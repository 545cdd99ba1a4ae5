#include "L04-protocol/Evision/PacketsHeaders.h"

#include "kits/log/Log.h"

#include <algorithm>
#include <iterator>

LOG_MODULE("Evision_PacketsHeaders");

namespace Evision {

namespace {

QByteArray header(quint8 command, int offset, quint8 length, quint8 offsetHigh)
{
    QByteArray packet(kHeaderSize, '\0');
    packet[Field::ReportId] = char(kReportId);
    packet[Field::Command] = char(command);
    packet[Field::Length] = char(length);
    packet[Field::OffsetLow] = char(offset & 0xFF);
    packet[Field::OffsetMid] = char((offset >> 8) & 0xFF);
    packet[Field::OffsetHigh] = char(offsetHigh);
    return packet;
}

quint8 byteAt(const QByteArray& bytes, int index) { return quint8(bytes.at(index)); }

} // namespace

QByteArray makePacket(quint8 command, int offset, quint8 length, const QByteArray& payload, bool extendedAddressing)
{
    const quint8 offsetHigh = extendedAddressing ? quint8((offset >> 16) & 0xFF) : kOffsetHighMarker;
    return header(command, offset, length, offsetHigh) + payload;
}

QByteArray makeChecksummedPacket(quint8 command, int offset, quint8 length, const QByteArray& payload)
{
    QByteArray packet = header(command, offset, length, quint8((offset >> 16) & 0xFF)) + payload;
    const quint16 sum = packetChecksum(packet);
    packet[Field::ChecksumLow] = char(sum & 0xFF);
    packet[Field::ChecksumHigh] = char(sum >> 8);
    return packet;
}

quint16 packetChecksum(const QByteArray& packet)
{
    quint32 sum = 0;
    for (int i = Field::Command; i < packet.size(); ++i)
        sum += byteAt(packet, i);
    return quint16(sum & 0xFFFF);
}

std::optional<QString> rangeProblem(int offset, int size, bool checksummed, bool extendedAddressing)
{
    const qint64 last = qint64(offset) + qMax(size, 1) - 1;
    if (offset >= 0 && last <= (checksummed || extendedAddressing ? kMaxOffset24 : kMaxOffset16))
        return std::nullopt;
    return QStringLiteral("Range %1+%2 does not fit the %3-bit offset of the packet")
        .arg(offset)
        .arg(size)
        .arg(checksummed || extendedAddressing ? 24 : 16);
}

int payloadCapacity(int maxPacketSize) { return qMin(maxPacketSize - kHeaderSize, kMaxLength); }

std::optional<QString> capacityProblem(int maxPacketSize)
{
    if (payloadCapacity(maxPacketSize) >= 1)
        return std::nullopt;
    return QStringLiteral("Reports of %1 bytes leave no room for a payload").arg(maxPacketSize);
}

QByteArray normaliseReply(const QByteArray& request, const QByteArray& reply)
{
    if (reply.size() <= kHeaderSize || request.size() < kHeaderSize || byteAt(reply, Field::Command) != kDongleStateCommand)
        return reply;
    QByteArray normalised = reply;
    normalised[Field::Length] = request[Field::Length];
    normalised[Field::OffsetHigh] = request[Field::OffsetHigh];
    return normalised;
}

bool standardReplyMatchesRequest(const QByteArray& request, const QByteArray& reply, quint8 stxCommand,
                                 quint8 etxCommand, Mismatch mismatch)
{
    const bool warn = mismatch == Mismatch::Warn;
    if (request.size() < kHeaderSize || reply.size() < kHeaderSize) {
        // The queues validate inputs first; a short one here is a caller's mistake.
        if (warn) {
            LOG_WARNING << "Packet smaller than header size: request " << request.size() << " bytes, reply "
                        << reply.size() << " bytes";
        }
        return false;
    }
    const QByteArray normalised = normaliseReply(request, reply);
    const auto same = [&](int field) { return normalised.at(field) == request.at(field); };

    if (!same(Field::Command)) {
        if (warn) {
            LOG_WARNING << "'cmd' field in reply doesn't match request!";
        }
        return false;
    }
    if (!same(Field::OffsetLow) || !same(Field::OffsetMid)) {
        if (warn) {
            LOG_WARNING << "'offset' field in reply doesn't match request!";
        }
        return false;
    }
    const quint8 command = byteAt(request, Field::Command);
    if (command == stxCommand || command == etxCommand || same(Field::OffsetHigh)) {
        if (same(Field::Length))
            return true;
        if (warn) {
            LOG_WARNING << "Wrong payload size in reply!";
        }
        return false;
    }
    if (warn) {
        LOG_WARNING << "'offsetHigh' field in reply doesn't match request!";
    }
    return false;
}

bool replyMatchesRequest(const Protocol::CommandSet& commandSet, const QByteArray& request, const QByteArray& reply,
                         Mismatch mismatch)
{
    // Both families have session commands. Were one missing, a byte other than
    // the request's command keeps the session exemption from applying.
    const quint8 command = request.size() > Field::Command ? byteAt(request, Field::Command) : 0;
    const auto sessionByte = [&](Protocol::CmdId id) {
        return commandSet.contains(id) ? *commandSet.require(id) : quint8(~command);
    };
    return standardReplyMatchesRequest(request, reply, sessionByte(Protocol::CmdId::Stx),
                                       sessionByte(Protocol::CmdId::Etx), mismatch);
}

bool requestMayBeRepeated(const Protocol::CommandSet& commandSet, const QByteArray& request)
{
    using Protocol::CmdId;
    if (request.size() <= Field::Command)
        return false;
    const quint8 command = byteAt(request, Field::Command);
    // What acts each time it arrives; every other command reads or writes a table.
    static const CmdId kActing[] = {
        CmdId::Stx,
        CmdId::Etx,
        CmdId::LightingsStream,
        CmdId::SetBootAnimation,
        CmdId::ConfirmKeyPress,
        CmdId::WriteTime,
        CmdId::SetBackgroundImage,
        CmdId::SetAnimationFramesCount,
        CmdId::SelectBackground,
        CmdId::SelectBootAnimation,
        CmdId::SetAnimationFrameDelays,
        CmdId::SetAppConnectionStatus,
        CmdId::SystemEffectControl,
        CmdId::ToBootloader,
    };
    return std::none_of(std::begin(kActing), std::end(kActing), [&](CmdId id) {
        return commandSet.contains(id) && *commandSet.require(id) == command;
    });
}

std::optional<const char*> inputPacketProblem(const QByteArray& input)
{
    if (input.size() < kHeaderSize)
        return "Received packet smaller than Header size!";
    if (input.size() < kHeaderSize + byteAt(input, Field::Length))
        return "Received packet doesn't have enough payload!";
    return std::nullopt;
}

bool isDeviceEventReport(const QByteArray& input)
{
    constexpr int kShortEventSize = 3;
    constexpr int kLongEventSize = 9;
    // Table packets fill the endpoint's report, which is far longer.
    return input.size() == kShortEventSize || input.size() == kLongEventSize;
}

QByteArray replyPayload(const QByteArray& reply)
{
    if (reply.size() < kHeaderSize)
        return {};
    return reply.mid(kHeaderSize, byteAt(reply, Field::Length));
}

} // namespace Evision
