#pragma once

// Runs the event loop until a future finishes, for tests of code whose results
// arrive through continuations.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

#include <optional>

namespace TestSupport {

template <class T>
bool waitForFinished(const QFuture<T>& future, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!future.isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    // Let continuations that wait on this future run as well.
    QCoreApplication::processEvents();
    return future.isFinished();
}

// The result of a future once it finished; empty when it was cancelled or did not finish in time.
template <class T>
std::optional<T> outcomeOf(const QFuture<T>& future, int timeoutMs = 5000)
{
    if (!waitForFinished(future, timeoutMs) || future.isCanceled() || future.resultCount() == 0)
        return std::nullopt;
    return future.result();
}

// Runs the event loop until condition holds. Unlike QTest::qWaitFor, which
// sleeps 10 ms between turns, it does not pace a chain of queued calls.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(100);
    }
    return condition();
}

// Runs the event loop for a while, for checking that something does not happen.
inline void spinFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

} // namespace TestSupport
