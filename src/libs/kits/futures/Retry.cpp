#include "kits/futures/Retry.h"

#include "kits/futures/Continuations.h"

#include <QFutureWatcher>
#include <QThread>
#include <QTimer>

#include <optional>

namespace UtilsQt {

namespace {

// One series of attempts. It lives beside the context (no parent, same thread)
// and deletes itself from the event loop, so an attempt that destroys the
// context never deletes the series while one of its functions is running.
class RetryOperation final : public QObject
{
public:
    RetryOperation(QObject* context, std::function<QFuture<bool>()> attempt, int maxAttempts,
                   std::chrono::milliseconds delay)
        : m_attempt(std::move(attempt))
        , m_attemptsLeft(maxAttempts)
    {
        m_delay.setSingleShot(true);
        m_delay.setInterval(delay);
        connect(&m_delay, &QTimer::timeout, this, &RetryOperation::startAttempt);
        connect(context, &QObject::destroyed, this, &RetryOperation::abort);
        // A consumer's QFuture::cancel() only marks the future; this is how we hear of it.
        connect(&m_resultWatcher, &QFutureWatcherBase::canceled, this, &RetryOperation::abort);
        m_resultWatcher.setFuture(m_promise.future());
    }

    QFuture<bool> result() const { return m_promise.future(); }

    void startAttempt()
    {
        if (m_done)
            return;
        if (m_promise.isCanceled()) { // cancelled by the consumer while waiting
            abort();
            return;
        }
        --m_attemptsLeft;
        QFuture<bool> attempt = m_attempt();
        if (m_done || m_promise.isCanceled()) { // the attempt itself ended the series
            attempt.cancel();
            end(std::nullopt);
            return;
        }
        m_inFlight = attempt;
        onFinished(attempt, this, [this](const QFuture<bool>& finished) { onAttemptFinished(finished); });
    }

private:
    void onAttemptFinished(const QFuture<bool>& attempt)
    {
        m_inFlight = QFuture<bool>();
        if (m_done)
            return;
        const std::optional<bool> outcome = resultOf(attempt);
        if (!outcome || *outcome || m_attemptsLeft <= 0)
            end(outcome);
        else
            m_delay.start();
    }

    void abort()
    {
        if (m_done)
            return;
        m_inFlight.cancel();
        end(std::nullopt);
    }

    void end(std::optional<bool> outcome)
    {
        if (m_done)
            return;
        m_done = true;
        m_delay.stop();
        if (outcome)
            m_promise.finish(*outcome);
        else
            m_promise.cancel();
        deleteLater();
    }

    std::function<QFuture<bool>()> m_attempt;
    int m_attemptsLeft;
    bool m_done = false;
    Promise<bool> m_promise;
    QFuture<bool> m_inFlight;
    QTimer m_delay;
    QFutureWatcher<bool> m_resultWatcher;
};

} // namespace

QFuture<bool> retry(QObject* context, std::function<QFuture<bool>()> attempt, int maxAttempts,
                    std::chrono::milliseconds delay)
{
    if (!context || !attempt)
        return createCanceledFuture<bool>();
    if (maxAttempts < 1)
        return createReadyFuture(false);

    if (QThread::currentThread() != context->thread()) {
        // The series and its timers must live on the context's thread: start it
        // there and pass its outcome on.
        return convert(createReadyFuture(), context, [context, attempt, maxAttempts, delay] {
            return retry(context, attempt, maxAttempts, delay);
        });
    }

    auto* operation = new RetryOperation(context, std::move(attempt), maxAttempts, delay);
    const QFuture<bool> result = operation->result();
    operation->startAttempt();
    return result;
}

} // namespace UtilsQt
