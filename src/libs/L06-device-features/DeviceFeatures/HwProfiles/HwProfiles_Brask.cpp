#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kHwProfiles_Brask);

namespace {

const QString kAvailable = QStringLiteral("available");
const QString kIsConnected = QStringLiteral("isConnected");
const QString kCurrentMode = QStringLiteral("currentMode");

// Both profile commands carry it in front of their payload.
const QByteArray kIndexHeader = QByteArray::fromHex("010000");

bool isSuperseded(const UtilsQt::Promise<bool>& attempt)
{
    return attempt.isFinished() || attempt.isCanceled();
}

} // namespace

HwProfiles_Brask::HwProfiles_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                   const QList<std::any>& transports)
    : IHwProfiles(controller, config),
      m_watcher(std::make_shared<DependencyWatcher>())
{
    LOG_DEBUG << "HwProfiles_Brask";
    m_watcher->propagateInvalidationTo(this);
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);

    onDeviceComplete(
        controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
        [this](const std::shared_ptr<DeviceController>& device) { onDependencies(device); });
}

HwProfiles_Brask::~HwProfiles_Brask()
{
    LOG_DEBUG << "~HwProfiles_Brask";
}

QStringList HwProfiles_Brask::names() const
{
    return IHwProfiles::names() << QStringLiteral("HwProfiles_Brask");
}

int HwProfiles_Brask::currentIndex() const
{
    return m_settings.current().currentIndex;
}

void HwProfiles_Brask::onDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_eventsMonitor = device->getFeature<IEventsMonitor>();
    if (m_eventsMonitor)
        m_eventsMonitor->propagateInvalidationTo(this);
    m_deviceUid = device->getFeature<IDeviceUid>();
    if (m_deviceUid)
        m_deviceUid->propagateInvalidationTo(this);
    if (!isValid())
        return;

    watchDependencies(device);
    m_watcher->onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_watcher->isSatisfied())
        initialize();

    QObject* context = lifetimeContext();
    if (m_eventsMonitor) {
        connect(m_eventsMonitor.get(), &IEventsMonitor::profileSwitched, context, [this] {
            m_switchedOnMouse = true;
            if (available())
                reloadProfileIndex();
        });
    }
    if (ProfilesController* profiles = ProfilesController::instance()) {
        // While the first initialisation runs, a switch starts it again: the one
        // running selects the index of the profile selected before.
        connect(profiles, &ProfilesController::selectedProfileChanged, context, [this] {
            if (available() || m_watcher->isSatisfied())
                initialize();
        });
    } else {
        LOG_WARNING << "No profiles controller: profile switches will not reach HwProfiles_Brask";
    }
}

void HwProfiles_Brask::watchDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_watcher->addPropertyToWatch(device, QStringLiteral("IDeviceUid"), kAvailable, {true}, false);
    m_watcher->addPropertyToWatch(device, QStringLiteral("IEventsMonitor"), kAvailable, {true}, false);
    m_watcher->addPropertyToWatch(device, QStringLiteral("IPairing"), kAvailable, {true}, true);
    m_watcher->addPropertyToWatch(device, QStringLiteral("IPairing_Dongle"), kIsConnected, {true}, true);
    m_watcher->addPropertyToWatch(device, QStringLiteral("IPairing_Wireless"), kIsConnected, {false}, true);
    // Over the air the mouse's own entry has nothing to say: its dongle's entry serves it.
    if (device->hasFeature(QStringLiteral("IPairing_Wireless"))) {
        const QString mode = QStringLiteral("BraskDeviceMode");
        m_watcher->addPropertyToWatch(device, mode, kAvailable, {true}, false);
        m_watcher->addPropertyToWatch(device, mode, kCurrentMode, {QVariant::fromValue(BraskDeviceMode::DeviceMode::USB)}, false);
    }
}

void HwProfiles_Brask::initialize()
{
    LOG_DEBUG;
    if (!m_deviceUid || !isValid())
        return;
    m_settings.setup(QStringLiteral("HwProfiles_Brask"), m_deviceUid->uid(), settingsCategory());
    const int previous = m_settings.reload().currentIndex;
    const int index = indexInRange(currentIndex());

    UtilsQt::onFinished(implSetProfileIndexRetrying(index), initContext(), [this, previous](const QFuture<bool>& done) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("HwProfiles_Brask::initialize", UtilsQt::resultOf(done));
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize HwProfiles_Brask: "))
            return;
        setAvailable(true);
        if (previous != currentIndex())
            emit currentIndexChanged(currentIndex());
        // A switch on the mouse reported while the feature started was not
        // followed then, and the check read may have been answered before the
        // press: only reads sent after its notice tell what the mouse holds.
        if (m_switchedOnMouse)
            reloadProfileIndex();
    });
}

