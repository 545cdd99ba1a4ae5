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
};
