#include "L04-protocol/Common/QueueWorker.h"

#include "kits/log/Log.h"

LOG_MODULE("QueueWorker");

using ProtocolUtilities::WriteError;

namespace {
// How long stopWorker waits before it says why the owner's thread is blocked.
constexpr unsigned long kSlowStopNoticeMs = 1000;
} // namespace

QueueWorker::QueueWorker()
{
    LOG_DEBUG;
}

QueueWorker::~QueueWorker()
{
    LOG_DEBUG;
    stopWorker();
}

void QueueWorker::addRequest(ProcessRequest request)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopped) {
        LOG_ERROR << "Attempting to add request to stopped worker";
        request.promise.finish(WriteError::TransportInvalidated);
        return;
    }
    m_requests.push_back(std::move(request));
    m_condition.wakeOne();
}

void QueueWorker::cancelRequest(ProcessRequest& request)
{
    // A finished promise ignores it; one the caller cancelled is finished now.
    request.promise.cancel();
}

void QueueWorker::cancelAllRequests()
{
    std::deque<ProcessRequest> waiting;
    {
        QMutexLocker lock(&m_mutex);
        waiting.swap(m_requests);
    }
    for (ProcessRequest& request : waiting)
        cancelRequest(request);
    {
        QMutexLocker lock(&m_currentMutex);
        if (m_current)
            cancelRequest(*m_current); // it runs on; its result is not reported
    }
    LOG_DEBUG << "All requests canceled";
}

void QueueWorker::stopWorker()
{
    m_stopped = true;
    std::deque<ProcessRequest> waiting;
    {
        QMutexLocker lock(&m_mutex);
        waiting.swap(m_requests);
        m_condition.wakeAll();
    }
    for (ProcessRequest& request : waiting)
        cancelRequest(request);

    if (!isRunning())
        return;
    if (!wait(kSlowStopNoticeMs)) {
        LOG_WARNING << "Worker thread is still in a device call, waiting for it to return";
        wait();
    }
}

void QueueWorker::run()
{
    LOG_DEBUG;
    while (!m_stopped)
        processQueue();
    LOG_DEBUG << "Worker thread finished";
}

void QueueWorker::processQueue()
{
    ProcessRequest request;
    {
        QMutexLocker lock(&m_mutex);
        while (m_requests.empty() && !m_stopped)
            m_condition.wait(&m_mutex);
        if (m_stopped)
            return;
        request = std::move(m_requests.front());
        m_requests.pop_front();
    }
    {
        QMutexLocker lock(&m_currentMutex);
        m_current = request;
    }

    if (request.promise.isCanceled()) {
        LOG_DEBUG << "Request was canceled, skipping execution";
    } else if (!request.executeFunc) {
        LOG_ERROR << "No executeFunc in ProcessRequest";
        request.promise.finish(WriteError::ErrorOnWrite);
    } else {
        try {
            const QByteArray reply = request.executeFunc();
            if (request.promise.isCanceled()) {
                LOG_DEBUG << "Request was canceled during execution";
            } else if (request.replyMode == IQueue::NoReply || request.replyMode == IQueue::FireAndForget) {
                request.promise.finish(QByteArray());
            } else if (!reply.isEmpty()) {
                request.promise.finish(reply);
            } else {
                request.promise.finish(WriteError::ConfirmationFail);
            }
        } catch (...) {
            LOG_ERROR << "Exception in processQueue";
            request.promise.finish(WriteError::ErrorOnWrite);
        }
    }

    QMutexLocker lock(&m_currentMutex);
    m_current.reset();
}
