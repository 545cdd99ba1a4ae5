#include "L04-protocol/Evision/QueueNormal.h"

#include "L04-protocol/Evision/PacketsHeaders.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_QueueNormal");

namespace Evision {

QueueNormal::QueueNormal(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
}

QFuture<ProtocolUtilities::ReadResult> QueueNormal::write(const QByteArray& packet, int isWrite)
{
    return writeImpl(packet, int(IQueue::ReplyMode::Strict), std::nullopt, std::make_shared<InternalContext>(isWrite));
}

void QueueNormal::validateOutputPacket(const IQueue::RequestContext&)
{
    // Every packet goes out as built; the packet builders are the one place that checks.
}

bool QueueNormal::validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    if (const auto problem = inputPacketProblem(input)) {
        LOG_WARNING << *problem;
        return false;
    }
    return true;
}

bool QueueNormal::inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input)
{
    return replyMatchesRequest(*commandSet(), request.data, input);
}

} // namespace Evision
