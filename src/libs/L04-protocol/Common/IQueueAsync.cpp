#include "L04-protocol/Common/IQueueAsync.h"

#include "kits/log/Log.h"

LOG_MODULE("IQueueAsync");

using ProtocolUtilities::WriteError;

namespace {

// Numbers the requests of every asynchronous queue; main thread only.
int g_requestCounter = 0;

} // namespace

IQueueAsync::IQueueAsync(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : m_transport(std::move(transport)), m_defaultTimeoutMs(defaultTimeoutMs)
{
    LOG_DEBUG;
    m_timer.setSingleShot(true);
    // Connected once, not per request. The time-out still reaches onTimeout
    // queued, carrying the id of the request it timed: one already on its way
    // when its request completes is recognised there and ignored.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_current)
            QMetaObject::invokeMethod(
                this, [this, id = m_current->id] { onTimeout(id); }, Qt::QueuedConnection);
    });
    if (m_transport) {
        connect(m_transport.get(), &ITransport::newData, this, &IQueueAsync::onIncomingBuffer, Qt::DirectConnection);
        m_transport->propagateInvalidationTo(this);
    }
}

IQueueAsync::~IQueueAsync()
{
    cancelAll(CancelReason::Destruction);
}

int IQueueAsync::maxPacketSize() const
{
    return m_transport ? m_transport->maxPacketSize() : 0;
}

QFuture<IQueue::Result> IQueueAsync::writeImpl(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                                               std::shared_ptr<UserContext> userContext)
{
    return writeRetrying(std::move(data), replyMode, timeoutMs, std::move(userContext), Retry());
}

QFuture<IQueue::Result> IQueueAsync::writeRetrying(QByteArray data, int replyMode, std::optional<int> timeoutMs,
                                                   std::shared_ptr<UserContext> userContext, Retry retry)
{
    if (!m_transport) {
        LOG_ERROR << "Transport is invalid";
        return failedFuture(WriteError::TransportInvalidated);
    }

    AsyncProcessingContext request;
    request.id = g_requestCounter++;
    request.data = std::move(data);
    request.replyMode = replyMode;
    request.timeoutMs = timeoutMs.value_or(m_defaultTimeoutMs);
    request.userContext = std::move(userContext);
    request.retry = std::move(retry);
    validateOutputPacket(request);

    const QFuture<Result> future = request.promise.future();
    m_pending.push_back(std::move(request));
    if (!m_current)
        processNext();
    return future;
}

void IQueueAsync::processNext()
{
    while (!m_current && !m_pending.empty()) {
        AsyncProcessingContext next = std::move(m_pending.front());
        m_pending.pop_front();
        if (next.promise.isCanceled()) {
            next.promise.cancel(); // finishes what the caller only cancelled
            continue;
        }
        m_current = std::move(next);
        const int id = m_current->id;

        LOG_VERBOSE << "Sending buffer: " << m_current->data.toHex(' ');
        try {
            m_transport->write(m_current->data);
        } catch (...) {
            cancelAll(CancelReason::TransportInvalidated);
            return;
        }
        // Input delivered inside write may already have finished the request
        // and moved on; then there is nothing left to time.
        if (!m_current || m_current->id != id)
            return;

        if (m_current->replyMode == FireAndForget) {
            m_current->promise.finish(QByteArray());
            m_current.reset(); // previous stays: this request expects no reply
            continue;
        }
        m_timer.start(m_current->timeoutMs);
    }
}

