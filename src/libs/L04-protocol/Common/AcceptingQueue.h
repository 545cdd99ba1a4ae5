#pragma once

// A request queue that takes whatever the device sends next as the reply to the
// request in flight: it checks no packet and recognises no notification. It is
// the starting point of the bootloader clients' queues, which add their
// protocol's checks where they need them.
//
//   class Queue : public AcceptingQueueAsync { ... };            // over an ITransport
//   class QueueSync : public AcceptingQueue<IQueueSync> { ... }; // over an ITransportSync

#include "L04-protocol/Common/IQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "L04-protocol/Common/OperationResult.h"
#include "kits/futures/Futures.h"

#include <optional>
#include <utility>

template <class QueueBase>
class AcceptingQueue : public QueueBase
{
public:
    template <class... Args>
    explicit AcceptingQueue(Args&&... args) : QueueBase(std::forward<Args>(args)...)
    {
    }

protected:
    void validateOutputPacket(const IQueue::RequestContext&) override {}
    bool validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray&) override
    {
        return true;
    }
    bool inputMatchesRequest(const IQueue::RequestContext&, const QByteArray&) override { return true; }
};

// The asynchronous form, with the reply time-out the bootloaders share.
class AcceptingQueueAsync : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit AcceptingQueueAsync(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs)
        : AcceptingQueue(std::move(transport), defaultTimeoutMs)
    {
    }

protected:
    // One request whose reply, if any, only says that it arrived: its bytes are
    // dropped. A WriteError is logged as "Error returned: " with the outcome
    // under context, and passed on.
    QFuture<ProtocolUtilities::WriteResult> writeDroppingReply(const QByteArray& data, int replyMode,
                                                               std::optional<int> timeoutMs, const char* context,
                                                               const Log::ModuleLogger& logger)
    {
        return UtilsQt::convert(writeImpl(data, replyMode, timeoutMs, {}), this,
                                [context, logger](const IQueue::Result& reply) -> ProtocolUtilities::WriteResult {
                                    const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(context, reply);
                                    if (outcome.isOk())
                                        return std::monostate{};
                                    LOG_ERROR_TO(logger) << "Error returned: " << outcome;
                                    return *outcome.code();
                                });
    }
};
