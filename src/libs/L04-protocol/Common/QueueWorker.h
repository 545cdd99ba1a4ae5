#pragma once

// The worker thread of a synchronous queue: takes requests one at a time, in
// order, and runs each as one blocking call.
//
// Two locks, never held together and never held while a request runs: one for
// the waiting list (with the wait condition), one for the request in hand, so
// the owner's thread can always queue and cancel.

#include "L04-protocol/Common/IQueue.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>

class QueueWorker : public QThread
{
    Q_OBJECT

public:
    struct ProcessRequest
    {
        QByteArray data; // empty for a packet list
        int replyMode = IQueue::Strict;
        std::shared_ptr<IQueue::UserContext> userContext;
        UtilsQt::Promise<IQueue::Result> promise;
        // The work: writes and reads through the transport; returns the reply,
        // empty when there was none. May raise.
        std::function<QByteArray()> executeFunc;
    };

    QueueWorker();
    ~QueueWorker() override;

    // From the owner's thread.
    void addRequest(ProcessRequest request);
    void cancelAllRequests();
    // Cancels what waits and ends the thread. The request in hand is bounded by
    // the transport's own time-outs; the thread is never cut off inside the
    // HID library, so this waits for that call to return.
    void stopWorker();

protected:
    void run() override;

private:
    void processQueue();
    static void cancelRequest(ProcessRequest& request);

    QMutex m_mutex;
    QWaitCondition m_condition;
    std::deque<ProcessRequest> m_requests;
    std::atomic<bool> m_stopped{false};

    QMutex m_currentMutex;
    std::optional<ProcessRequest> m_current;
};
