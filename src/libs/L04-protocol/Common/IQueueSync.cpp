#include "L04-protocol/Common/IQueueSync.h"

#include "L04-protocol/Common/QueueWorker.h"
#include "kits/log/Log.h"

#include <stdexcept>

LOG_MODULE("IQueueSync");

using ProtocolUtilities::WriteError;

namespace {

IQueue::RequestContext requestContext(const QByteArray& data, int replyMode,
                                      const std::shared_ptr<IQueue::UserContext>& userContext)
{
    IQueue::RequestContext context;
    context.data = data;
    context.replyMode = replyMode;
    context.userContext = userContext;
    return context;
}

} // namespace

IQueueSync::IQueueSync(std::shared_ptr<ITransportSync> transport) : m_transport(std::move(transport))
{
    if (m_transport)
        m_transport->propagateInvalidationTo(this);
    m_worker = std::make_unique<QueueWorker>();
    m_worker->start(QThread::InheritPriority);
}

IQueueSync::~IQueueSync()
{
    shutdown();
}

void IQueueSync::shutdown()
{
    if (!m_worker)
        return;
    cancelAll();
    m_worker->stopWorker();
    m_worker.reset();
}

int IQueueSync::maxPacketSize() const
{
    return m_transport ? m_transport->maxPacketSize() : 0;
}

bool IQueueSync::repliesInOrder(const RequestContext& request) const { return request.replyMode == Strict; }

QByteArray IQueueSync::exchange(const RequestContext& request)
{
    // Runs on the worker thread.
    const bool inOrder = repliesInOrder(request);
    bool answered = false;
    int askedAgain = 0;
    std::optional<LateReplies::Expiry> doubtUntil;
    std::optional<QByteArray> passedOn;
    const auto matches = [this](const RequestContext& remembered, const QByteArray& input) {
        return inputAnswersRemembered(remembered, input);
    };
    // Input no request takes that the request answered last would have: its own reply, after it took another.
    const auto strayOfLastAnswered = [this](const QByteArray& input) {
        if (m_lastAnswered && inputAnswersRemembered(*m_lastAnswered, input)) {
            LOG_INFO << "A reply came for a request already answered: the answer it took may have been an older one's";
            doubtLastAnswer();
        }
    };
    const auto earlier = [&](const QByteArray& input, bool written) {
        LOG_VERBOSE << "Incoming buffer: " << input.toHex(' ');
        if (!validateInputPacket(std::nullopt, input))
            return ITransportSync::Earlier::No;
        if (m_lateReplies.empty()) {
            if (!written || !inputMatchesRequest(request, input))
                strayOfLastAnswered(input);
            return ITransportSync::Earlier::No;
        }
        // A request that is not answered in order keeps the first input it matches.
        if (!inOrder && inputMatchesRequest(request, input))
            return ITransportSync::Earlier::No;
        const LateReplies::Taken taken =
            m_lateReplies.take(input, inOrder && written ? &request : nullptr, matches, &doubtUntil);
        if (taken == LateReplies::Taken::No) {
            if (!written || !inputMatchesRequest(request, input))
                strayOfLastAnswered(input);
            return ITransportSync::Earlier::No;
        }
        LOG_INFO << "Late reply to an earlier request received, still waiting for the reply to the current one";
        if (taken == LateReplies::Taken::ByEarlier)
            return ITransportSync::Earlier::Taken;
        if (!maySendAgain(request)) {
            passedOn = input;
            return ITransportSync::Earlier::Taken;
        }
        LOG_INFO << "Sending the current request again: the late reply taken by an earlier one may have been its own";
        ++askedAgain;
        return ITransportSync::Earlier::TakenAskAgain;
    };
    const auto matcher = [&](const QByteArray&, const QByteArray& reply) {
        answered = validateInputPacket(std::nullopt, reply) && inputMatchesRequest(request, reply);
        return answered;
    };
    LOG_VERBOSE << "Sending buffer: " << request.data.toHex(' ');
    QByteArray reply = m_transport->writeReadSync(request.data, matcher, earlier);
    if (answered) {
        m_lateReplies.replied();
        m_lastAnswered = request;
    }
    if (reply.isEmpty() && !answered && passedOn) {
        // It may not be sent again, and what it gets is an acknowledgement: the
        // older request it went to most likely lost its own, and this one's it was.
        LOG_INFO << "No other reply came: the acknowledgement taken as an earlier request's answers the current one";
        return *passedOn;
    }
    // Unanswered (timed out, or ended by input that answers nothing), its reply
    // may still come; so may one for each copy sent again.
    if (inOrder && !answered)
        m_lateReplies.remember(request, 1 + askedAgain);
    else if (inOrder && askedAgain > 0)
        m_lateReplies.remember(request, askedAgain, doubtUntil);
    return reply;
}

QFuture<IQueue::Result> IQueueSync::writeImpl(QByteArray data, int replyMode, std::optional<int> /*timeoutMs*/,
                                              std::shared_ptr<UserContext> userContext)
{
    if (!m_transport) {
        LOG_ERROR << "Transport is invalid";
        return failedFuture(WriteError::TransportInvalidated);
    }
    const RequestContext context = requestContext(data, replyMode, userContext);
    validateOutputPacket(context);

    QueueWorker::ProcessRequest request;
    request.data = data;
    request.replyMode = replyMode;
    request.userContext = std::move(userContext);
    request.executeFunc = [this, context] { return exchange(context); };
    const QFuture<Result> future = request.promise.future();
    m_worker->addRequest(std::move(request));
    return future;
}

QFuture<IQueue::Result> IQueueSync::writeImpl(QVector<QByteArray> packets, int replyMode,
                                              std::optional<int> /*timeoutMs*/,
                                              std::shared_ptr<UserContext> userContext)
{
    if (!m_transport) {
        LOG_ERROR << "Transport is invalid";
        return failedFuture(WriteError::TransportInvalidated);
    }
    QueueWorker::ProcessRequest request;
    request.replyMode = replyMode;
    request.userContext = userContext;
    request.promise.setProgressRange(0, 100);
    request.promise.setProgressValue(0);
    // The work reports progress into the request's own promise (copies share it).
    request.executeFunc = [this, packets = std::move(packets), replyMode, userContext,
                           promise = request.promise]() mutable {
        QByteArray reply;
        const int count = packets.size();
        for (int k = 1; k <= count; ++k) {
            const RequestContext context = requestContext(packets.at(k - 1), replyMode, userContext);
            validateOutputPacket(context);
            reply = exchange(context);
            // Where no reply is expected, an empty one is no reason to stop.
            if (reply.isEmpty() && replyMode != NoReply && replyMode != FireAndForget)
                return reply;
            promise.setProgressValue(100 * k / count);
        }
        return reply;
    };
    const QFuture<Result> future = request.promise.future();
    m_worker->addRequest(std::move(request));
    return future;
}

void IQueueSync::cancelAll()
{
    LOG_DEBUG;
    if (m_worker) {
        m_worker->cancelAllRequests();
        LOG_INFO << "All requests canceled due to destruction";
    } else {
        LOG_INFO << "No worker to cancel requests";
    }
}
