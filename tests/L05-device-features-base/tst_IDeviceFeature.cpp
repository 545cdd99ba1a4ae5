#include "L05-device-features-base/IDeviceFeature.h"

#include "L05-device-features-base/DeviceController.h"

#include "kits/futures/Futures.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Log::Severity;
using namespace std::chrono_literals;

namespace {

LOG_MODULE("RetryingFeature");

// A feature whose attempts end with the outcome the test queues up.
class RetryingFeature : public IDeviceFeature
{
    Q_OBJECT

public:
    explicit RetryingFeature(const std::weak_ptr<DeviceController>& controller = {})
        : IDeviceFeature(controller, QJsonValue())
    {
        clock.start();
    }

    QStringList names() const override { return {QStringLiteral("IRetrying"), QStringLiteral("RetryingFeature")}; }

    void initialize() override
    {
        ++attempts;
        attemptedAt << clock.elapsed();
        setInitInProgress(true);
        if (outcomes.isEmpty())
            return;
        if (concludeInitialization(outcomes.takeFirst(), zelModuleLogger, "Failed to initialize RetryingFeature: ")) {
            setAvailable(true);
            setInitInProgress(false);
        }
    }

    using IDeviceFeature::readBackAgain;
    using IDeviceFeature::readBacksInARow;
    using IDeviceFeature::readBackSettled;
    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;

    int attempts = 0;
    QList<std::optional<bool>> outcomes;
    QElapsedTimer clock;
    QList<qint64> attemptedAt; // ms since the feature was made
};

// The waits between the attempts (or reads) at those times.
QList<qint64> gapsOf(const QList<qint64>& times)
{
    QList<qint64> gaps;
    for (int i = 1; i < times.size(); ++i)
        gaps << times.at(i) - times.at(i - 1);
    return gaps;
}

// A feature whose attempts are requests to a device, answered by the test.
class RequestingFeature : public IDeviceFeature
{
    Q_OBJECT

public:
    RequestingFeature() : IDeviceFeature({}, QJsonValue()) {}

    QStringList names() const override { return {QStringLiteral("RequestingFeature")}; }

    void initialize() override
    {
        requests << UtilsQt::Promise<bool>();
        awaitInitialization(requests.last().future(), zelModuleLogger, "Failed to initialize RequestingFeature: ");
    }

    using IDeviceFeature::setAvailable;

    QList<UtilsQt::Promise<bool>> requests;
};

} // namespace

class tst_IDeviceFeature : public QObject
{
    Q_OBJECT

private slots:
    void freshFeature();
    void setAvailableFalseRenewsTheAttemptEvenWhenUnavailable();
    void setAvailableTrueTwiceEmitsOnce();
    void invalidation();
    void failedAttemptRetriesUntilSuccess();
    void cancelledAttemptIsNotRetried();
    void failureTextOfAnOperationResult();
    void pendingRetryDroppedWhenUnavailableOrInvalidated_data();
    void pendingRetryDroppedWhenUnavailableOrInvalidated();
    void awaitedAttempts();
    void awaitedAttemptDroppedWithTheDependency();
    void defaultRetryDelayIsOneSecond();
    void failuresInARowBackOffUpToACap();
    void readBacksThatNeverSettleEnd();
};

void tst_IDeviceFeature::freshFeature()
{
    RetryingFeature feature;
    QVERIFY(!feature.available());
    QVERIFY(!feature.initInProgress());
    QVERIFY(feature.initContext());
    QVERIFY(feature.lifetimeContext());
    QVERIFY(!feature.settings());
    QCOMPARE(feature.settingsCategory(), Settings::Category::None);
    QCOMPARE(feature.featureName(), QStringLiteral("RetryingFeature"));
    QCOMPARE(feature.retryDelay(), 1000ms);

    // The base's initialisation only logs.
    Log::LogCapture capture;
    feature.IDeviceFeature::initialize();
    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Initializing feature: \"RetryingFeature\"")));
    QVERIFY(!feature.available());
}

void tst_IDeviceFeature::setAvailableFalseRenewsTheAttemptEvenWhenUnavailable()
{
    RetryingFeature feature;
    feature.setInitInProgress(true);
    QPointer<QObject> attempt = feature.initContext();
    QSignalSpy availability(&feature, &IDeviceFeature::availableChanged);
    QSignalSpy progress(&feature, &IDeviceFeature::initInProgressChanged);

    feature.setAvailable(false);
    QVERIFY(!attempt);
    QVERIFY(feature.initContext());
    QVERIFY(!feature.initInProgress());
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toBool(), false);
    QCOMPARE(availability.count(), 0);
}

void tst_IDeviceFeature::setAvailableTrueTwiceEmitsOnce()
{
    RetryingFeature feature;
    QPointer<QObject> attempt = feature.initContext();
    QSignalSpy availability(&feature, &IDeviceFeature::availableChanged);
    feature.setAvailable(true);
    feature.setAvailable(true);
    QCOMPARE(availability.count(), 1);
    QVERIFY(attempt); // becoming available keeps the attempt's context
    feature.setAvailable(false);
    QCOMPARE(availability.count(), 2);
    QCOMPARE(availability.at(1).at(0).toBool(), false);
}

