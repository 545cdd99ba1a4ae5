#include "kits/futures/ContextBinding.h"
#include "kits/futures/Futures.h"
#include "kits/futures/PendingContinuation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureInterface>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

using namespace std::chrono_literals;
using UtilsQt::Promise;
using UtilsQt::RunMode;

Q_DECLARE_METATYPE(UtilsQt::RunMode)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

constexpr auto kShortDelay = 5ms;

// Lets posted events run, then deletes what was scheduled for deletion.
void turnEventLoop()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T>
bool isFinishedCanceled(const QFuture<T>& future)
{
    return future.isFinished() && future.isCanceled();
}

// Attempts for retry: each call hands out the next scripted outcome (true,
// false, or empty for cancelled) as an already finished future, or, when
// `pending` is set, a future the test settles through `inFlight`.
struct ScriptedAttempts
{
    explicit ScriptedAttempts(QVector<std::optional<bool>> scripted) : outcomes(std::move(scripted)) {}

    QVector<std::optional<bool>> outcomes;
    bool pending = false;
    int calls = 0;
    std::optional<Promise<bool>> inFlight;

    std::function<QFuture<bool>()> function()
    {
        return [this] {
            const std::optional<bool> outcome = outcomes.value(calls, false);
            ++calls;
            if (pending) {
                inFlight = Promise<bool>();
                return inFlight->future();
            }
            return outcome ? UtilsQt::createReadyFuture(*outcome) : UtilsQt::createCanceledFuture<bool>();
        };
    }
};

} // namespace

