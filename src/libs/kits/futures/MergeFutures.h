#pragma once

// Waiting for several futures at once, on a context object.
//
//   QFuture<QVector<std::optional<QByteArray>>> all = UtilsQt::mergeFutures(contextObject, pieces);
//   auto both = UtilsQt::mergeFuturesAll(contextObject, intFuture, voidFuture);
//   // QFuture<std::tuple<std::optional<int>, std::optional<std::monostate>>>
//
// The merged future finishes once every member has finished; each member gives
// its result, or std::nullopt when it was cancelled. A void member gives
// std::monostate (see Outcome). With the default RunMode::Now, members that all
// finished already give a finished merge at once.
//
// The members are awaited on the context object: a null context gives a
// cancelled future, and a context destroyed first cancels the merge. Cancelling
// the merge does not cancel its members.

#include "kits/futures/Continuations.h"

#include <QList>
#include <QVector>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace UtilsQt {

template <class T>
QFuture<QVector<std::optional<Outcome<T>>>> mergeFutures(QObject* context, const QVector<QFuture<T>>& futures,
                                                         RunMode mode = RunMode::Now)
{
    using Results = QVector<std::optional<Outcome<T>>>;
    if (!context)
        return createCanceledFuture<Results>();
    if (futures.isEmpty())
        return createReadyFuture(Results{});

    // Touched only on the context's thread, where every continuation runs.
    struct State
    {
        Promise<Results> promise;
        Results results;
        int pending = 0;
    };
    auto state = std::make_shared<State>();
    state->results.resize(futures.size());
    state->pending = futures.size();
    QFuture<Results> merged = state->promise.future();

    for (int i = 0; i < futures.size(); ++i) {
        onFinished(
            futures[i], context,
            [state, i](const QFuture<T>& member) {
                state->results[i] = resultOf(member);
                if (--state->pending == 0)
                    state->promise.finish(state->results);
            },
            mode);
    }
    return merged;
}

template <class T>
QFuture<QVector<std::optional<Outcome<T>>>> mergeFutures(QObject* context, const QList<QFuture<T>>& futures,
                                                         RunMode mode = RunMode::Now)
{
    return mergeFutures(context, futures.toVector(), mode);
}

namespace detail {

template <class State, class... Ts, std::size_t... Index>
void awaitEach(QObject* context, const std::shared_ptr<State>& state, std::index_sequence<Index...>,
               const QFuture<Ts>&... futures)
{
    (onFinished(futures, context,
                [state](const QFuture<Ts>& member) {
                    std::get<Index>(state->results) = resultOf(member);
                    if (--state->pending == 0)
                        state->promise.finish(state->results);
                }),
     ...);
}

} // namespace detail

template <class... Ts>
QFuture<std::tuple<std::optional<Outcome<Ts>>...>> mergeFuturesAll(QObject* context, const QFuture<Ts>&... futures)
{
    using Results = std::tuple<std::optional<Outcome<Ts>>...>;
    if (!context)
        return createCanceledFuture<Results>();
    if constexpr (sizeof...(Ts) == 0) {
        return createReadyFuture(Results{});
    } else {
        struct State
        {
            Promise<Results> promise;
            Results results;
            int pending = sizeof...(Ts);
        };
        auto state = std::make_shared<State>();
        QFuture<Results> merged = state->promise.future();
        detail::awaitEach(context, state, std::index_sequence_for<Ts...>{}, futures...);
        return merged;
    }
}

} // namespace UtilsQt
