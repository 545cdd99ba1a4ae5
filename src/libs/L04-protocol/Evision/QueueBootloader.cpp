#include "L04-protocol/Evision/QueueBootloader.h"

#include "kits/log/Log.h"

#include <QtEndian>

LOG_MODULE("Evision_QueueBootloader");

namespace Evision {

namespace {

constexpr int kCodeSize = 4;

bool expectsAck(const IQueue::RequestContext& request)
{
    // Requests written past write() (raw writeImpl calls) carry no context: no acknowledgement.
    const auto* context = dynamic_cast<const QueueBootloader::InternalContext*>(request.userContext.get());
    return context && context->expectAck;
}

} // namespace

QueueBootloader::QueueBootloader(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
    LOG_DEBUG << "QueueBootloader";
}

QueueBootloader::~QueueBootloader()
{
    LOG_DEBUG << "~QueueBootloader";
}

QFuture<IQueue::Result> QueueBootloader::write(const QByteArray& data, IQueue::ReplyMode replyMode, int timeoutMs,
                                                bool expectAck)
{
    return writeImpl(data, replyMode, timeoutMs, std::make_shared<InternalContext>(expectAck));
}

void QueueBootloader::validateOutputPacket(const RequestContext&) {}

bool QueueBootloader::validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input)
{
    return input.size() >= kMinInputSize;
}

bool QueueBootloader::inputMatchesRequest(const RequestContext& request, const QByteArray& input)
{
    // A firmware packet shorter than four bytes is compared as the zero-padded report the device saw.
    QByteArray sent = request.data.left(kCodeSize);
    sent.append(QByteArray(kCodeSize - sent.size(), '\0'));
    return input.left(kCodeSize) == sent;
}

bool QueueBootloader::replyIsFailure(const RequestContext& request, const QByteArray& input)
{
    if (!expectsAck(request))
        return false;
    return qFromLittleEndian<quint32>(input.constData() + kCodeSize) != kAck;
}

} // namespace Evision