class tst_Futures : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        turnEventLoop();
        // Every continuation either ran or was dropped with its context.
        QCOMPARE(UtilsQt::detail::ContextBinding::liveCount(), 0);
        QCOMPARE(UtilsQt::detail::PendingContinuation::liveCount(), 0);
        QCOMPARE(UtilsQt::detail::PromiseHooks::registeredCount(), 0);
    }

    void readyAndCanceledFutures()
    {
        const QFuture<QString> ready = UtilsQt::createReadyFuture(QStringLiteral("x"));
        QVERIFY(ready.isFinished() && !ready.isCanceled());
        QCOMPARE(UtilsQt::resultOf(ready), std::optional<QString>(QStringLiteral("x")));

        const QFuture<void> readyVoid = UtilsQt::createReadyFuture();
        QVERIFY(readyVoid.isFinished() && !readyVoid.isCanceled());
        QVERIFY(UtilsQt::resultOf(readyVoid).has_value());

        const QFuture<int> canceled = UtilsQt::createCanceledFuture<int>();
        QVERIFY(isFinishedCanceled(canceled));
        QCOMPARE(UtilsQt::resultOf(canceled), std::nullopt);
        QVERIFY(isFinishedCanceled(UtilsQt::createCanceledFuture<void>()));
        QVERIFY(!UtilsQt::resultOf(UtilsQt::createCanceledFuture<void>()).has_value());

        // No outcome from a running future, nor from one cancelled after its result.
        Promise<int> running;
        QCOMPARE(UtilsQt::resultOf(running.future()), std::nullopt);
        QFuture<int> cancelledLate = UtilsQt::createReadyFuture(3);
        cancelledLate.cancel();
        QCOMPARE(UtilsQt::resultOf(cancelledLate), std::nullopt);
    }

    void promiseSharesOneFutureAndFinishesOnce()
    {
        Promise<int> promise;
        const Promise<int> copy = promise;
        const QFuture<int> future = promise.future();
        QVERIFY(future.isStarted() && !future.isFinished());
        QVERIFY(!copy.isFinished());

        copy.future(); // copies hand out the same future
        Promise<int>(copy).finish(7);
        promise.finish(8); // too late: ignored
        promise.cancel();  // likewise
        QVERIFY(promise.isFinished());
        QCOMPARE(future.resultCount(), 1);
        QCOMPARE(UtilsQt::resultOf(future), std::optional<int>(7));

        Promise<void> done;
        done.finish();
        QVERIFY(done.future().isFinished() && !done.future().isCanceled());
    }

    void droppedPromiseCancelsItsFuture()
    {
        QFuture<int> future;
        {
            Promise<int> promise;
            const Promise<int> copy = promise;
            future = promise.future();
        }
        QVERIFY(isFinishedCanceled(future));

        QFuture<void> voidFuture = Promise<void>().future();
        QVERIFY(isFinishedCanceled(voidFuture));
    }

    void consumerCancelIsSeenByProducer()
    {
        Promise<int> promise;
        QFuture<int> future = promise.future();
        future.cancel();
        QVERIFY(promise.isCanceled());
        QVERIFY(!promise.isFinished());
        promise.finish(1);
        QVERIFY(isFinishedCanceled(future));
        QCOMPARE(future.resultCount(), 0);
    }

    void alreadyFinishedFuture_data()
    {
        QTest::addColumn<RunMode>("mode");
        QTest::addColumn<bool>("canceled");
        QTest::newRow("now") << RunMode::Now << false;
        QTest::newRow("now, canceled") << RunMode::Now << true;
        QTest::newRow("queued") << RunMode::Queued << false;
        QTest::newRow("queued, canceled") << RunMode::Queued << true;
    }

    void alreadyFinishedFuture()
    {
        QFETCH(RunMode, mode);
        QFETCH(bool, canceled);
        QObject context;
        const QFuture<int> source = canceled ? UtilsQt::createCanceledFuture<int>() : UtilsQt::createReadyFuture(5);

        int runs = 0;
        UtilsQt::onFinished(
            source, &context, [&](const QFuture<int>& f) { runs += (f == source) ? 1 : 100; }, mode);
        const QFuture<int> converted = UtilsQt::convert(
            source, &context, [](const int& v) { return v * 2; }, mode);

        const bool now = mode == RunMode::Now;
        QCOMPARE(runs, now ? 1 : 0);
        QCOMPARE(converted.isFinished(), now);
        turnEventLoop();
        QCOMPARE(runs, 1);
        QVERIFY(converted.isFinished());
        QCOMPARE(converted.isCanceled(), canceled);
        if (!canceled)
            QCOMPARE(converted.result(), 10);
        turnEventLoop();
        QCOMPARE(runs, 1); // once only
    }

    void pendingFutureRunsWhenFinished()
    {
        QObject context;
        Promise<int> finished;
        Promise<int> canceled;
        QVector<std::optional<int>> seen;
        const auto record = [&](const QFuture<int>& f) { seen << UtilsQt::resultOf(f); };
        UtilsQt::onFinished(finished.future(), &context, record);
        UtilsQt::onFinished(canceled.future(), &context, record, RunMode::Queued);
        int voidRuns = 0;
        UtilsQt::onFinished(finished.future(), &context, [&] { ++voidRuns; }); // a handler may take nothing
        int movedRuns = 0; // and may be move-only
        UtilsQt::onFinished(finished.future(), &context, [&, owned = std::make_unique<int>(1)] { movedRuns += *owned; });

        turnEventLoop();
        QVERIFY(seen.isEmpty());
        finished.finish(4);
        canceled.cancel();
        QVERIFY(seen.isEmpty()); // delivered through the event loop, never inside finish()
        turnEventLoop();
        QCOMPARE(seen, (QVector<std::optional<int>>{4, std::nullopt}));
        QCOMPARE(voidRuns, 1);
        QCOMPARE(movedRuns, 1);
    }

    void chainRunsInOneTurnOfTheEventLoop()
    {
        // A reply converted, converted again and merged, the way a table write
        // handles each packet: the whole chain runs from one posted event.
        QObject context;
        Promise<int> source;
        const QFuture<int> plusOne = UtilsQt::convert(source.future(), &context, [](const int& v) { return v + 1; });
        const QFuture<int> doubled = UtilsQt::convert(plusOne, &context, [](const int& v) { return v * 2; });
        const auto merged = UtilsQt::mergeFutures(&context, QVector<QFuture<int>>{doubled, plusOne});
        source.finish(1);
        QVERIFY(!plusOne.isFinished()); // never inside finish()
        QCoreApplication::sendPostedEvents();
        QVERIFY(merged.isFinished());
        QCOMPARE(merged.result(), (QVector<std::optional<int>>{4, 2}));
    }

    void continuationWaitingInANestedEventLoop_data()
    {
        QTest::addColumn<bool>("fromWorker");
        QTest::newRow("finished on this thread") << false;
        QTest::newRow("finished from a worker thread, the loop asleep") << true;
    }

    void continuationWaitingInANestedEventLoop()
    {
        // A continuation that waits in an event loop of its own (a modal dialog,
        // a blocking wait) still gets the continuations that finish meanwhile.
        QFETCH(bool, fromWorker);
        std::thread worker;
        QObject context;
        Promise<int> first;
        Promise<int> second;
        bool secondRan = false;
        bool timedOut = false;
        UtilsQt::onFinished(first.future(), &context, [&] {
            QEventLoop loop;
            UtilsQt::onFinished(second.future(), &context, [&] {
                secondRan = true;
                loop.quit();
            });
            if (fromWorker) {
                worker = std::thread([promise = second]() mutable {
                    std::this_thread::sleep_for(20ms);
                    promise.finish(2);
                });
            } else {
                QTimer::singleShot(0, &context, [&] { second.finish(2); });
            }
            QTimer::singleShot(5000, &loop, [&] {
                timedOut = true;
                loop.quit();
            });
            loop.exec();
        });
        first.finish(1);
        QTRY_VERIFY(secondRan);
        QVERIFY(!timedOut);
        if (worker.joinable())
            worker.join();
    }

    void futuresOfOtherProducers()
    {
        // Futures that no Promise feeds (Qt's own future interface here, and a
        // void future) are watched instead, with the same outcome.
        QObject context;
        QFutureInterface<int> producer;
        producer.reportStarted();
        Promise<void> voidSource;
        std::optional<int> seen;
        bool voidRan = false;
        UtilsQt::onFinished(producer.future(), &context, [&](const QFuture<int>& f) { seen = UtilsQt::resultOf(f); });
        UtilsQt::onFinished(voidSource.future(), &context, [&] { voidRan = true; });
        const int value = 5;
        producer.reportFinished(&value);
        voidSource.finish();
        QTRY_COMPARE(seen, std::optional<int>(5));
        QTRY_VERIFY(voidRan);
    }

    void finishedFromWorkerThreadRunsOnContextThread()
    {
        QObject context;
        constexpr int kCount = 200;
        QVector<Promise<int>> promises(kCount);
        int runs = 0;
        int sum = 0;
        bool wrongThread = false;
        for (const auto& promise : promises) {
            UtilsQt::onFinished(promise.future(), &context, [&](const QFuture<int>& f) {
                ++runs;
                sum += f.result();
                wrongThread |= QThread::currentThread() != context.thread();
            });
        }
        std::thread worker([promises]() mutable {
            for (int i = 0; i < promises.size(); ++i)
                promises[i].finish(i);
            promises.clear();
        });
        worker.join();
        QTRY_COMPARE(runs, kCount);
        QCOMPARE(sum, kCount * (kCount - 1) / 2);
        QVERIFY(!wrongThread);
    }

    void contextOnAnotherThread()
    {
        QThread thread;
        auto* context = new QObject;
        context->moveToThread(&thread);
        thread.start();

        Promise<int> source;
        std::atomic<QThread*> ranOn{nullptr};
        // Bound from this thread, finished from this thread, run on the context's.
        const QFuture<int> converted = UtilsQt::convert(source.future(), context, [&](const int& v) {
            ranOn = QThread::currentThread();
            return v + 1;
        });
        source.finish(1);
        QTRY_VERIFY(converted.isFinished());
        QCOMPARE(converted.result(), 2);
        QCOMPARE(ranOn.load(), &thread);

        // An already finished source with RunMode::Now still runs there, not here.
        std::atomic<QThread*> ranOnAgain{nullptr};
        UtilsQt::onFinished(UtilsQt::createReadyFuture(), context, [&] { ranOnAgain = QThread::currentThread(); });
        QTRY_COMPARE(ranOnAgain.load(), &thread);

        context->deleteLater();
        thread.quit();
        QVERIFY(thread.wait(5000));
    }

    void contextDeletedInsideItsOwnContinuation_data()
    {
        QTest::addColumn<bool>("sourceFinishedFirst");
        QTest::newRow("later, from the event loop") << false;
        QTest::newRow("now, inside the call") << true;
    }

    void contextDeletedInsideItsOwnContinuation()
    {
        QFETCH(bool, sourceFinishedFirst);
        QPointer<QObject> context = new QObject;
        Promise<int> source;
        if (sourceFinishedFirst)
            source.finish(3);

        // The first continuation deletes the context; the value it computed still
        // arrives, while a continuation bound to the same context behind it never runs.
        const QFuture<int> converted = UtilsQt::convert(source.future(), context, [&](const int& v) {
            delete context.data();
            return v * 3;
        });
        bool lateRan = false;
        UtilsQt::onFinished(source.future(), context, [&] { lateRan = true; });
        source.finish(3);
        turnEventLoop();

        QVERIFY(context.isNull());
        QVERIFY(converted.isFinished() && !converted.isCanceled());
        QCOMPARE(converted.result(), 9);
        QVERIFY(!lateRan);
    }

    void contextDeletedBeforeSourceFinishes()
    {
        auto* context = new QObject;
        Promise<int> source;
        bool ran = false;
        UtilsQt::onFinished(source.future(), context, [&] { ran = true; });
        const QFuture<QString> converted
            = UtilsQt::convert(source.future(), context, [&](const int&) { ran = true; return QString(); });
        const QFuture<void> queued = UtilsQt::convert(
            UtilsQt::createReadyFuture(1), context, [&](const int&) { ran = true; }, RunMode::Queued);

        delete context;
        // Cancelled at once, not at some later turn of the event loop.
        QVERIFY(isFinishedCanceled(converted));
        QVERIFY(isFinishedCanceled(queued));

        source.finish(1);
        turnEventLoop();
        QVERIFY(!ran);
    }

    void nullContext()
    {
        bool ran = false;
        UtilsQt::onFinished(UtilsQt::createReadyFuture(1), nullptr, [&] { ran = true; });
        const QFuture<int> converted
            = UtilsQt::convert(UtilsQt::createReadyFuture(1), nullptr, [&](const int& v) { ran = true; return v; });
        turnEventLoop();
        QVERIFY(!ran);
        QVERIFY(isFinishedCanceled(converted));
        QVERIFY(isFinishedCanceled(UtilsQt::mergeFuturesAll(nullptr, UtilsQt::createReadyFuture(1))));
    }

    void convertResultKinds()
    {
        QObject context;
        Promise<int> source;
        int calls = 0;

        const QFuture<QString> plain
            = UtilsQt::convert(source.future(), &context, [&](const int& v) { ++calls; return QString::number(v); });
        const QFuture<double> someValue = UtilsQt::convert(
            source.future(), &context, [](const int& v) -> std::optional<double> { return v / 2.0; });
        const QFuture<double> noValue = UtilsQt::convert(
            source.future(), &context, [](const int&) -> std::optional<double> { return std::nullopt; });
        const QFuture<void> toVoid = UtilsQt::convert(source.future(), &context, [&](const int&) { ++calls; });
        Promise<QString> inner;
        const QFuture<QString> flattened
            = UtilsQt::convert(source.future(), &context, [&](const int&) { return inner.future(); });

        source.finish(5);
        turnEventLoop();
        QCOMPARE(calls, 2);
        QVERIFY(plain.isFinished() && someValue.isFinished());
        QCOMPARE(plain.result(), QStringLiteral("5"));
        QCOMPARE(someValue.result(), 2.5);
        QVERIFY(isFinishedCanceled(noValue));
        QVERIFY(toVoid.isFinished() && !toVoid.isCanceled());
        QVERIFY(!flattened.isFinished()); // waits for the future that fn returned
        inner.finish(QStringLiteral("inner"));
        turnEventLoop();
        QVERIFY(flattened.isFinished());
        QCOMPARE(flattened.result(), QStringLiteral("inner"));

        // A void source calls fn without arguments.
        const QFuture<int> fromVoid = UtilsQt::convert(UtilsQt::createReadyFuture(), &context, [] { return 1; });
        QVERIFY(fromVoid.isFinished()); // RunMode::Now: inside the call
        QCOMPARE(fromVoid.result(), 1);

        // A cancelled source, or a cancelled inner future, cancels without calling fn.
        const QFuture<int> fromCanceled = UtilsQt::convert(
            UtilsQt::createCanceledFuture<int>(), &context, [&](const int& v) { ++calls; return v; });
        QVERIFY(isFinishedCanceled(fromCanceled));
        const QFuture<int> canceledInner = UtilsQt::convert(
            UtilsQt::createReadyFuture(), &context, [] { return UtilsQt::createCanceledFuture<int>(); });
        QVERIFY(isFinishedCanceled(canceledInner));
        QCOMPARE(calls, 2);
    }

    void convertReturningAFutureAfterDeletingItsContext()
    {
        auto* context = new QObject;
        Promise<int> inner;
        const QFuture<int> converted = UtilsQt::convert(UtilsQt::createReadyFuture(), context, [&] {
            delete context;
            return inner.future();
        });
        QVERIFY(isFinishedCanceled(converted));
    }

    void mergeKeepsOrderAndMarksCanceledMembers()
    {
        QObject context;
        QVector<Promise<int>> members(3);
        QList<QFuture<int>> futures;
        for (const auto& member : members)
            futures << member.future();

        const auto merged = UtilsQt::mergeFutures(&context, futures);
        members[2].finish(30);
        members[1].cancel();
        turnEventLoop();
        QVERIFY(!merged.isFinished());
        members[0].finish(10);
        turnEventLoop();
        QVERIFY(merged.isFinished() && !merged.isCanceled());
        QCOMPARE(merged.result(), (QVector<std::optional<int>>{10, std::nullopt, 30}));
    }

    void mergeOfFinishedOrNoFutures()
    {
        QObject context;
        const auto empty = UtilsQt::mergeFutures(&context, QVector<QFuture<int>>{});
        QVERIFY(empty.isFinished() && !empty.isCanceled());
        QVERIFY(empty.result().isEmpty());

        // All finished already: the merge is finished within the call.
        const QVector<QFuture<void>> done{UtilsQt::createReadyFuture(), UtilsQt::createCanceledFuture<void>()};
        const auto merged = UtilsQt::mergeFutures(&context, done);
        QVERIFY(merged.isFinished());
        QCOMPARE(merged.result(), (QVector<std::optional<std::monostate>>{std::monostate{}, std::nullopt}));

        const auto queued = UtilsQt::mergeFutures(&context, done, RunMode::Queued);
        QVERIFY(!queued.isFinished());
        turnEventLoop();
        QVERIFY(queued.isFinished());
    }

    void mergeCanceledWhenContextDies()
    {
        auto* context = new QObject;
        Promise<int> a;
        const auto merged = UtilsQt::mergeFutures(context, QVector<QFuture<int>>{a.future(), UtilsQt::createReadyFuture(2)});
        Promise<QString> b;
        const auto mixed = UtilsQt::mergeFuturesAll(context, a.future(), b.future());
        delete context;
        QVERIFY(isFinishedCanceled(merged));
        QVERIFY(isFinishedCanceled(mixed));
        QVERIFY(!a.isCanceled()); // members are left alone
    }

    void mergeFuturesAllMixedTypes()
    {
        QObject context;
        Promise<int> number;
        Promise<void> signal;
        const auto merged = UtilsQt::mergeFuturesAll(
            &context, number.future(), signal.future(), UtilsQt::createCanceledFuture<QString>());
        static_assert(std::is_same_v<decltype(merged), const QFuture<std::tuple<std::optional<int>,
                                                                              std::optional<std::monostate>,
                                                                              std::optional<QString>>>>);
        number.finish(1);
        turnEventLoop();
        QVERIFY(!merged.isFinished());
        signal.finish();
        turnEventLoop();
        QVERIFY(merged.isFinished());
        const auto [first, second, third] = merged.result();
        QCOMPARE(first, std::optional<int>(1));
        QVERIFY(second.has_value());
        QVERIFY(!third.has_value());

        QVERIFY(UtilsQt::mergeFuturesAll(&context).isFinished());
    }

    void ownedMergeEndsWithItsFirstCanceledMember()
    {
        QObject context;
        QVector<Promise<bool>> members(3);
        QVector<QFuture<bool>> futures;
        for (const auto& member : members)
            futures << member.future();
        const auto merged = UtilsQt::mergeOwned(&context, futures);
        members[0].finish(true);
        members[1].cancel();
        turnEventLoop();
        QVERIFY(isFinishedCanceled(merged));
        // The member still running is left to finish; it changes nothing.
        QVERIFY(!members[2].isCanceled());
        members[2].finish(true);
        turnEventLoop();
        QVERIFY(isFinishedCanceled(merged));
        QVERIFY(context.children().isEmpty());
    }

    void ownedMergeCancelsWhatRunsWhenItsContextDies()
    {
        auto* context = new QObject;
        Promise<bool> done;
        Promise<bool> running;
        done.finish(false);
        const auto merged = UtilsQt::mergeOwned(context, QVector<QFuture<bool>>{done.future(), running.future()});
        turnEventLoop();
        QVERIFY(!merged.isFinished());
        delete context;
        QVERIFY(isFinishedCanceled(merged));
        QVERIFY(running.isCanceled()); // the producer may stop
        QVERIFY(!done.isCanceled());
    }

    void ownedMergeOfFinishedFutures()
    {
        QObject context;
        const QVector<QFuture<bool>> done{UtilsQt::createReadyFuture(true), UtilsQt::createReadyFuture(false)};
        const auto merged = UtilsQt::mergeOwned(&context, done);
        QVERIFY(merged.isFinished() && !merged.isCanceled());
        QCOMPARE(merged.result(), (QVector<std::optional<bool>>{true, false}));
        const auto withCanceled =
            UtilsQt::mergeOwned(&context, QVector<QFuture<bool>>{UtilsQt::createCanceledFuture<bool>(), done[0]});
        QVERIFY(isFinishedCanceled(withCanceled));
        QVERIFY(isFinishedCanceled(UtilsQt::mergeOwned(nullptr, done)));
        turnEventLoop();
        QVERIFY(context.children().isEmpty());
    }

    void retryUntilSuccessOrExhausted_data()
    {
        QTest::addColumn<QVector<std::optional<bool>>>("outcomes");
        QTest::addColumn<int>("maxAttempts");
        QTest::addColumn<int>("expectedCalls");
        QTest::addColumn<std::optional<bool>>("expected");
        using Outcomes = QVector<std::optional<bool>>;
        QTest::newRow("first attempt") << Outcomes{true} << 3 << 1 << std::optional<bool>(true);
        QTest::newRow("third attempt") << Outcomes{false, false, true} << 3 << 3 << std::optional<bool>(true);
        QTest::newRow("exhausted") << Outcomes{false, false, false, true} << 3 << 3 << std::optional<bool>(false);
        QTest::newRow("canceled attempt ends it") << Outcomes{false, std::nullopt, true} << 3 << 2
                                                  << std::optional<bool>();
        QTest::newRow("no attempts allowed") << Outcomes{true} << 0 << 0 << std::optional<bool>(false);
    }

    void retryUntilSuccessOrExhausted()
    {
        QFETCH(QVector<std::optional<bool>>, outcomes);
        QFETCH(int, maxAttempts);
        QFETCH(int, expectedCalls);
        QFETCH(std::optional<bool>, expected);

        QObject context;
        ScriptedAttempts attempts{outcomes};
        QElapsedTimer clock;
        clock.start();
        const QFuture<bool> result = UtilsQt::retry(&context, attempts.function(), maxAttempts, kShortDelay);
        QCOMPARE(attempts.calls, std::min(expectedCalls, 1)); // the first attempt starts inside the call

        QTRY_VERIFY(result.isFinished());
        QCOMPARE(UtilsQt::resultOf(result), expected);
        QCOMPARE(attempts.calls, expectedCalls);
        if (expectedCalls > 1)
            QVERIFY(clock.elapsed() >= (expectedCalls - 1) * kShortDelay.count());
        QTest::qWait(4 * kShortDelay.count());
        QCOMPARE(attempts.calls, expectedCalls); // nothing after the end
    }

    void retryEndsWhenContextDies_data()
    {
        QTest::addColumn<bool>("duringAttempt");
        QTest::newRow("while waiting to try again") << false;
        QTest::newRow("while an attempt runs") << true;
    }

    void retryEndsWhenContextDies()
    {
        QFETCH(bool, duringAttempt);
        auto* context = new QObject;
        ScriptedAttempts attempts{{false, false, false}};
        attempts.pending = duringAttempt;
        const QFuture<bool> result = UtilsQt::retry(context, attempts.function(), 3, kShortDelay);
        QCOMPARE(attempts.calls, 1);

        delete context;
        QVERIFY(isFinishedCanceled(result));
        if (duringAttempt)
            QVERIFY(attempts.inFlight->isCanceled());
        QTest::qWait(4 * kShortDelay.count());
        QCOMPARE(attempts.calls, 1);
    }

    void retryEndsWhenAnAttemptDeletesTheContext()
    {
        QPointer<QObject> context = new QObject;
        int calls = 0;
        const QFuture<bool> result = UtilsQt::retry(
            context,
            [&] {
                ++calls;
                delete context.data();
                return UtilsQt::createReadyFuture(false);
            },
            3, kShortDelay);
        QVERIFY(isFinishedCanceled(result));
        QTest::qWait(4 * kShortDelay.count());
        QCOMPARE(calls, 1);
    }

    void retryCanceledByConsumer()
    {
        QObject context;
        ScriptedAttempts attempts{{false, false, false}};
        attempts.pending = true;
        QFuture<bool> result = UtilsQt::retry(&context, attempts.function(), 3, kShortDelay);
        result.cancel();
        turnEventLoop();
        QVERIFY(isFinishedCanceled(result));
        QVERIFY(attempts.inFlight->isCanceled()); // the attempt in flight is told as well
        attempts.inFlight->finish(false);
        QTest::qWait(4 * kShortDelay.count());
        QCOMPARE(attempts.calls, 1);
    }

    void retryNeedsAContext()
    {
        ScriptedAttempts attempts{{true}};
        QVERIFY(isFinishedCanceled(UtilsQt::retry(nullptr, attempts.function(), 3, kShortDelay)));
        QCOMPARE(attempts.calls, 0);
    }
};

QTEST_GUILESS_MAIN(tst_Futures)
#include "tst_Futures.moc"
