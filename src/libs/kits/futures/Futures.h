#pragma once

// The futures kit: what Qt 5.15's QFuture lacks.
//
// - ReadyFutures.h: createReadyFuture, createCanceledFuture, resultOf, hasOutcome, Outcome<T>.
// - Promise.h: Promise<T>, the producing side; dropping the last copy cancels.
// - Continuations.h: RunMode, onFinished and convert, bound to a context object.
// - MergeFutures.h: mergeFutures (a list) and mergeFuturesAll (mixed types).
// - OwnedMerge.h: mergeOwned, a merge that ends with its context and with its first cancelled member.
// - Retry.h: retry, a bool operation tried again after a delay.
//
// Everything that waits is bound to a context object and runs on its thread;
// when the context dies, the waiting work is dropped and the futures it would
// have fed finish cancelled.

#include "kits/futures/Continuations.h"
#include "kits/futures/MergeFutures.h"
#include "kits/futures/OwnedMerge.h"
#include "kits/futures/Promise.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/futures/Retry.h"
