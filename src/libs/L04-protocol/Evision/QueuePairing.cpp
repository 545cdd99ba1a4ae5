#include "L04-protocol/Evision/QueuePairing.h"

#include "L04-protocol/Evision/PacketsHeaders.h"

namespace Evision {

QueuePairing::QueuePairing(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
}

QFuture<ProtocolUtilities::ReadResult> QueuePairing::write(const QByteArray& packet, bool noReply)
{
    const auto mode = noReply ? IQueue::ReplyMode::NoReply : IQueue::ReplyMode::Lenient;
    return writeImpl(packet, int(mode), std::nullopt, nullptr);
}

void QueuePairing::validateOutputPacket(const IQueue::RequestContext&) {}

bool QueuePairing::validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray&) { return true; }

bool QueuePairing::inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input)
{
    // The same length too: a report that merely begins with the packet is something else.
    return input == request.data;
}

bool QueuePairing::isNotification(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    // What the table endpoint on the same interface receives: a table packet
    // (a reply to the table queue) or an event report.
    return isDeviceEventReport(input) || (!input.isEmpty() && quint8(input.at(0)) == kReportId);
}

} // namespace Evision
