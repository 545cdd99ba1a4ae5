#pragma once

// A request queue over an asynchronous transport, all on its owner's thread.
//
// Requests go out one at a time in the order of writeImpl calls; the next is
// sent as soon as the one before finished. Input is matched against the
// request in flight by the reply mode's rules; a single-shot timer times it
// out. The request answered last is kept as "previous" so that a late reply to
// it does not fail the current one.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueue.h"

#include <QTimer>

#include <deque>

class IQueueAsync : public IQueue
{
    Q_OBJECT

public:
    struct AsyncProcessingContext : ProcessingContext
    {
        int id = 0;
    };

    IQueueAsync(std::shared_ptr<ITransport> transport, int defaultTimeoutMs);
    ~IQueueAsync() override;

    int maxPacketSize() const override;
    QFuture<Result> writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                              std::shared_ptr<UserContext> userContext) override;

    const std::shared_ptr<ITransport>& transport() const { return m_transport; }

private:
    enum class CancelReason { Destruction, TransportInvalidated };

    void onIncomingBuffer(const QByteArray& input);
    void onTimeout(int id);
    void processNext();
    void complete(const Result& result);
    void cancelAll(CancelReason reason);
    void stopTimer();

    const std::shared_ptr<ITransport> m_transport;
    const int m_defaultTimeoutMs;
    std::deque<AsyncProcessingContext> m_pending;
    std::optional<AsyncProcessingContext> m_current;
    std::optional<RequestContext> m_previous;
    QTimer m_timer{this}; // a child, so tests can reach it
};
