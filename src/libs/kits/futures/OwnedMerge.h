#pragma once

// A merge of futures that belongs to a context object and ends with it.
//
//   QFuture<QVector<std::optional<bool>>> all = UtilsQt::mergeOwned(this, steps);
//
// Like mergeFutures, the merged future finishes once every member has finished,
// with each member's result in order. Unlike it:
// - it finishes cancelled as soon as one member finishes cancelled, without
//   waiting for the others;
// - the merge is an object owned by the context: destroying the context (or the
//   merge) cancels the merged future and every member still running, so the
//   producers behind them may stop early.
// A null context gives a cancelled future; members that all finished already
// give a finished merge at once.

#include "kits/futures/Continuations.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace UtilsQt {

namespace detail {

// Runs its farewell when destroyed, whoever destroys it.
class MergeOwner final : public QObject
{
public:
    MergeOwner(QObject* context, std::function<void()> farewell) : QObject(context), m_farewell(std::move(farewell)) {}
    ~MergeOwner() override
    {
        if (m_farewell)
            m_farewell();
    }

private:
    std::function<void()> m_farewell;
};

} // namespace detail

template <class T>
QFuture<QVector<std::optional<Outcome<T>>>> mergeOwned(QObject* context, const QVector<QFuture<T>>& futures)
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
        QVector<QFuture<T>> members;
        Results results;
        int pending = 0;
    };
    auto state = std::make_shared<State>();
    state->members = futures;
    state->results.resize(futures.size());
    state->pending = futures.size();
    const QFuture<Results> merged = state->promise.future();

    auto* owner = new detail::MergeOwner(context, [state] {
        state->promise.cancel();
        for (QFuture<T>& member : state->members) {
            if (!member.isFinished())
                member.cancel();
        }
    });
    for (int i = 0; i < futures.size(); ++i) {
        onFinished(futures[i], owner, [state, owner, i](const QFuture<T>& member) {
            state->results[i] = resultOf(member);
            if (!state->results[i])
                state->promise.cancel();
            if (--state->pending == 0) {
                state->promise.finish(state->results);
                owner->deleteLater();
            }
        });
    }
    return merged;
}

} // namespace UtilsQt
