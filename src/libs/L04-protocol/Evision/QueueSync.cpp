#include "L04-protocol/Evision/QueueSync.h"

#include "L04-protocol/Evision/PacketsHeaders.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_QueueSync");

namespace Evision {

QueueSync::QueueSync(std::shared_ptr<ITransportSync> transport) : IQueueSync(std::move(transport)) {}

QueueSync::~QueueSync() { shutdown(); }

QFuture<ProtocolUtilities::ReadResult> QueueSync::write(const QByteArray& packet, int isWrite)
{
    return writeImpl(packet, int(IQueue::ReplyMode::Strict), std::nullopt, std::make_shared<InternalContext>(isWrite));
}

QFuture<ProtocolUtilities::ReadResult> QueueSync::write(const QVector<QByteArray>& packets, int isWrite)
{
    return writeImpl(packets, int(IQueue::ReplyMode::Strict), std::nullopt, std::make_shared<InternalContext>(isWrite));
}

void QueueSync::validateOutputPacket(const IQueue::RequestContext&)
{
    // Every packet goes out as built; the packet builders are the one place that checks.
}

bool QueueSync::validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    if (const auto problem = inputPacketProblem(input)) {
        LOG_WARNING << *problem;
        return false;
    }
    return true;
}

bool QueueSync::inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input)
{
    return replyMatchesRequest(*commandSet(), request.data, input);
}

bool QueueSync::inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input)
{
    return replyMatchesRequest(*commandSet(), request.data, input, Mismatch::Quiet);
}

bool QueueSync::maySendAgain(const IQueue::RequestContext& request) const
{
    return requestMayBeRepeated(*commandSet(), request.data);
}

} // namespace Evision
