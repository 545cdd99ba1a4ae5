#pragma once

// A bool operation tried again after a delay.
//
//   QFuture<bool> done = UtilsQt::retry(contextObject, [this] { return writeColors(); }, 3, 1000ms);
//   ... OperationResult::fromRetryingResult(context, UtilsQt::resultOf(done));
//
// The first attempt starts inside the call. An attempt that yields false is
// followed, `delay` after it finished, by the next one, up to maxAttempts in
// all; the first true gives true, and the last false gives false. maxAttempts
// below 1 gives false without any attempt.
//
// The result finishes cancelled, and no further attempt starts, when:
// - an attempt finishes cancelled;
// - the context object is destroyed (a null context gives a cancelled future and
//   no attempt); the attempt in flight is cancelled too;
// - the consumer calls cancel() on the result; the attempt in flight is cancelled too.
// The waits are timers bound to the context object. Call it on the context's
// thread; from another thread the series starts there later, and a consumer's
// cancel() then no longer reaches it.

#include <QFuture>
#include <QObject>

#include <chrono>
#include <functional>

namespace UtilsQt {

QFuture<bool> retry(QObject* context, std::function<QFuture<bool>()> attempt, int maxAttempts,
                    std::chrono::milliseconds delay);

} // namespace UtilsQt
