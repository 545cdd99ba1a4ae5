#pragma once

// A request queue over an asynchronous transport, all on its owner's thread.
//
// Requests go out one at a time in the order of writeImpl calls; the next is
// sent as soon as the one before finished. Input is matched against the
// request in flight by the reply mode's rules; a single-shot timer times it
// out. The request that finished last is kept as "previous", and the requests
// that timed out are kept for their late replies (LateReplies, which also says
// when the request in flight is sent once more). Lenient requests (matched
// on their command alone, unless the queue says its replies come in order)
// keep the first input they match rather than pass it on to an older request.
//
// A request may be given more than one attempt: when it times out or is
// answered wrongly, it is sent again at once, ahead of the requests waiting
// behind it, where the queue may send it again (maySendAgain; a command that
// acts each time it arrives fails at once instead). A later request for the same bytes therefore still reaches the
// device after it, and its value is the one that stays. The attempt that
// timed out still owes its reply: once the request has its answer, that reply
// is remembered as owed (LateReplies), so it never confirms a later request.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueue.h"
#include "L04-protocol/Common/LateReplies.h"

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
        // Its sends whose replies may still come once it has one: the copies sent again
        // because an older request took a reply that may have been their own, and the
        // earlier attempts that timed out; and when the earliest of those older
        // requests would have been forgotten (none after a time-out).
        int askedAgain = 0;
        std::optional<LateReplies::Expiry> doubtUntil;
        // A request that may not be sent again, whose reply is more than an
        // acknowledgement: the last input it matched that went to an older one.
        std::optional<QByteArray> passedOn;
        // Sent again once because the first input it matched was the very
        // answer the request before took: a copy, it may have been.
        bool sentAgainForACopy = false;
    };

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
    // Whether the request's reply only acknowledges it and reads no value: one
    // the queue may not send again then takes at once a reply it passed on to
    // an older alike request. By default none does, and such a request waits
    // its time-out out for a reply of its own.
    virtual bool replyOnlyAcknowledges(const RequestContext& request) const;

private:
    enum class CancelReason { Destruction, TransportInvalidated };

    void onIncomingBuffer(const QByteArray& input);
    void onTimeout(int id);
    void processNext();
    void complete(const Result& result);
    // Completes the request in flight with its reply input; false where its
    // mode has it wait on instead (a failure reply to a Lenient request).
    bool completeWithReply(const QByteArray& input);
    // Completes the request in flight with error, or sends it again while it has attempts left.
    void fail(ProtocolUtilities::WriteError error);
    // Whether the request in flight is sent once more when it fails: attempts
    // left, not cancelled, and a request the queue may send again.
    bool attemptLeft() const;
    // Sends the request in flight once more and times it anew (LateReplies).
    void askAgain();
    // Whether input, which the request in flight matches, is the answer the
    // request before took once more, while the two write different data: the
    // device's copy of that answer may then confirm a request it never got.
    bool mayBeTheAnswerBeforeAgain(const QByteArray& input);
    // The request in flight, which may not be sent again, passed input on to an older alike one.
    void passOn(const QByteArray& input);
    void cancelAll(CancelReason reason);
    void stopTimer();

    const std::shared_ptr<ITransport> m_transport;
    const int m_defaultTimeoutMs;
    std::deque<AsyncProcessingContext> m_pending;
    std::optional<AsyncProcessingContext> m_current;
    std::optional<RequestContext> m_previous;
    std::optional<QByteArray> m_previousAnswer; // the input m_previous took, if it took one
    LateReplies m_lateReplies;
    QTimer m_timer{this}; // a child, so tests can reach it
};
