#pragma once

#include <QObject>

#include <memory>

namespace UtilsQt::detail {

class ContextAnchor;

// A continuation on the main thread that waits for a future fed by one of our
// promises. The promise hands it over when the future finishes (from whatever
// thread finished it), and it runs from one run queue of the main thread. A
// chain of continuations (a reply converted, retried, merged) thereby costs a
// single turn of the event loop, where a watcher per link cost several posted
// events, a QObject and a deferred delete each.
//
// Until it runs, the continuation is listed on its context object: when the
// context dies its work is dropped at once, so whatever it captured (promises
// included) is released and the futures fed by it finish cancelled.
//
// Main thread only, apart from schedule().
class PendingContinuation
{
public:
    PendingContinuation(const PendingContinuation&) = delete;
    PendingContinuation& operator=(const PendingContinuation&) = delete;
    virtual ~PendingContinuation();

    // The run queue serves continuations bound to main-thread objects, called on
    // the main thread while the application object exists.
    static bool servesContext(const QObject* context);

    // Queues the run on the main thread; called by the promise once its future
    // finished, from any thread.
    static void schedule(std::shared_ptr<PendingContinuation> continuation);

    // Continuations alive in the process: lets tests prove that nothing is left behind.
    static int liveCount();

protected:
    explicit PendingContinuation(QObject* context);

    // Ends the waiting without running: unlists the continuation from its
    // context. The caller takes the work back.
    void withdraw();

private:
    friend class ContextAnchor;
    friend class RunQueue;

    // The source finished and the context still lives.
    virtual void invoke() = 0;
    // The context died, or the run queue went with the application: release the work.
    virtual void dropWork() = 0;

    void run();
    void abandon();
    void unlink();

    ContextAnchor* m_anchor = nullptr;
    PendingContinuation* m_previous = nullptr;
    PendingContinuation* m_next = nullptr;
    bool m_done = false;
};

} // namespace UtilsQt::detail
