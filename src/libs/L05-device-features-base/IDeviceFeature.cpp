#include "L05-device-features-base/IDeviceFeature.h"

#include "L05-device-features-base/DeviceController.h"
#include "kits/futures/Futures.h"

#include <QTimer>

#include <algorithm>
#include <utility>

LOG_MODULE("IDeviceFeature");

IDeviceFeature::IDeviceFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : m_controller(controller),
      m_config(config),
      m_lifetimeContext(std::make_unique<QObject>()),
      m_initContext(std::make_unique<QObject>())
{
}

IDeviceFeature::~IDeviceFeature()
{
    m_initContext.reset();
    m_lifetimeContext.reset();
}

Settings::Category IDeviceFeature::settingsCategory() const
{
    return Settings::Category::None;
}

IFeatureSettings* IDeviceFeature::settings()
{
    return nullptr;
}

void IDeviceFeature::setup(const std::shared_ptr<DeviceController>&) {}

void IDeviceFeature::initialize()
{
    LOG_DEBUG << "Initializing feature: " << featureName();
}

QString IDeviceFeature::featureName() const
{
    const QStringList path = names();
    return path.isEmpty() ? QString() : path.last();
}

void IDeviceFeature::setAvailable(bool value)
{
    if (!value) {
        // An invalidated feature has no attempt left to drop, and gets no new context.
        if (m_initContext)
            renewInitContext();
        setInitInProgress(false);
    }
    if (value)
        clearFailures(); // an attempt succeeded
    if (value == m_available)
        return;
    m_available = value;
    emit availableChanged(value);
    if (value && std::exchange(m_resyncWhenAvailable, false) && m_lifetimeContext) {
        QTimer::singleShot(0, m_lifetimeContext.get(), [this] {
            if (available())
                initialize();
        });
    }
}

void IDeviceFeature::setInitInProgress(bool value)
{
    if (value == m_initInProgress)
        return;
    m_initInProgress = value;
    emit initInProgressChanged(value);
}

void IDeviceFeature::retryInitialization(bool canceled, const Log::ModuleLogger& logger)
{
    if (canceled) {
        LOG_ERROR_TO(logger) << "Seems it's canceled. Don't retry anymore";
        return;
    }
    LOG_ERROR_TO(logger) << "Going to retry...";
    if (!m_initContext)
        return;
    // Dropped with the init context, as a new attempt or an invalidation renews it.
    m_retryScheduled = true;
    QTimer::singleShot(failedAgain(logger), m_initContext.get(), [this] {
        m_retryScheduled = false;
        initialize();
    });
}

std::chrono::milliseconds IDeviceFeature::backoff(int inARow) const
{
    const int doublings = std::clamp(inARow - 1, 0, 5); // 2^5 passes kMaxBackoff
    return std::min(m_retryDelay * (1 << doublings), m_retryDelay * kMaxBackoff);
}

std::chrono::milliseconds IDeviceFeature::failedAgain(const Log::ModuleLogger& logger)
{
    ++m_failuresInARow;
    if (m_failuresInARow == kTroubleAfter) {
        LOG_WARNING_TO(logger) << featureName() << ": the device took no changes in " << m_failuresInARow
                               << " attempts in a row; they are written again ever less often, at least every "
                               << (m_retryDelay * kMaxBackoff).count() << " ms";
        noteTrouble(true, true);
    }
    return backoff(m_failuresInARow);
}

void IDeviceFeature::clearFailures()
{
    if (std::exchange(m_failuresInARow, 0) >= kTroubleAfter)
        noteTrouble(true, false);
}

void IDeviceFeature::noteTrouble(bool takesNoChanges, bool holds)
{
    if (const std::shared_ptr<DeviceController> device = m_controller.lock()) {
        device->setTrouble(featureName(),
                           takesNoChanges ? DeviceController::Trouble::TakesNoChanges
                                          : DeviceController::Trouble::CannotFollow,
                           holds);
    }
}

bool IDeviceFeature::concludeInitialization(const std::optional<bool>& success, const Log::ModuleLogger& logger,
                                            const char* failurePrefix)
{
    return concludeInitialization(BoolOperationResult::fromOptionalBool("", success), logger, failurePrefix);
}

void IDeviceFeature::awaitInitialization(const QFuture<bool>& attempt, const Log::ModuleLogger& logger,
                                         const char* failurePrefix, std::function<void()> onSuccess)
{
    UtilsQt::onFinished(attempt, initContext(),
                        [this, &logger, failurePrefix, onSuccess = std::move(onSuccess)](const QFuture<bool>& finished) {
                            if (!concludeInitialization(UtilsQt::resultOf(finished), logger, failurePrefix))
                                return;
                            if (onSuccess)
                                onSuccess();
                            else
                                setAvailable(true);
                        });
}

QFuture<bool> IDeviceFeature::resyncOnFailure(const QFuture<bool>& write)
{
    UtilsQt::onFinished(write, lifetimeContext(), [this](const QFuture<bool>& done) {
        const std::optional<bool> taken = UtilsQt::resultOf(done);
        if (taken == std::optional<bool>(true))
            clearFailures();
        if (taken != std::optional<bool>(false) || m_resyncScheduled || !lifetimeContext())
            return;
        m_resyncScheduled = true;
        if (m_failuresInARow < kTroubleAfter) {
            LOG_WARNING << featureName() << ": the device did not take a write; its values are written again";
        }
        QTimer::singleShot(failedAgain(zelModuleLogger), lifetimeContext(), [this] {
            m_resyncScheduled = false;
            if (available())
                initialize();
            else
                m_resyncWhenAvailable = true; // the attempt running began before the failure
        });
    });
    return write;
}

void IDeviceFeature::readBackAgain(std::function<void()> read)
{
    QObject* context = lifetimeContext();
    if (!context)
        return;
    if (m_lastReadBack.isValid() && m_lastReadBack.elapsed() > kReadBackQuiet.count())
        readBackSettled(); // the chain before ended long ago: this one is tried afresh
    m_lastReadBack.start();
    if (++m_readBacksInARow > kMaxReadBacks) {
        if (m_readBacksInARow == kMaxReadBacks + 1) {
            LOG_WARNING << featureName() << ": the device's answers did not settle in " << kMaxReadBacks
                        << " read-backs in a row; changes made on it are not followed";
            noteTrouble(false, true);
        }
        return;
    }
    ++m_readBacksPending;
    QTimer::singleShot(backoff(m_readBacksInARow), context, [this, read = std::move(read)] {
        --m_readBacksPending;
        if (available())
            read();
    });
}

void IDeviceFeature::readBackSettled()
{
    if (std::exchange(m_readBacksInARow, 0) > kMaxReadBacks)
        noteTrouble(false, false);
}

void IDeviceFeature::onInvalidation()
{
    LOG_DEBUG << "onInvalidation: " << Log::raw(names().join(QLatin1String(", ")));
    renewInitContext();
    setInitInProgress(false);
    if (m_available) {
        m_available = false;
        emit availableChanged(false);
    }
    m_initContext.reset();
    m_lifetimeContext.reset();
    releaseReferences();
}

void IDeviceFeature::releaseReferences() {}

void IDeviceFeature::renewInitContext()
{
    m_retryScheduled = false;
    m_initContext = std::make_unique<QObject>();
}
