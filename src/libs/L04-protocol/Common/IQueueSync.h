#pragma once

// A request queue over a blocking transport: writeImpl only queues, and a
// worker thread of the queue's own runs each request as one blocking
// writeReadSync, strictly in order.
//
// As on the asynchronous queue, requests that went without their reply are
// kept for their late replies (LateReplies).
//
// The worker calls validateOutputPacket, validateInputPacket and
// inputMatchesRequest; a protocol queue whose overrides read members of its own
// calls shutdown() first in its destructor, so the worker has ended before
// those members go.

#include "L03-transport/ITransportSync.h"
#include "L04-protocol/Common/IQueue.h"
#include "L04-protocol/Common/LateReplies.h"

#include <QVector>

#include <memory>

class QueueWorker;

class IQueueSync : public IQueue
{
    Q_OBJECT

public:
    explicit IQueueSync(std::shared_ptr<ITransportSync> transport);
    ~IQueueSync() override;

    int maxPacketSize() const override;
    // One request; timeoutMs is not used: the transport's own read bounds it.
    QFuture<Result> writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                              std::shared_ptr<UserContext> userContext) override;
    // The packets in order as one request; the future's progress goes from 0 to
    // 100 and its result is the reply to the last packet sent. The first empty
    // reply ends the request, except in NoReply and FireAndForget mode, which
    // send every packet.
    QFuture<Result> writeImpl(QVector<QByteArray> packets, int replyMode, std::optional<int> timeoutMs,
                              std::shared_ptr<UserContext> userContext);

    // Cancels everything queued; the request in hand finishes cancelled at once
    // and runs on to its end.
    void cancelAll();

protected:
    // Cancels everything and ends the worker; idempotent.
    void shutdown();
    // Whether a reply this request matches goes first to the oldest remembered
    // unanswered request that matches it too, and whether the request is
    // remembered when it goes unanswered: a Strict one by default. A queue
    // whose replies do not tell which request they answer says no.
    virtual bool repliesInOrder(const RequestContext& request) const;

private:
    // One packet and its reply, on the worker thread.
    QByteArray exchange(const RequestContext& request);

    const std::shared_ptr<ITransportSync> m_transport;
    std::unique_ptr<QueueWorker> m_worker;
    LateReplies m_lateReplies; // worker thread only
    // The request answered last, whose own reply coming later puts its answer in doubt. Worker thread only.
    std::optional<RequestContext> m_lastAnswered;
};