void tst_IDeviceFeature::invalidation()
{
    RetryingFeature feature;
    feature.setAvailable(true);
    QSignalSpy availability(&feature, &IDeviceFeature::availableChanged);
    QSignalSpy progress(&feature, &IDeviceFeature::initInProgressChanged);

    Log::LogCapture capture;
    feature.invalidate();
    QVERIFY(capture.contains(Severity::Debug, QStringLiteral("onInvalidation: IRetrying, RetryingFeature")));
    QVERIFY(!feature.available());
    QVERIFY(!feature.initInProgress());
    QCOMPARE(availability.count(), 1);
    QCOMPARE(progress.count(), 0); // it was not in progress
    QVERIFY(!feature.initContext());
    QVERIFY(!feature.lifetimeContext());

    // Nothing brings a context back.
    feature.setAvailable(false);
    QVERIFY(!feature.initContext());
}

void tst_IDeviceFeature::failedAttemptRetriesUntilSuccess()
{
    RetryingFeature feature;
    feature.setRetryDelay(5ms);
    feature.outcomes = {false, false, true};

    Log::LogCapture capture;
    feature.initialize();
    QCOMPARE(feature.attempts, 1);
    QVERIFY(feature.initInProgress());
    QTRY_VERIFY(feature.available());
    QCOMPARE(feature.attempts, 3);
    QVERIFY(!feature.initInProgress());
    QCOMPARE(capture.count(QStringLiteral("Going to retry...")), 2);
    QVERIFY(capture.contains(Severity::Error,
                             QStringLiteral("Failed to initialize RetryingFeature: Result is negative")));
    const auto entries = capture.entries();
    QVERIFY(std::all_of(entries.begin(), entries.end(), [](const Log::Entry& entry) {
        return !entry.message.contains(QLatin1String("retry")) || entry.module == QLatin1String("RetryingFeature");
    }));
}

void tst_IDeviceFeature::cancelledAttemptIsNotRetried()
{
    RetryingFeature feature;
    feature.setRetryDelay(1ms);
    feature.outcomes = {std::nullopt, true};

    Log::LogCapture capture;
    feature.initialize();
    QTest::qWait(30);
    QCOMPARE(feature.attempts, 1);
    QVERIFY(!feature.available());
    QVERIFY(capture.contains(Severity::Error, QStringLiteral("Seems it's canceled. Don't retry anymore")));
    QVERIFY(!capture.contains(QStringLiteral("Going to retry...")));
}

void tst_IDeviceFeature::failureTextOfAnOperationResult()
{
    class Writer : public RetryingFeature
    {
    public:
        void initialize() override
        {
            ++attempts;
            concludeInitialization(WriteOperationResult::failed("Memory::writeTableImpl", "(Item #1: ConfirmationTimeout)",
                                                                ProtocolUtilities::WriteError::ConfirmationTimeout),
                                   zelModuleLogger, "Failed to initialize Writer: ");
        }
    } feature;
    feature.setRetryDelay(1h);

    Log::LogCapture capture;
    feature.initialize();
    QVERIFY(capture.contains(
        Severity::Error,
        QStringLiteral("Failed to initialize Writer: [Memory::writeTableImpl, (Item #1: ConfirmationTimeout)]")));
    QVERIFY(capture.contains(Severity::Error, QStringLiteral("Going to retry...")));
}

void tst_IDeviceFeature::pendingRetryDroppedWhenUnavailableOrInvalidated_data()
{
    QTest::addColumn<bool>("invalidate");
    QTest::newRow("unavailable") << false;
    QTest::newRow("invalidated") << true;
}

void tst_IDeviceFeature::pendingRetryDroppedWhenUnavailableOrInvalidated()
{
    QFETCH(bool, invalidate);

    RetryingFeature feature;
    feature.setRetryDelay(10ms);
    feature.outcomes = {false, true};
    feature.initialize();
    // A continuation of the attempt, bound the way features bind theirs.
    bool continuationRan = false;
    QTimer::singleShot(10ms, feature.initContext(), [&continuationRan] { continuationRan = true; });

    if (invalidate)
        feature.invalidate();
    else
        feature.setAvailable(false);
    QTest::qWait(60);
    QCOMPARE(feature.attempts, 1);
    QVERIFY(!continuationRan);
}

