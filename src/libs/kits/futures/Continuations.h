#pragma once

// Continuations bound to a context object.
//
//   UtilsQt::onFinished(future, contextObject, [](const QFuture<int>& f) { ... });
//   QFuture<QString> text = UtilsQt::convert(future, contextObject, [](const int& v) { return QString::number(v); });
//
// The continuation runs on the context object's thread once the future has
// finished, whether normally or cancelled. It never runs when the context
// object is null or is destroyed first; the future returned by convert then
// finishes cancelled, at the moment the context dies. A continuation may delete
// its own context object.
//
// Call these on the context object's thread. From another thread they still
// work, but the continuation always runs later, through the context's event loop.
//
// On the main thread, a future fed by a UtilsQt::Promise hands its continuations
// to one run queue when it finishes: a chain of continuations runs within one
// turn of the event loop, never inside the call that finished the future.

#include "kits/futures/FutureContinuation.h"
#include "kits/futures/Promise.h"
#include "kits/futures/ReadyFutures.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <optional>
#include <type_traits>
#include <utility>

namespace UtilsQt {

namespace detail {

// QFuture<void> keeps its shared state private: a void future that is still
// running is watched.
template <class T>
PromiseHooks::Attach attachToPromise(const QFuture<T>& future, const std::shared_ptr<PendingContinuation>& pending)
{
    if constexpr (std::is_void_v<T>)
        return PromiseHooks::Attach::Unknown;
    else
        return PromiseHooks::attach(future.d, pending);
}

} // namespace detail

enum class RunMode {
    Now,    // an already finished future runs the continuation inside the call
    Queued, // the continuation always runs later, from the context's event loop
};

template <class T, class F>
void onFinished(const QFuture<T>& future, QObject* context, F&& handler, RunMode mode = RunMode::Now)
{
    using Handler = std::decay_t<F>;
    if (!context)
        return;

    if (QThread::currentThread() != context->thread()) {
        // Bind on the context's own thread. If the context dies before the
        // posted call runs, Qt discards the call and the handler with it.
        QMetaObject::invokeMethod(
            context,
            [future, context, handler = Handler(std::forward<F>(handler))]() mutable {
                onFinished(future, context, std::move(handler), RunMode::Now);
            },
            Qt::QueuedConnection);
        return;
    }

    if (mode == RunMode::Now && future.isFinished()) {
        Handler local(std::forward<F>(handler));
        detail::invokeContinuation(local, future);
        return;
    }

    if (detail::PendingContinuation::servesContext(context)) {
        auto pending =
            std::make_shared<detail::PendingFuture<T, Handler>>(context, future, Handler(std::forward<F>(handler)));
        if (future.isFinished()) {
            detail::PendingContinuation::schedule(std::move(pending));
            return;
        }
        switch (detail::attachToPromise(future, pending)) {
        case detail::PromiseHooks::Attach::Waiting:
            return;
        case detail::PromiseHooks::Attach::Finished:
            detail::PendingContinuation::schedule(std::move(pending));
            return;
        case detail::PromiseHooks::Attach::Unknown:
            break;
        }
        auto* continuation = new detail::FutureContinuation<T, Handler>(context, pending->takeBack());
        continuation->watch(future);
        return;
    }

    auto* continuation = new detail::FutureContinuation<T, Handler>(context, Handler(std::forward<F>(handler)));
    continuation->watch(future);
}

namespace detail {

template <class T, class F>
struct CallResult
{
    using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct CallResult<void, F>
{
    using type = std::invoke_result_t<F&>;
};

// What a conversion's result future carries for each kind of return value.
template <class Ret>
struct ConvertedValue
{
    using type = Ret;
    static constexpr bool isOptional = false;
    static constexpr bool isFuture = false;
};
template <class X>
struct ConvertedValue<std::optional<X>>
{
    using type = X;
    static constexpr bool isOptional = true;
    static constexpr bool isFuture = false;
};
template <class X>
struct ConvertedValue<QFuture<X>>
{
    using type = X;
    static constexpr bool isOptional = false;
    static constexpr bool isFuture = true;
};

template <class T, class Fn>
decltype(auto) callWithResult(Fn& fn, const QFuture<T>& source)
{
    if constexpr (std::is_void_v<T>)
        return fn();
    else
        return fn(source.result());
}

template <class R>
void settleFrom(Promise<R>& promise, const QFuture<R>& source)
{
    if (!hasOutcome(source))
        promise.cancel();
    else if constexpr (std::is_void_v<R>)
        promise.finish();
    else
        promise.finish(source.result());
}

} // namespace detail

// fn takes the source's result as const T& (nothing for QFuture<void>) and returns:
// - R: the result future gets it; void gives a QFuture<void>;
// - std::optional<R>: std::nullopt finishes the result cancelled;
// - QFuture<R>: the result takes that future's outcome when it finishes.
// A cancelled source gives a cancelled result without calling fn.
template <class T, class F>
auto convert(const QFuture<T>& source, QObject* context, F&& fn, RunMode mode = RunMode::Now)
{
    using Fn = std::decay_t<F>;
    using Ret = std::decay_t<typename detail::CallResult<T, Fn>::type>;
    using Kind = detail::ConvertedValue<Ret>;
    using R = typename Kind::type;

    if (!context)
        return createCanceledFuture<R>();

    Promise<R> promise;
    QFuture<R> result = promise.future();
    onFinished(
        source, context,
        [promise, function = Fn(std::forward<F>(fn)), guard = QPointer<QObject>(context)](
            const QFuture<T>& finished) mutable {
            if (!hasOutcome(finished)) {
                promise.cancel();
                return;
            }
            if constexpr (std::is_void_v<Ret>) {
                detail::callWithResult(function, finished);
                promise.finish();
            } else {
                Ret value = detail::callWithResult(function, finished);
                if constexpr (Kind::isOptional) {
                    if (value)
                        promise.finish(*value);
                    else
                        promise.cancel();
                } else if constexpr (Kind::isFuture) {
                    // fn may have deleted the context: then nothing waits for the inner future.
                    if (!guard) {
                        promise.cancel();
                        return;
                    }
                    onFinished(value, guard.data(),
                               [promise](const QFuture<R>& inner) mutable { detail::settleFrom(promise, inner); });
                } else {
                    promise.finish(value);
                }
            }
        },
        mode);
    return result;
}

} // namespace UtilsQt