void IQueueAsync::onIncomingBuffer(const QByteArray& input)
{
    LOG_VERBOSE << "Incoming buffer: " << input.toHex(' ');

    if (m_current && m_current->replyMode == NoReply) {
        if (isNotification(std::nullopt, input))
            onNotification(input);
        return;
    }
    if (m_current && m_current->replyMode == FirstInput) {
        m_lateReplies.replied();
        complete(input);
        return;
    }

    const std::optional<RequestContext> current =
        m_current ? std::optional<RequestContext>(*m_current) : std::nullopt;
    if (!validateInputPacket(current, input)) {
        onUnexpectedBuffer(current, input, false);
        return;
    }
    // A device answers in the order it was asked: a request remembered as
    // unanswered was asked before the one in flight, so a reply both would take
    // is its. That matters to a read, whose reply the caller reads, and to a
    // table write, which another write's answer must not confirm; a Lenient
    // request (matched loosely, unless its queue says otherwise) keeps the
    // first input it matches.
    // Asked quietly first: a late reply that a remembered request takes is no news.
    const bool mayAnswerCurrent = m_current && inputAnswersRemembered(*m_current, input);
    const bool inOrder = !m_current || repliesInOrder(*m_current);
    if (inOrder || !mayAnswerCurrent) {
        const auto matches = [this](const RequestContext& request, const QByteArray& reply) {
            return inputAnswersRemembered(request, reply);
        };
        const RequestContext* inFlight = m_current && inOrder ? &*m_current : nullptr;
        const LateReplies::Taken taken =
            m_lateReplies.take(input, inFlight, matches, m_current ? &m_current->doubtUntil : nullptr);
        if (taken != LateReplies::Taken::No) {
            LOG_INFO << "Late reply to an earlier request received, still waiting for the reply to the current one";
            if (taken == LateReplies::Taken::ByEarlierAskAgain) {
                if (maySendAgain(*m_current)) {
                    LOG_INFO << "Sending the current request again: the late reply taken by an earlier one may have been its own";
                    askAgain();
                } else {
                    passOn(input);
                }
            }
            return;
        }
    }
    if (m_current && mayBeTheAnswerBeforeAgain(input)) {
        // Which it was, the copy or its own answer, no input can tell; a
        // request that sending again changes nothing for takes the answer to
        // a second send, and the other reply, if one comes, stays owed.
        LOG_INFO << "The answer the request before took came again for an alike request with other data: "
                    "it may be a copy, and the current request is sent again";
        m_current->sentAgainForACopy = true;
        askAgain();
        return;
    }
    // The protocol's own check, which says why input does not answer the request in flight.
    if (m_current && inputMatchesRequest(*m_current, input)) {
        completeWithReply(input);
        return;
    }

    if (isNotification(current, input)) {
        onNotification(input);
        return;
    }
    // The request answered last gets its own reply after it took another: that was most likely an older one's.
    if (m_previous && inputAnswersRemembered(*m_previous, input)) {
        LOG_INFO << "A reply came for a request already answered: the answer it took may have been an older one's";
        doubtLastAnswer();
    }
    onUnexpectedBuffer(current, input, true);
    if (!m_current || m_current->replyMode != Strict)
        return;
    if (m_previous && inputMatchesRequest(*m_previous, input)) {
        LOG_INFO << "Late reply to the previous request received, still waiting for the reply to the current one";
        return;
    }
    fail(WriteError::ValidationFailed);
}

bool IQueueAsync::repliesInOrder(const RequestContext& request) const { return request.replyMode == Strict; }

bool IQueueAsync::mayBeTheAnswerBeforeAgain(const QByteArray& input)
{
    // A device that sends a reply twice hands the copy to the request asked
    // next. An alike request that writes the same data would leave the device
    // as it is either way, and a read of the same place reads what the one
    // before read (two reads that must agree count the doubt instead); but a
    // write of other data whose own send was lost would be confirmed by it.
    return m_current->replyMode == Strict && !m_current->sentAgainForACopy && m_previous && m_previousAnswer
        && input == *m_previousAnswer && m_current->data != m_previous->data && maySendAgain(*m_current)
        && inputAnswersRemembered(*m_current, input);
}

bool IQueueAsync::replyOnlyAcknowledges(const RequestContext&) const { return false; }

void IQueueAsync::passOn(const QByteArray& input)
{
    if (!replyOnlyAcknowledges(*m_current) || replyIsFailure(*m_current, input)) {
        m_current->passedOn = input; // its own reply may still come: it waits for it (onTimeout)
        return;
    }
    // Both the older request and this one are acknowledged alike, so waiting
    // out its time-out would only tell which of them the device answered, at
    // the price of a whole time-out (an older one refused, say, by a device
    // that was busy with something else). It takes the acknowledgement now,
    // and one more stays owed in the older one's place, for as long as that
    // one's would have: the reply of whichever of the two is still to come.
    LOG_INFO << "The acknowledgement taken by an earlier request answers the current one too";
    ++m_current->askedAgain;
    complete(input);
}

