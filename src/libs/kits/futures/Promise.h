#pragma once

// The producing side of a QFuture.
//
//   UtilsQt::Promise<int> promise;
//   QFuture<int> f = promise.future();
//   ... later, from any thread: promise.finish(42);   or promise.cancel();
//
// Copies share one future. When the last copy goes away before the future
// finished, the future finishes cancelled, so a dropped producer never leaves a
// consumer waiting forever.

#include "kits/futures/PromiseHooks.h"

#include <QFuture>
#include <QFutureInterface>

#include <memory>
#include <mutex>

namespace UtilsQt {

namespace detail {

template <class T>
class PromiseBase
{
public:
    QFuture<T> future() const { return m_state->futureInterface.future(); }

    // Finishes the future cancelled; nothing happens when it already finished.
    void cancel()
    {
        PromiseHooks::scheduleAll(m_state->cancel());
    }

    bool isFinished() const { return m_state->futureInterface.isFinished(); }
    // Also true when a consumer called QFuture::cancel(): a producer may stop early.
    bool isCanceled() const { return m_state->futureInterface.isCanceled(); }

    void setProgressRange(int minimum, int maximum) { m_state->futureInterface.setProgressRange(minimum, maximum); }
    void setProgressValue(int value) { m_state->futureInterface.setProgressValue(value); }

protected:
    PromiseBase() : m_state(std::make_shared<State>()) {}

    // Runs report (which stores the result) and finishes the future, once. The
    // mutex keeps two threads from both finishing, which would store two results.
    // The continuations waiting on the future are scheduled once the lock is
    // released, never run inside this call.
    template <class Report>
    void settle(Report&& report)
    {
        std::vector<std::shared_ptr<PendingContinuation>> fired;
        {
            std::lock_guard<std::mutex> lock(m_state->hooks.mutex);
            if (m_state->futureInterface.isFinished())
                return;
            report(m_state->futureInterface);
            m_state->futureInterface.reportFinished();
            fired = m_state->hooks.takeLocked();
        }
        PromiseHooks::scheduleAll(std::move(fired));
    }

private:
    struct State
    {
        QFutureInterface<T> futureInterface;
        PromiseHooks hooks{futureInterface};

        State() { futureInterface.reportStarted(); }
        ~State() { PromiseHooks::scheduleAll(cancel()); } // the last holder is gone: nobody else can finish it

        std::vector<std::shared_ptr<PendingContinuation>> cancel()
        {
            std::lock_guard<std::mutex> lock(hooks.mutex);
            if (futureInterface.isFinished())
                return {};
            futureInterface.reportCanceled();
            futureInterface.reportFinished();
            return hooks.takeLocked();
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace detail

template <class T>
class Promise : public detail::PromiseBase<T>
{
public:
    Promise() = default;

    // Stores the value and finishes the future. Ignored when the future already
    // finished; a future cancelled by its consumer finishes cancelled, without it.
    void finish(const T& value)
    {
        this->settle([&value](QFutureInterface<T>& futureInterface) { futureInterface.reportResult(value); });
    }
};

template <>
class Promise<void> : public detail::PromiseBase<void>
{
public:
    Promise() = default;

    void finish()
    {
        settle([](QFutureInterface<void>&) {});
    }
};

} // namespace UtilsQt