void tst_IDeviceFeature::awaitedAttempts()
{
    RequestingFeature feature;
    feature.setRetryDelay(1ms);
    Log::LogCapture capture;

    feature.initialize();
    feature.requests.last().finish(false);
    QTRY_VERIFY(
        capture.contains(Severity::Error, QStringLiteral("Failed to initialize RequestingFeature: Result is negative")));
    QTRY_COMPARE(feature.requests.size(), 2);
    QVERIFY(!feature.available());

    feature.requests.last().finish(true);
    QTRY_VERIFY(feature.available());

    // A cancelled request ends the series.
    feature.initialize();
    feature.requests.last().cancel();
    QTest::qWait(20);
    QCOMPARE(feature.requests.size(), 3);
    QVERIFY(capture.contains(Severity::Error, QStringLiteral("Seems it's canceled. Don't retry anymore")));
}

void tst_IDeviceFeature::awaitedAttemptDroppedWithTheDependency()
{
    RequestingFeature feature;
    feature.initialize();
    feature.setAvailable(false); // a dependency was lost meanwhile
    feature.requests.last().finish(true);
    QTest::qWait(10);
    QVERIFY(!feature.available());
}

void tst_IDeviceFeature::defaultRetryDelayIsOneSecond()
{
    RetryingFeature feature;
    feature.outcomes = {false, true};
    QElapsedTimer clock;
    clock.start();
    feature.initialize();
    QTest::qWait(800);
    QCOMPARE(feature.attempts, 1);
    // The attempt to come is owed to the device: whoever waits for the
    // feature to be done waits for it too.
    QVERIFY(feature.followUpPending());
    QTRY_VERIFY_WITH_TIMEOUT(feature.available(), 2000);
    QVERIFY(clock.elapsed() >= 1000);
    QVERIFY(!feature.followUpPending());
}

// A device that keeps failing is tried again ever less often: each failure in
// a row doubles the wait, up to kMaxBackoff retry delays, and from the
// kTroubleAfter-th its controller says it takes no changes, until an attempt
// succeeds.
void tst_IDeviceFeature::failuresInARowBackOffUpToACap()
{
    const auto controller = std::make_shared<DeviceController>(Version(0), false);
    RetryingFeature feature(controller);
    constexpr auto kDelay = 10ms;
    feature.setRetryDelay(kDelay);
    for (int i = 0; i < 8; ++i)
        feature.outcomes << false;
    feature.outcomes << true;
    QSignalSpy trouble(controller.get(), &DeviceController::troubleChanged);

    Log::LogCapture capture;
    feature.initialize();
    QTRY_VERIFY(feature.attempts >= IDeviceFeature::kTroubleAfter);
    QTRY_VERIFY(controller->takesNoChanges());
    QVERIFY(capture.contains(Severity::Warning, QStringLiteral("the device took no changes in 3 attempts in a row")));
    QTRY_VERIFY_WITH_TIMEOUT(feature.available(), 10000);
    QVERIFY(!controller->takesNoChanges());
    QCOMPARE(trouble.size(), 2);

    // 10, 20, 40, 80, 160, then 300 (the cap) ms; a coarse timer may fire a little early.
    const QList<qint64> gaps = gapsOf(feature.attemptedAt);
    const QList<qint64> waits{10, 20, 40, 80, 160, 300, 300, 300};
    QCOMPARE(gaps.size(), waits.size());
    for (int i = 0; i < gaps.size(); ++i)
        QVERIFY2(gaps.at(i) >= waits.at(i) * 9 / 10, qPrintable(QStringLiteral("wait %1: %2 ms").arg(i).arg(gaps.at(i))));
    QCOMPARE(capture.count(QStringLiteral("Going to retry...")), 8);
}

// Read-backs of a change made on the device that never settle back off as
// well, and end after kMaxReadBacks: the controller says the device cannot be
// followed, until a read-back settles.
void tst_IDeviceFeature::readBacksThatNeverSettleEnd()
{
    const auto controller = std::make_shared<DeviceController>(Version(0), false);
    RetryingFeature feature(controller);
    feature.setRetryDelay(5ms);
    feature.setAvailable(true);
    QList<qint64> readAt;
    std::function<void()> read = [&] {
        readAt << feature.clock.elapsed();
        feature.readBackAgain(read); // it never settles
    };
    Log::LogCapture capture;
    feature.readBackAgain(read);
    QTRY_VERIFY(controller->cannotFollow());
    QCOMPARE(readAt.size(), IDeviceFeature::kMaxReadBacks);
    QTest::qWait(500);
    QCOMPARE(readAt.size(), IDeviceFeature::kMaxReadBacks);
    const QList<qint64> gaps = gapsOf(readAt);
    for (int i = 0; i < gaps.size(); ++i)
        QVERIFY2(gaps.at(i) >= (5 << (i + 1)) * 9 / 10, qPrintable(QStringLiteral("wait %1: %2 ms").arg(i).arg(gaps.at(i))));
    QVERIFY(capture.contains(Severity::Warning, QStringLiteral("changes made on it are not followed")));

    feature.readBackSettled();
    QVERIFY(!controller->cannotFollow());
    QCOMPARE(feature.readBacksInARow(), 0);
}

QTEST_GUILESS_MAIN(tst_IDeviceFeature)
#include "tst_IDeviceFeature.moc"
