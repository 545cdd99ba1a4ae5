#pragma once

// Futures that are finished from the start, and reading a future's outcome
// without ever blocking or touching a result that is not there.

#include <QFuture>
#include <QFutureInterface>

#include <optional>
#include <type_traits>
#include <variant>

namespace UtilsQt {

// What a finished future carries: its value, or std::monostate for QFuture<void>,
// so that void futures fit into optionals, vectors and tuples like any other.
template <class T>
using Outcome = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
QFuture<T> createReadyFuture(T value)
{
    QFutureInterface<T> promise;
    promise.reportStarted();
    promise.reportFinished(&value);
    return promise.future();
}

inline QFuture<void> createReadyFuture()
{
    QFutureInterface<void> promise;
    promise.reportStarted();
    promise.reportFinished();
    return promise.future();
}

// Finished and cancelled.
template <class T>
QFuture<T> createCanceledFuture()
{
    QFutureInterface<T> promise;
    promise.reportStarted();
    promise.reportCanceled();
    promise.reportFinished();
    return promise.future();
}

// True when the future finished normally: not cancelled and, unless void, with a
// result. A future that was cancelled after it got its result counts as cancelled.
template <class T>
bool hasOutcome(const QFuture<T>& future)
{
    if (!future.isFinished() || future.isCanceled())
        return false;
    if constexpr (std::is_void_v<T>)
        return true;
    else
        return future.resultCount() > 0;
}

// The result of a finished future; empty when it was cancelled, is still running
// or finished without a result. For QFuture<void> the outcome is std::monostate.
template <class T>
std::optional<Outcome<T>> resultOf(const QFuture<T>& future)
{
    if (!hasOutcome(future))
        return std::nullopt;
    if constexpr (std::is_void_v<T>)
        return std::monostate{};
    else
        return future.result();
}

} // namespace UtilsQt