bool IQueueAsync::completeWithReply(const QByteArray& input)
{
    m_lateReplies.replied();
    if (!replyIsFailure(*m_current, input))
        complete(input);
    else if (m_current->replyMode == Strict)
        complete(WriteError::ConfirmationFail);
    else
        return false; // a Lenient request waits on past a failure reply
    return true;
}

void IQueueAsync::complete(const Result& result)
{
    stopTimer();
    // The copies sent again may each still be answered.
    if (m_current->askedAgain > 0)
        m_lateReplies.remember(*m_current, m_current->askedAgain, m_current->doubtUntil);
    m_current->promise.finish(result);
    m_previous = static_cast<const RequestContext&>(*m_current);
    if (const auto* answer = std::get_if<QByteArray>(&result))
        m_previousAnswer = *answer;
    else
        m_previousAnswer.reset();
    m_current.reset();
    processNext();
}

void IQueueAsync::onTimeout(int id)
{
    LOG_DEBUG;
    if (!m_current || m_current->id != id) {
        // Queued before its request completed.
        LOG_WARNING << "unexcepted timeout call";
        return;
    }
    if (m_current->replyMode == NoReply) {
        complete(QByteArray());
        return;
    }
    if (const std::optional<QByteArray> passedOn = m_current->passedOn) {
        // It may not be sent again, and what it gets is an acknowledgement: the
        // older request it went to most likely lost its own, and this one's it was.
        LOG_INFO << "No other reply came: the acknowledgement taken as an earlier request's answers the current one";
        if (completeWithReply(*passedOn))
            return;
    }
    // Its reply may still come, as may one for each copy sent again. A request
    // given another attempt is the same request: either send's reply answers
    // it, and the other one stays owed once it has its answer (complete).
    ++m_current->askedAgain;
    m_current->doubtUntil.reset();
    if (!attemptLeft()) {
        m_lateReplies.remember(*m_current, m_current->askedAgain);
        m_current->askedAgain = 0;
    }
    fail(WriteError::ConfirmationTimeout);
}

bool IQueueAsync::attemptLeft() const
{
    // A command that acts each time it arrives is not sent again blindly: the
    // device may have taken it, and only its answer went missing.
    return m_current->retry.attempts > 1 && !m_current->promise.isCanceled() && maySendAgain(*m_current);
}

void IQueueAsync::fail(WriteError error)
{
    if (!attemptLeft()) {
        complete(error);
        return;
    }
    stopTimer();
    AsyncProcessingContext again = std::move(*m_current);
    m_current.reset();
    m_previous = static_cast<const RequestContext&>(again);
    m_previousAnswer.reset();
    again.id = g_requestCounter++;
    again.passedOn.reset();
    --again.retry.attempts;
    if (again.retry.announce)
        again.retry.announce(error, again.retry.attempts);
    m_pending.push_front(std::move(again));
    processNext();
}

void IQueueAsync::askAgain()
{
    ++m_current->askedAgain;
    // A new id: a time-out of the first send already on its way is ignored.
    m_current->id = g_requestCounter++;
    const int id = m_current->id;
    stopTimer();
    try {
        m_transport->write(m_current->data);
    } catch (...) {
        cancelAll(CancelReason::TransportInvalidated);
        return;
    }
    // Input delivered inside write may already have finished it.
    if (m_current && m_current->id == id)
        m_timer.start(m_current->timeoutMs);
}

void IQueueAsync::cancelAll(CancelReason reason)
{
    LOG_DEBUG;
    // Taken out first: finishing a promise may run code that queues anew.
    std::deque<AsyncProcessingContext> requests = std::move(m_pending);
    m_pending.clear();
    if (m_current)
        requests.push_front(std::move(*m_current));
    m_current.reset();
    m_previous.reset();
    m_previousAnswer.reset();
    m_lateReplies.clear();
    stopTimer();

    for (AsyncProcessingContext& request : requests) {
        if (reason == CancelReason::TransportInvalidated && !request.promise.isCanceled())
            request.promise.finish(WriteError::TransportInvalidated);
        else
            request.promise.cancel();
    }
}

void IQueueAsync::stopTimer()
{
    m_timer.stop();
}
