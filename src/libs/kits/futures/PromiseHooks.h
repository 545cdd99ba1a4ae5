#pragma once

#include "kits/futures/PendingContinuation.h"

#include <QFutureInterfaceBase>

#include <memory>
#include <mutex>
#include <vector>

namespace UtilsQt::detail {

// The continuations waiting on the future of one promise. A promise registers
// its hooks under its future's shared state, so that a continuation given only
// the QFuture can find them and be handed over when the future finishes,
// without a QFutureWatcher.
class PromiseHooks
{
public:
    explicit PromiseHooks(const QFutureInterfaceBase& future);
    // Unregisters; the owner has already finished the future and fired the hooks.
    ~PromiseHooks();

    PromiseHooks(const PromiseHooks&) = delete;
    PromiseHooks& operator=(const PromiseHooks&) = delete;

    // Guards the future's completion and the hooks.
    std::mutex mutex;

    // Under mutex, right after the future finished: the continuations to schedule.
    std::vector<std::shared_ptr<PendingContinuation>> takeLocked()
    {
        m_fired = true;
        return std::move(m_waiting);
    }

    static void scheduleAll(std::vector<std::shared_ptr<PendingContinuation>> fired)
    {
        for (auto& continuation : fired)
            PendingContinuation::schedule(std::move(continuation));
    }

    enum class Attach {
        Waiting,  // handed over: it runs when the future finishes
        Finished, // the future has finished meanwhile: schedule it now
        Unknown,  // no promise of ours feeds this future
    };
    static Attach attach(const QFutureInterfaceBase& future, const std::shared_ptr<PendingContinuation>& continuation);

    // The registry's size: lets tests prove that dropped promises leave nothing behind.
    static int registeredCount();

private:
    const void* m_key;
    std::vector<std::shared_ptr<PendingContinuation>> m_waiting;
    bool m_fired = false;
};

} // namespace UtilsQt::detail
