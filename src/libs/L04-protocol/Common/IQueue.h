#pragma once

// The base of every request queue: the hooks a protocol queue overrides, the
// per-request records and the reply modes.
//
// A queue sits on one transport, sends one request at a time, decides which
// input answers the request in flight, and finishes each request's future with
// the reply's bytes or a WriteError (or cancelled). IQueueAsync serves an
// asynchronous transport on its owner's thread; IQueueSync a blocking one on a
// worker thread.

#include "L04-protocol/Common/ProtocolContext.h"
#include "L04-protocol/Common/WriteError.h"
#include "common/IInvalidatable.h"
#include "kits/futures/Promise.h"

#include <QByteArray>
#include <QFuture>

#include <atomic>
#include <memory>
#include <optional>

class IQueue : public IInvalidatable
{
    Q_OBJECT

public:
    // The int replyMode of every request.
    enum ReplyMode {
        Strict = 0,        // the matching reply; other valid input fails the request
        Lenient = 1,       // the matching reply; everything else is passed over
        FirstInput = 2,    // the first input of any kind, unchecked
        NoReply = 3,       // nothing expected; the time-out completes it successfully
        FireAndForget = 4, // complete as soon as the transport took the write
    };
    Q_ENUM(ReplyMode)

    using Result = ProtocolUtilities::ReadResult;

    // Per-request data of a protocol queue, read back in its overrides.
    struct UserContext
    {
        virtual ~UserContext() = default;
    };

    // One request as the overrides see it.
    struct RequestContext
    {
        virtual ~RequestContext() = default;

        QByteArray data;
        int replyMode = Strict;
        int timeoutMs = 0;
        std::shared_ptr<UserContext> userContext;
    };

    // A request with the promise its caller's future hangs on. Copies share the
    // promise; when the last copy goes while it is unfinished, the future
    // finishes cancelled, so no caller is left waiting.
    struct ProcessingContext : RequestContext
    {
        UtilsQt::Promise<Result> promise;
    };

    IQueue();
    ~IQueue() override;

    void setProtocolContext(const ProtocolContext& context);
    std::shared_ptr<Protocol::CommandSet> commandSet() const;

    // The largest request one transport write carries.
    virtual int maxPacketSize() const = 0;
    // How often a reply came for a request already answered, one the queue no
    // longer waited for and remembered nothing of: the answer that request took
    // was then most likely an older alike request's, held past the queue's
    // memory. A reader that decides by replies alike (SteadyReads) counts none
    // that came while this grew. Any thread.
    quint64 answersInDoubt() const { return m_answersInDoubt.load(); }
    // Queues one request and returns its future at once. timeoutMs empty: the
    // queue's default.
    virtual QFuture<Result> writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                                      std::shared_ptr<UserContext> userContext) = 0;

protected:
    // Only logs: requests still queued end at the next write through the
    // invalid transport.
    void onInvalidation() override;

    // The protocol's rules. In a synchronous queue the input checks run on the
    // worker thread and must only read their arguments.
    virtual void validateOutputPacket(const RequestContext& request) = 0;
    virtual bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) = 0;
    virtual bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) = 0;
    // Whether the request may go to the device once more when a reply it
    // would take went to an older request (LateReplies): a read, or a write of
    // the same bytes to the same place, may; a command that acts each time it
    // arrives may not. By default none may.
    virtual bool maySendAgain(const RequestContext&) const { return false; }
    // inputMatchesRequest without a word: asked of every request remembered for
    // its late reply, where a mismatch is no news. By default the same call.
    virtual bool inputAnswersRemembered(const RequestContext& request, const QByteArray& input)
    {
        return inputMatchesRequest(request, input);
    }
    virtual bool replyIsFailure(const RequestContext& request, const QByteArray& input);
    virtual bool isNotification(const std::optional<RequestContext>& current, const QByteArray& input);
    virtual void onNotification(const QByteArray& input);
    virtual void onUnexpectedBuffer(const std::optional<RequestContext>& current, const QByteArray& input, bool valid);

    // A future that is already finished with error.
    static QFuture<Result> failedFuture(ProtocolUtilities::WriteError error);
    // A reply came for the request answered last (answersInDoubt).
    void doubtLastAnswer() { ++m_answersInDoubt; }

private:
    ProtocolContext m_protocolContext;
    std::atomic<quint64> m_answersInDoubt{0};
};
