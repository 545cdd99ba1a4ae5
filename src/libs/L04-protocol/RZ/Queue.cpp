#include "L04-protocol/RZ/Queue.h"

LOG_MODULE("RZ_Queue");

namespace RZ {

Queue::Queue(std::shared_ptr<ITransport> transport, int pieceTimeoutMs)
    : AcceptingQueueAsync(std::move(transport)), m_pieceTimeoutMs(pieceTimeoutMs)
{
    LOG_DEBUG << "Queue";
}

Queue::~Queue()
{
    LOG_DEBUG << "~Queue";
}

QFuture<ProtocolUtilities::WriteResult> Queue::setData(const QByteArray& payload)
{
    LOG_DEBUG << "setData";
    return writeDroppingReply(payload, IQueue::NoReply, m_pieceTimeoutMs, "RZ_Queue::setData", zelModuleLogger);
}

} // namespace RZ