QFuture<bool> HwProfiles_Brask::setCurrentIndex(int index)
{
    if (!isValidIndex(index)) {
        // The device goes to its first profile; the caller learns that its index was not taken.
        const QFuture<bool> fallback = setCurrentIndex(indexInRange(index));
        return UtilsQt::convert(fallback, lifetimeContext(), [](const bool&) { return false; });
    }
    // While a switch the user asked for is on its way the mouse may already run
    // its index, not the one held: asking for the one held again is a switch
    // like another. (The initialisation's own series selects the one held.)
    const bool switchOnItsWay = available() && indexUpdateInProgress();
    if (index == currentIndex() && !switchOnItsWay)
        return UtilsQt::createReadyFuture(true);
    if (!available()) {
        // Before the settings know the device there is no place to keep the index.
        LOG_WARNING << "Profile index " << index << " requested while unavailable: ignored";
        return UtilsQt::createReadyFuture(false);
    }
    // A series that ends with the mouse on a profile chosen on the mouse itself did not take this index.
    return UtilsQt::convert(implSetProfileIndexRetrying(index), lifetimeContext(),
                            [this, index](const bool& succeeded) { return succeeded && currentIndex() == index; });
}

int HwProfiles_Brask::indexInRange(int index) const
{
    if (isValidIndex(index))
        return index;
    LOG_ERROR << "Profile index is out of valid range!";
    LOG_ERROR << "Resetting profile index to 0";
    return 0;
}

QFuture<bool> HwProfiles_Brask::implSetProfileIndexRetrying(int index)
{
    LOG_DEBUG;
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    setIndexUpdateInProgress(true);
    const QFuture<bool> series = UtilsQt::retry(
        context, [this, index] { return implSetProfileIndex(index); }, kAttemptsPerSeries, m_attemptDelay);
    // A cancelled series leaves the flag to the newer series that cancelled it.
    return UtilsQt::convert(series, context, [this](const bool& succeeded) {
        if (succeeded) {
            const int index = currentIndex();
            LOG_DEBUG << "Profile index is successfully set to " << index;
            emit currentIndexChanged(index);
        } else {
            LOG_ERROR << BoolOperationResult::fromRetryingResult("HwProfiles_Brask::implSetProfileIndexRetrying", false);
            // The mouse may have taken an attempt whose answer was lost: follow what it holds.
            if (available())
                reloadProfileIndex();
        }
        setIndexUpdateInProgress(false);
        return succeeded;
    });
}

QFuture<bool> HwProfiles_Brask::implSetProfileIndex(int index)
{
    LOG_DEBUG;
    m_pendingAttempt.cancel();
    UtilsQt::Promise<bool> attempt;
    m_pendingAttempt = attempt;
    QObject* context = lifetimeContext();
    if (!context || !m_queue) {
        attempt.cancel();
        return attempt.future();
    }

    const QByteArray payload(1, char(index));
    m_indexWrites.advance();
    m_switchedOnMouse = false;
    UtilsQt::onFinished(
        m_queue->setData(kSelectCommand, kIndexHeader, payload), context,
        [this, attempt, index](const QFuture<ProtocolUtilities::WriteResult>& written) mutable {
            if (isSuperseded(attempt))
                return;
            const auto result = UtilsQt::resultOf(written);
            if (!result) {
                attempt.cancel();
                return;
            }
            if (std::holds_alternative<ProtocolUtilities::WriteError>(*result)) {
                LOG_ERROR << "Failed to set profile index: "
                          << WriteOperationResult::fromWriteResult("HwProfiles_Brask::implSetProfileIndex", *result);
                attempt.finish(false);
                return;
            }
            UtilsQt::onFinished(implGetProfileIndex(), lifetimeContext(),
                                [this, attempt, index](const QFuture<std::optional<int>>& read) mutable {
                                    if (isSuperseded(attempt))
                                        return;
                                    const auto reported = UtilsQt::resultOf(read);
                                    if (!reported) {
                                        attempt.cancel();
                                        return;
                                    }
                                    if (!*reported) {
                                        LOG_ERROR << "Failed to check profile index: "
                                                  << BoolOperationResult::fromRetryingResult(
                                                         "HwProfiles_Brask::implGetProfileIndex", false);
                                        attempt.finish(false);
                                        return;
                                    }
                                    if (**reported != index && m_switchedOnMouse) {
                                        // A profile button pressed after the select: the mouse's
                                        // own choice is the newer one, and the series ends with it
                                        // rather than writing the program's index over it.
                                        LOG_INFO << "The mouse switched to profile " << **reported
                                                 << " by itself after the select of " << index << ": it keeps it";
                                        m_settings.current().currentIndex = **reported;
                                        m_settings.save();
                                        attempt.finish(true);
                                        return;
                                    }
                                    m_settings.current().currentIndex = index;
                                    m_settings.save();
                                    attempt.finish(**reported == index);
                                });
        });
    return attempt.future();
}

