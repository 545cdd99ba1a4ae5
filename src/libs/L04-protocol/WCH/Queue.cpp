#include "L04-protocol/WCH/Queue.h"

#include "L04-protocol/WCH/Commands.h"

LOG_MODULE("WCH_Queue");

namespace WCH {

Queue::Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : AcceptingQueueAsync(std::move(transport), defaultTimeoutMs)
{
    LOG_DEBUG << "Queue";
}

Queue::~Queue()
{
    LOG_DEBUG << "~Queue";
}

QFuture<Queue::Result> Queue::write(const QByteArray& data, IQueue::ReplyMode replyMode, std::optional<int> timeoutMs)
{
    LOG_DEBUG << "write";
    return writeDroppingReply(data, replyMode, timeoutMs, "WCH_Queue::write", zelModuleLogger);
}

void Queue::validateOutputPacket(const RequestContext& request)
{
    if (request.data.size() != kReportSize) {
        LOG_ERROR << "Invalid output packet size: " << request.data.size() << " (expected " << kReportSize << ")";
    }
}

} // namespace WCH
