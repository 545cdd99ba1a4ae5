#pragma once

// Runs the event loop until the future finishes or the time-out passes; true
// when it finished. The tests' polling wait sleeps between its looks, which
// would stretch every packet of a benchmark by up to a look's pause.

#include <QCoreApplication>
#include <QElapsedTimer>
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

// Runs the event loop until condition() holds or the time-out passes; true when
// it holds. The loop sleeps only while no event is due, so a chain of replies
// from other threads goes on at their pace, not at the pace of looks.
template <class Condition, class Rep, class Period>
bool runUntil(Condition condition, std::chrono::duration<Rep, Period> timeout)
{
    const qint64 limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
    QTimer guard; // wakes the wait at the time-out
    guard.setSingleShot(true);
    guard.start(int(limitMs));
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(limitMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
