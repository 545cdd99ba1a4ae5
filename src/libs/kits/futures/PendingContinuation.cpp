#include "kits/futures/PendingContinuation.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace UtilsQt::detail {

namespace {
std::atomic<int> g_liveContinuations{0};
} // namespace

// The continuations waiting on one context object, dropped when it dies. One per
// context, found through a map of the main thread; the connection to the
// context's destroyed signal is made once per context, not once per continuation.
class ContextAnchor
{
public:
    static ContextAnchor& of(QObject* context)
    {
        auto& anchors = map();
        auto found = anchors.find(context);
        if (found != anchors.end()) {
            ContextAnchor* known = found->second;
            if (known->m_context == context)
                return *known;
            // The context died without the signal reaching us (someone
            // disconnected all its signals) and a new object took its address.
            anchors.erase(found);
            known->dropAll();
            delete known;
        }
        auto* anchor = new ContextAnchor(context);
        anchors.emplace(context, anchor);
        // Direct and without a receiver: runs inside the context's destruction,
        // before anything else could run the work.
        QObject::connect(context, &QObject::destroyed, [context, anchor] {
            auto& all = map();
            const auto entry = all.find(context);
            if (entry != all.end() && entry->second == anchor)
                all.erase(entry);
            anchor->dropAll();
            delete anchor;
        });
        return *anchor;
    }

    bool contextAlive() const { return !m_context.isNull(); }

    void add(PendingContinuation* continuation)
    {
        continuation->m_anchor = this;
        continuation->m_next = m_head;
        if (m_head)
            m_head->m_previous = continuation;
        m_head = continuation;
    }

    void remove(PendingContinuation* continuation)
    {
        if (continuation->m_previous)
            continuation->m_previous->m_next = continuation->m_next;
        else
            m_head = continuation->m_next;
        if (continuation->m_next)
            continuation->m_next->m_previous = continuation->m_previous;
        continuation->m_previous = continuation->m_next = nullptr;
        continuation->m_anchor = nullptr;
    }

private:
    explicit ContextAnchor(QObject* context) : m_context(context) {}

    static std::unordered_map<const QObject*, ContextAnchor*>& map()
    {
        static auto* anchors = new std::unordered_map<const QObject*, ContextAnchor*>;
        return *anchors;
    }

    // Dropping work may cancel promises, which only queues further runs: the
    // list is taken one head at a time, never walked while it changes.
    void dropAll()
    {
        while (m_head)
            m_head->abandon();
    }

    QPointer<QObject> m_context;
    PendingContinuation* m_head = nullptr;
};

// The main thread's queue of continuations whose futures finished. One posted
// event drains it, and the runs that a run queues on the way are taken by the
// same drain, so a chain costs one wake-up of the event loop.
class RunQueue
{
public:
    // Never destroyed: promises held by static objects may finish after it would have.
    static RunQueue& instance()
    {
        static auto* queue = new RunQueue;
        return *queue;
    }

    // Main thread.
    bool ensureReceiver()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_receiver)
            return true;
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return false;
        m_receiver = new Receiver(application);
        // A continuation that waits in a nested event loop (a modal dialog, a
        // blocking wait) holds up the drain that runs it: the nested loop must
        // get the runs queued meanwhile before it sleeps.
        if (auto* dispatcher = QAbstractEventDispatcher::instance(application->thread()))
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_receiver,
                             [this] { onAboutToBlock(); });
        return true;
    }

    void push(std::shared_ptr<PendingContinuation> continuation)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_receiver) {
            // The application is gone: nothing will run it. Its work is released
            // here on the main thread; from elsewhere it waits for the process's end.
            const QCoreApplication* application = QCoreApplication::instance();
            if (!application || QThread::currentThread() == application->thread()) {
                lock.unlock();
                continuation->abandon();
                return;
            }
            m_items.push_back(std::move(continuation));
            return;
        }
        m_items.push_back(std::move(continuation));
        // While a drain runs, a push from the drain's own thread is picked up by
        // it; one from another thread may come while a run waits in a nested
        // event loop that is already asleep, so it wakes that loop.
        if (!m_posted || (m_drainDepth.load() > 0 && QThread::currentThread() != m_receiver->thread()))
            postLocked();
    }

private:
    class Receiver : public QObject
    {
    public:
        explicit Receiver(QObject* parent) : QObject(parent) {}
        ~Receiver() override { RunQueue::instance().receiverGone(); }

        bool event(QEvent* event) override
        {
            if (event->type() != eventType())
                return QObject::event(event);
            RunQueue::instance().drain();
            return true;
        }
    };

    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void postLocked()
    {
        m_posted = true;
        QCoreApplication::postEvent(m_receiver, new QEvent(eventType()));
    }

    void drain()
    {
        ++m_drainDepth;
        // Bounded, so that a chain that never ends still lets other events in.
        constexpr int kRoundsPerEvent = 64;
        for (int round = 0; round < kRoundsPerEvent; ++round) {
            std::vector<std::shared_ptr<PendingContinuation>> batch;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_items.empty()) {
                    m_posted = false;
                    --m_drainDepth;
                    return;
                }
                batch.swap(m_items);
            }
            for (auto& continuation : batch)
                continuation->run();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted = false;
        if (!m_items.empty() && m_receiver)
            postLocked();
        --m_drainDepth;
    }

    void onAboutToBlock()
    {
        if (m_drainDepth == 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_items.empty())
            postLocked();
    }

    void receiverGone()
    {
        std::vector<std::shared_ptr<PendingContinuation>> left;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_receiver = nullptr;
            m_posted = false;
            left.swap(m_items);
        }
        for (auto& continuation : left)
            continuation->abandon();
    }

    std::mutex m_mutex;
    std::vector<std::shared_ptr<PendingContinuation>> m_items;
    QObject* m_receiver = nullptr;
    bool m_posted = false;
    std::atomic<int> m_drainDepth{0}; // changed on the main thread only
};

PendingContinuation::PendingContinuation(QObject* context)
{
    ++g_liveContinuations;
    ContextAnchor::of(context).add(this);
}

PendingContinuation::~PendingContinuation()
{
    unlink();
    --g_liveContinuations;
}

bool PendingContinuation::servesContext(const QObject* context)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || context->thread() != application->thread()
        || QThread::currentThread() != application->thread())
        return false;
    return RunQueue::instance().ensureReceiver();
}

void PendingContinuation::schedule(std::shared_ptr<PendingContinuation> continuation)
{
    RunQueue::instance().push(std::move(continuation));
}

int PendingContinuation::liveCount()
{
    return g_liveContinuations.load();
}

void PendingContinuation::withdraw()
{
    m_done = true;
    unlink();
}

void PendingContinuation::run()
{
    if (m_done)
        return;
    if (!m_anchor || !m_anchor->contextAlive()) {
        abandon();
        return;
    }
    m_done = true;
    unlink();
    // The work may delete the context or spin an event loop; this object stays
    // alive meanwhile, held by the drain's batch.
    invoke();
}

void PendingContinuation::abandon()
{
    if (m_done)
        return;
    m_done = true;
    unlink();
    dropWork();
}

void PendingContinuation::unlink()
{
    if (m_anchor)
        m_anchor->remove(this);
}

} // namespace UtilsQt::detail
