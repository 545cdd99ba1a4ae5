#pragma once

// A request queue over an asynchronous transport, all on its owner's thread.
//
// Requests go out one at a time in the order of writeImpl calls; the next is
// sent as soon as the one before finished. Input is matched against the
// request in flight by the reply mode's rules; a single-shot timer times it
// out. The request that finished last is kept as "previous", and the last
// kLateReplyMemory requests that timed out are kept too: a slow device answers
// every request it got, in order, however long it took. So an input that one
// of those matches is the oldest such request's late reply, even where it
// would also answer the request in flight (a second read of the same bytes):
// the request in flight gets the input after it. Requests that may be sent
// again (writes, whose reply only confirms them) and Lenient ones (matched on
// their command alone, unless the queue says its replies come in order) keep
// the first input they match. A request's own reply
// means the device has answered everything asked before it: what is still
// remembered then was lost, and is forgotten.
//
// A lost reply would otherwise shift every later reply of a run of alike
// requests onto the request before it (a poll that never succeeds again): a
// request that timed out after its reply went to the one before it is
// remembered in turn only until kShiftedRepliesLimit of them followed each
// other; the next one's reply is its own.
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
#include <optional>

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
        // An input it matched went to an older request as that one's late reply:
        // how many alike requests in a row have passed theirs on so (0: none).
        int shifted = 0;
    };

    // How many requests that ended without their reply are remembered.
    static constexpr int kLateReplyMemory = 8;
    // Alike requests in a row whose reply went to the one before them, after
    // which the last is not remembered: it is taken as answered.
    static constexpr int kShiftedRepliesLimit = 2;

    IQueueAsync(std::shared_ptr<ITransport> transport, int defaultTimeoutMs);
    ~IQueueAsync() override;

    int maxPacketSize() const override;
    QFuture<Result> writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                              std::shared_ptr<UserContext> userContext) override;
    QFuture<Result> writeRetrying(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                                  std::shared_ptr<UserContext> userContext, Retry retry);

    const std::shared_ptr<ITransport>& transport() const { return m_transport; }

protected:
    // Whether a reply this request matches goes first to the oldest remembered
    // unanswered request that matches it too. By default only a Strict request's
    // does; a queue whose Lenient match still tells its replies apart (the same
    // command byte answers only the same command) and whose device answers in
    // order says so here.
    virtual bool repliesInOrder(const RequestContext& request) const;
    // Whether this request is answered in turn with the others, so that its
    // own reply means every request before it was answered or lost. Yes by
    // default; a wireless dongle answers its own state at once, while the
    // keyboard's replies behind it are still on their way.
    virtual bool answeredInTurn(const RequestContext& request) const;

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
    // When input answers one remembered as unanswered: the oldest that matches
    // is forgotten, with every one older than it (the device has answered past
    // them); gives how many alike requests before it had passed their reply on.
    std::optional<int> takeLateReply(const QByteArray& input);

    const std::shared_ptr<ITransport> m_transport;
    const int m_defaultTimeoutMs;
    std::deque<AsyncProcessingContext> m_pending;
    std::optional<AsyncProcessingContext> m_current;
    std::optional<RequestContext> m_previous;
    struct Unanswered
    {
        RequestContext request;
        int shifted = 0; // as AsyncProcessingContext::shifted when it timed out
    };
    std::deque<Unanswered> m_unanswered; // oldest first
    QTimer m_timer{this}; // a child, so tests can reach it
};
