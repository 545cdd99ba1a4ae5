#include "L04-protocol/Common/IQueue.h"

#include "kits/futures/ReadyFutures.h"
#include "kits/log/Log.h"

LOG_MODULE("AbstractQueueBase");

IQueue::IQueue()
{
    LOG_DEBUG;
}

IQueue::~IQueue()
{
    LOG_DEBUG;
}

void IQueue::setProtocolContext(const ProtocolContext& context)
{
    m_protocolContext = context;
}

std::shared_ptr<Protocol::CommandSet> IQueue::commandSet() const
{
    return m_protocolContext.commandSet;
}

void IQueue::onInvalidation()
{
    LOG_DEBUG;
}

bool IQueue::replyIsFailure(const RequestContext&, const QByteArray&)
{
    return false;
}

bool IQueue::isNotification(const std::optional<RequestContext>&, const QByteArray&)
{
    return false;
}

void IQueue::onNotification(const QByteArray&) {}

void IQueue::onUnexpectedBuffer(const std::optional<RequestContext>& current, const QByteArray& input, bool valid)
{
    LOG_DEBUG << "Unexpected " << (valid ? "valid" : "invalid") << " buffer received, while reply was "
              << (current ? "" : "not ") << "expected!";
    LOG_DEBUG << "Buffer dump: " << input.toHex(' ');
}

QFuture<IQueue::Result> IQueue::failedFuture(ProtocolUtilities::WriteError error)
{
    return UtilsQt::createReadyFuture<Result>(error);
}
