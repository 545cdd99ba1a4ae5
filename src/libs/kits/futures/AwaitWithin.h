#pragma once

// Waits for a future by running a local event loop, at most `timeout`: for the
// last writes at quit, when the main loop has ended and nothing else would let
// them finish. True when the future finished in time.
//
//   if (!UtilsQt::awaitWithin(write, 500ms))
//       LOG_WARNING << "The device did not confirm within 500 ms";

#include "kits/futures/Continuations.h"

#include <QEventLoop>
#include <QFuture>
#include <QTimer>

#include <chrono>

namespace UtilsQt {

template <class T>
bool awaitWithin(const QFuture<T>& future, std::chrono::milliseconds timeout)
{
    if (future.isFinished())
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    onFinished(future, &loop, [&loop](const QFuture<T>&) { loop.quit(); });
    loop.exec();
    return future.isFinished();
}

} // namespace UtilsQt