QFuture<std::optional<int>> HwProfiles_Brask::implGetProfileIndex()
{
    QObject* context = lifetimeContext();
    if (!context || !m_queue)
        return UtilsQt::createCanceledFuture<std::optional<int>>();
    UtilsQt::Promise<std::optional<int>> index;
    const QFuture<std::optional<int>> result = index.future();
    UtilsQt::onFinished(m_queue->getData(kReadCommand, kIndexHeader, {}), context,
                        [this, index](const QFuture<ProtocolUtilities::ReadResult>& reply) mutable {
                            if (const auto answer = UtilsQt::resultOf(reply))
                                index.finish(profileIndexFrom(*answer));
                            else
                                index.cancel();
                        });
    return result;
}

std::optional<int> HwProfiles_Brask::profileIndexFrom(const ProtocolUtilities::ReadResult& reply) const
{
    if (std::holds_alternative<ProtocolUtilities::WriteError>(reply)) {
        LOG_ERROR << "Error: " << WriteOperationResult::fromWriteResult("HwProfiles_Brask::implGetProfileIndex", reply);
        return std::nullopt;
    }
    const QByteArray& bytes = std::get<QByteArray>(reply);
    if (bytes.size() <= kIndexByte) {
        LOG_ERROR << "Too small buffer";
        return std::nullopt;
    }
    const int index = quint8(bytes.at(kIndexByte));
    if (index >= profilesCount()) {
        LOG_ERROR << "Too large profile index!";
        return std::nullopt;
    }
    return index;
}

void HwProfiles_Brask::reloadProfileIndex()
{
    QObject* context = lifetimeContext();
    if (!context || !m_queue)
        return;
    const WriteGeneration::Ticket ticket = m_indexWrites.ticket(m_settings);
    const auto wanted = [this, ticket] {
        return !m_indexWrites.outdates(ticket, m_settings, zelModuleLogger, "Profile index");
    };
    SteadyReads::run<int>(context, [this](int n) { return readIndexAfterSwitch(n); }, wanted,
                          [this](const SteadyReads::Outcome<int>& outcome) {
        if (!outcome.steady) {
            // The mouse has switched: read it again.
            if (outcome.failed) {
                LOG_ERROR << "Failed to load HwProfiles_Brask profile index: "
                          << BoolOperationResult::fromRetryingResult("HwProfiles_Brask::reloadProfileIndex", false);
            } else {
                LOG_WARNING << "No two reads in a row of the profile index agreed in " << SteadyReads::kReads
                            << " reads: it is read again later";
            }
            readBackAgain([this] { reloadProfileIndex(); });
            return;
        }
        readBackSettled();
        const int index = *outcome.steady;
        if (index == currentIndex()) {
            LOG_DEBUG << "Profile index unchanged: " << index;
            return;
        }
        m_settings.current().currentIndex = index;
        LOG_DEBUG << "Profile index changed to " << index;
        emit currentIndexChanged(index);
        m_settings.save();
    });
}

QFuture<std::optional<int>> HwProfiles_Brask::readIndexAfterSwitch(int n)
{
    // A reply names only its command, so every index read is the same request,
    // and a copy of one read's answer, or a late one, passes for the next one's.
    // The mouse answers in the order it was asked: once a status read sent after
    // a read is answered, every answer to that read has come, and the index read
    // that follows takes its own.
    if (n == 0)
        return implGetProfileIndex();
    QObject* context = lifetimeContext();
    if (!context || !m_queue)
        return UtilsQt::createCanceledFuture<std::optional<int>>();
    UtilsQt::Promise<std::optional<int>> index;
    const QFuture<std::optional<int>> result = index.future();
    UtilsQt::onFinished(m_queue->getData(BraskDeviceMode::kStatusCommand, {}, {}), context,
                        [this, index](const QFuture<ProtocolUtilities::ReadResult>& status) mutable {
        const auto answer = UtilsQt::resultOf(status);
        if (!answer) {
            index.cancel();
            return;
        }
        if (std::holds_alternative<ProtocolUtilities::WriteError>(*answer)) {
            LOG_ERROR << "Error: " << WriteOperationResult::fromWriteResult("HwProfiles_Brask::readIndexAfterSwitch", *answer);
            index.finish(std::nullopt);
            return;
        }
        UtilsQt::onFinished(implGetProfileIndex(), lifetimeContext(),
                            [index](const QFuture<std::optional<int>>& read) mutable {
            if (const auto value = UtilsQt::resultOf(read))
                index.finish(*value);
            else
                index.cancel();
        });
    });
    return result;
}

void HwProfiles_Brask::releaseReferences()
{
    // No report of the watcher may start an attempt on an ended feature.
    m_watcher->invalidate();
    m_eventsMonitor.reset();
    m_deviceUid.reset();
}
