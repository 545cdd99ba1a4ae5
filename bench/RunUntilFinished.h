#pragma once

// Runs the event loop until the future finishes or the time-out passes; true
// when it finished. The tests' polling wait sleeps between its looks, which
// would stretch every packet of a benchmark by up to a look's pause.

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

#include <chrono>

template <class T, class Rep, class Period>
bool runUntilFinished(const QFuture<T>& future, std::chrono::duration<Rep, Period> timeout)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(timeout), &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    return future.isFinished();
}
