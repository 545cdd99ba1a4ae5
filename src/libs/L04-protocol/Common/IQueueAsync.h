#pragma once

// A request queue over an asynchronous transport, all on its owner's thread.
//
// Requests go out one at a time in the order of writeImpl calls; the next is
// sent as soon as the one before finished. Input is matched against the
// request in flight by the reply mode's rules; a single-shot timer times it
// out. The request that finished last is kept as "previous", and the last
// kLateReplyMemory requests that timed out are kept too, so that a late reply
// to any of them does not fail the current one: a slow device answers every
// request it got, in order, however long it took.
//
// A request may be given more than one attempt: when it times out or is
// answered wrongly, it is sent again at once, ahead of the requests waiting
// behind it. A later request for the same bytes therefore still reaches the
// device after it, and its value is the one that stays.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueue.h"

#include <QTimer>

#include <deque>
#include <functional>

class IQueueAsync : public IQueue
{
    Q_OBJECT

public:
    // Sends in all for a request that times out or is answered wrongly, and
    // what to tell before each further one.
    struct Retry
    {
        int attempts = 1;
        std::function<void(ProtocolUtilities::WriteError error, int attemptsLeft)> announce;
    };

    struct AsyncProcessingContext : ProcessingContext
    {
        int id = 0;
        Retry retry;
    };

    // How many requests that ended without their reply are remembered.
    static constexpr int kLateReplyMemory = 8;

    IQueueAsync(std::shared_ptr<ITransport> transport, int defaultTimeoutMs);
    ~IQueueAsync() override;

    int maxPacketSize() const override;
    QFuture<Result> writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                              std::shared_ptr<UserContext> userContext) override;
    QFuture<Result> writeRetrying(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                                  std::shared_ptr<UserContext> userContext, Retry retry);

    const std::shared_ptr<ITransport>& transport() const { return m_transport; }

private:
    enum class CancelReason { Destruction, TransportInvalidated };

    void onIncomingBuffer(const QByteArray& input);
    void onTimeout(int id);
    void processNext();
    void complete(const Result& result);
    // Completes the request in flight with error, or sends it again while it has attempts left.
    void fail(ProtocolUtilities::WriteError error);
    void cancelAll(CancelReason reason);
    void stopTimer();
    // The request in flight ends now without its reply; a late one may still come.
    void rememberUnanswered();
    // True, with the request forgotten, when input answers one remembered as unanswered.
    bool takeLateReply(const QByteArray& input);

    const std::shared_ptr<ITransport> m_transport;
    const int m_defaultTimeoutMs;
    std::deque<AsyncProcessingContext> m_pending;
    std::optional<AsyncProcessingContext> m_current;
    std::optional<RequestContext> m_previous;
    std::deque<RequestContext> m_unanswered; // oldest first
    QTimer m_timer{this}; // a child, so tests can reach it
};
