#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

#include <algorithm>
#include <tuple>

LOG_MODULE(FeatureModuleNames::kHwProfiles_Evision);

namespace {

const QString kAvailable = QStringLiteral("available");
const QString kIsConnected = QStringLiteral("isConnected");

} // namespace

static_assert(sizeof(HwProfiles_Evision::ProfileIndexPacket) == 1, "the device reports its index in one byte");

std::optional<HwProfiles_Evision::ProfileIndexPacket> HwProfiles_Evision::ProfileIndexPacket::fromReply(
    const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    return ProfileIndexPacket{quint8(reply.at(0))};
}

HwProfiles_Evision::HwProfiles_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                       const QList<std::any>& transports)
    : IHwProfiles(controller, config)
{
    LOG_DEBUG;
    m_memory = TransportRules::syncMemoryOrElement0(transports);
    m_memory->propagateInvalidationTo(this);
    m_watcher.propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                     [this](const DeviceControllerPtr&) { setUpDependencies(); });
}

HwProfiles_Evision::~HwProfiles_Evision()
{
    LOG_DEBUG;
}

QStringList HwProfiles_Evision::names() const
{
    return IHwProfiles::names() << QStringLiteral("HwProfiles_Evision");
}

void HwProfiles_Evision::setUpDependencies()
{
    const DeviceControllerPtr device = controller().lock();
    if (!device) {
        LOG_WARNING << "DeviceController disappeared!";
        return;
    }

    m_eventsMonitor = device->getFeature<IEventsMonitor>();
    m_deviceUid = device->getFeature<IDeviceUid>();
    if (m_eventsMonitor)
        m_eventsMonitor->propagateInvalidationTo(this);
    if (m_deviceUid)
        m_deviceUid->propagateInvalidationTo(this);

    m_watcher.addPropertyToWatch(device, QStringLiteral("IDeviceUid"), kAvailable, {true}, false);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IEventsMonitor"), kAvailable, {true}, false);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing"), kAvailable, {true}, true);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing_Dongle"), kIsConnected, {true}, true);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing_Wireless"), kIsConnected, {false}, true);

    m_watcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_watcher.isSatisfied())
        initialize();

    QObject* context = lifetimeContext();
    if (!context)
        return;
    if (m_eventsMonitor)
        connect(m_eventsMonitor.get(), &IEventsMonitor::profileSwitched, context, [this] { onProfileSwitched(); });
    if (ProfilesController* profiles = ProfilesController::instance()) {
        // While the first initialisation runs, a switch starts it again: the one
        // running wrote the index of the profile selected before.
        connect(profiles, &ProfilesController::selectedProfileChanged, context, [this] {
            if (available() || m_watcher.isSatisfied())
                initialize();
        });
    } else {
        LOG_WARNING << "No profiles controller: profile switches will not reach " << featureName();
    }
}

void HwProfiles_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    m_settings.setup(QStringLiteral("HwProfiles_Evision"), m_deviceUid ? m_deviceUid->uid() : 0,
                     Settings::Category::HwProfiles);

    const QFuture<bool> arranged = m_indexesArranged ? UtilsQt::createReadyFuture(true) : arrangeIndexes();

    const int indexBefore = m_settings.reload().currentIndex;
    const int index = sanitizedIndex(currentIndex());
    if (!isValidIndex(index)) {
        LOG_ERROR << "Failed to initialize HwProfiles_Evision: no hardware profiles in the configuration";
        return;
    }
    if (index != currentIndex()) {
        // A profile made for a device with more profiles: this device keeps 0 from now on.
        storeIndex(index);
    }
    const QFuture<bool> written = setProfileIndex(index);
    LOG_DEBUG << "Settings profile index to " << index;

    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    QObject* context = initContext();
    const QFuture<Both> both = UtilsQt::mergeFuturesAll(context, arranged, written);
    UtilsQt::onFinished(both, context, [this, indexBefore](const QFuture<Both>& finished) {
        const std::optional<Both> results = UtilsQt::resultOf(finished);
        const BoolOperationResult outcome =
            results ? BoolOperationResult::combine("HwProfiles_Evision::initialize", *results)
                    : BoolOperationResult::canceled("HwProfiles_Evision::initialize");
        onInitializationFinished(outcome, indexBefore);
    });
}

void HwProfiles_Evision::onInitializationFinished(const BoolOperationResult& outcome, int indexBefore)
{
    if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize HwProfiles_Evision: "))
        return;

    if (!isValidIndex(currentIndex()))
        setCurrentIndex(0);
    setAvailable(true);
    LOG_INFO << "HwProfiles_Evision initialized";
    if (indexBefore != currentIndex())
        emit currentIndexChanged(currentIndex());
}

int HwProfiles_Evision::currentIndex() const
{
    return m_settings.current().currentIndex;
}

QFuture<bool> HwProfiles_Evision::setCurrentIndex(int index)
{
    if (!isValidIndex(index)) {
        // The device is moved to profile 0 instead, but the index asked for was not taken.
        // (A catalogue entry with no profiles at all has no index to fall back to.)
        const int fallback = sanitizedIndex(index);
        if (isValidIndex(fallback))
            setCurrentIndex(fallback);
        return UtilsQt::createReadyFuture(false);
    }
    if (index == currentIndex())
        return UtilsQt::createReadyFuture(true);
    storeIndex(index);
    return writeIndex(index, true);
}

int HwProfiles_Evision::sanitizedIndex(int index) const
{
    if (isValidIndex(index))
        return index;
    LOG_ERROR << "Profile index is out of valid range!";
    LOG_ERROR << "Resetting profile index to 0";
    return 0;
}

void HwProfiles_Evision::storeIndex(int index)
{
    m_settings.current().currentIndex = index;
    m_settings.save();
}

QFuture<bool> HwProfiles_Evision::setProfileIndex(int index)
{
    return writeIndex(index, false);
}

QFuture<bool> HwProfiles_Evision::writeIndex(int index, bool restoreOnFailure)
{
    LOG_DEBUG << "setProfileIndex";
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();

    setIndexUpdateInProgress(true);
    m_indexWrites.advance();
    const quint64 generation = m_indexWrites.ticket(m_settings).generation;
    const auto write = m_memory->writeTable(ModeTable::kWriteCommand, QByteArray(1, char(index & 0xFF)),
                                            ModeTable::address(ModeTable::kProfileIndex, 0));

    UtilsQt::Promise<bool> promise;
    QFuture<bool> result = promise.future();
    UtilsQt::onFinished(write, context, [this, promise, index, restoreOnFailure,
                                         generation](const QFuture<ProtocolUtilities::WriteResult>& finished) mutable {
        const auto item = UtilsQt::resultOf(finished);
        // A newer index asked for meanwhile decides by its own write: until it
        // ends the switch is on its way, and the index stored is not this one.
        const bool newest = m_indexWrites.ticket(m_settings).generation == generation;
        if (!item) {
            // A cancelled write clears the flag as well: the busy state must not outlive the request.
            if (newest)
                setIndexUpdateInProgress(false);
            promise.cancel();
            return;
        }
        const WriteOperationResult outcome =
            WriteOperationResult::fromWriteResult("HwProfiles_Evision::setProfileIndex", *item);
        if (!outcome.isOk()) {
            LOG_ERROR << outcome;
            // The keyboard may have taken the index and only its answer was lost:
            // the program must neither show, nor have the other features write to,
            // a profile other than the one the keyboard holds. It asks the keyboard.
            if (restoreOnFailure && newest && currentIndex() == index) {
                followKeyboardIndex(std::move(promise), index, generation);
                return;
            }
            if (newest)
                setIndexUpdateInProgress(false);
            promise.finish(false);
            return;
        }
        if (!newest) {
            // The other features stay where they are: the newer write moves them,
            // or, refused, has them follow the index the keyboard holds.
            LOG_DEBUG << "Profile index " << index << " taken while a newer one is on its way";
            promise.finish(true);
            return;
        }
        setIndexUpdateInProgress(false);
        m_deviceIndex = index;
        LOG_DEBUG << "Profile index is successfully set to " << currentIndex();
        emit currentIndexChanged(currentIndex());
        promise.finish(true);
    });
    return result;
}

void HwProfiles_Evision::followKeyboardIndex(UtilsQt::Promise<bool> promise, int asked, quint64 generation)
{
    const auto newer = [this, asked, generation] {
        return m_indexWrites.ticket(m_settings).generation != generation || currentIndex() != asked;
    };
    auto followed = [this, promise, asked, generation, newer](const SteadyReads::Outcome<int>& outcome) mutable {
        if (m_indexWrites.ticket(m_settings).generation == generation)
            setIndexUpdateInProgress(false);
        if (newer()) {
            promise.finish(false); // a newer index decides
            return;
        }
        if (!outcome.steady || !isValidIndex(*outcome.steady)) {
            // Nothing better known than the index the keyboard was last seen to
            // hold, for now: it may have taken the one asked for (a late answer to
            // the write can fail the read), so it is read again until known.
            if (m_deviceIndex && *m_deviceIndex != asked) {
                LOG_WARNING << "The keyboard stays on hardware profile " << *m_deviceIndex;
                storeIndex(*m_deviceIndex);
            }
            if (outcome.steady) {
                LOG_ERROR << "Profile index is out of valid range!";
            } else {
                readBackAgain([this] { onProfileSwitched(); });
            }
            promise.finish(false);
            return;
        }
        const int held = *outcome.steady;
        const bool moved = m_deviceIndex != held;
        m_deviceIndex = held;
        if (held != asked) {
            LOG_WARNING << "The keyboard stays on hardware profile " << held;
            storeIndex(held);
        } else {
            LOG_INFO << "The keyboard took hardware profile " << held << " although its answer was lost";
        }
        // The other features follow the keyboard where it is on another profile than they knew.
        if (moved)
            emit currentIndexChanged(held);
        promise.finish(held == asked);
    };
    SteadyReads::run<int>(lifetimeContext(), [this](int n) { return readIndex(n); },
                          [newer, followed]() mutable {
                              // A newer index decides: the run ends here, the promise with it.
                              if (!newer())
                                  return true;
                              followed({});
                              return false;
                          },
                          followed, Evision::answersInDoubtOf(m_memory));
}

QFuture<std::optional<int>> HwProfiles_Evision::readIndex(int n)
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<std::optional<int>>();
    const int length = SteadyReads::lengthOf(ModeTable::kProfileIndex.size, n);
    const auto read = m_memory->readTable(ModeTable::kReadCommand, quint16(length),
                                          ModeTable::address(ModeTable::kProfileIndex, 0));
    // A failed read is a value of its own (an empty one), not a cancelled future.
    using Read = std::optional<std::optional<int>>;
    return UtilsQt::convert(read, context, [](const ProtocolUtilities::ReadResult& result) -> Read {
        const WriteOperationResult outcome =
            WriteOperationResult::fromWriteResult("HwProfiles_Evision::getProfileIndex", result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return Read(std::in_place);
        }
        const auto packet = ProfileIndexPacket::fromReply(std::get<QByteArray>(result));
        if (!packet) {
            LOG_ERROR << "Empty reply to the profile index read";
            return Read(std::in_place);
        }
        return Read(std::in_place, int(packet->index));
    });
}

QFuture<HwProfiles_Evision::ProfileIndexPacket> HwProfiles_Evision::getProfileIndex()
{
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<ProfileIndexPacket>();
    return UtilsQt::convert(readIndex(0), context, [this](const std::optional<int>& index) {
        if (index && !isValidIndex(*index)) {
            LOG_ERROR << "Profile index is out of valid range!";
        }
        return index && isValidIndex(*index) ? std::optional<ProfileIndexPacket>(ProfileIndexPacket{quint8(*index)})
                                             : std::nullopt;
    });
}

void HwProfiles_Evision::onProfileSwitched()
{
    if (!available())
        return;
    const WriteGeneration::Ticket ticket = m_indexWrites.ticket(m_settings);
    SteadyReads::run<int>(
        lifetimeContext(), [this](int n) { return readIndex(n); },
        [this, ticket] { return !m_indexWrites.outdates(ticket, m_settings, zelModuleLogger, "Profile index"); },
        [this](const SteadyReads::Outcome<int>& outcome) {
            std::optional<int> taken = outcome.steady;
            if (!taken && !outcome.failed && ++m_unsettledRuns >= kRunsBeforeTaking && outcome.unanimous) {
                // Answers kept in doubt run after run, as a keyboard that
                // answers twice keeps them, while every read gave one index.
                LOG_WARNING << "The profile index read " << *outcome.unanimous << " in every read of "
                            << m_unsettledRuns << " runs whose answers stayed in doubt: it is taken";
                taken = outcome.unanimous;
            }
            if (!taken) {
                // The keyboard may have switched: read it again.
                if (outcome.failed) {
                    LOG_ERROR << "Failed to load HwProfiles_Evision profile index";
                } else {
                    LOG_WARNING << "No two reads in a row of the profile index agreed in " << SteadyReads::kReads
                                << " reads: it is read again later";
                }
                readBackAgain([this] { onProfileSwitched(); });
                return;
            }
            m_unsettledRuns = 0;
            readBackSettled();
            if (!isValidIndex(*taken)) {
                // A garbled reply must not move the features to a block the device does not have.
                LOG_ERROR << "Profile index is out of valid range!";
                return;
            }
            takeKeyboardIndex(*taken);
        },
        Evision::answersInDoubtOf(m_memory));
}

void HwProfiles_Evision::takeKeyboardIndex(int index)
{
    LOG_WARNING << "Profile index loaded: " << index;
    // The other features were last moved to m_deviceIndex. The stored index
    // may already be one the user asked for whose write is still unconfirmed:
    // the keyboard holding it is news to the features all the same, and this
    // read, asked after that write, is their only word of it.
    const bool moved = m_deviceIndex != index;
    m_deviceIndex = index;
    const int before = currentIndex();
    m_settings.current().currentIndex = index;
    if (index == before && !moved) {
        LOG_DEBUG << "Profile index wasn't updated yet. Retry...";
        return;
    }
    LOG_WARNING << "Profile index changed to " << index;
    emit currentIndexChanged(index);
    if (index != before)
        m_settings.save();
}

QFuture<bool> HwProfiles_Evision::arrangeIndexes()
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();

    QVector<QFuture<bool>> writes;
    for (int p = 1; p < profilesCount(); ++p) {
        const auto write = m_memory->writeTable(ModeTable::kWriteCommand, QByteArray(1, char(p)),
                                                p * ModeTable::kBlockSize + ModeTable::kProfileIndex.offset);
        writes << ProtocolUtilities::toBoolFuture(write, context, "HwProfiles_Evision::arrangeIndexes");
    }
    const auto all = UtilsQt::mergeFutures(context, writes);
    return UtilsQt::convert(all, context, [this](const QVector<std::optional<bool>>& results) {
        // A write the device refused was logged and still counts: only a cancelled one means "not done".
        const bool done = std::all_of(results.cbegin(), results.cend(),
                                      [](const std::optional<bool>& result) { return result.has_value(); });
        m_indexesArranged = done;
        return done;
    });
}

void HwProfiles_Evision::releaseReferences()
{
    m_watcher.invalidate();
    m_deviceUid.reset();
    m_eventsMonitor.reset();
    m_memory.reset();
}

QVector<ModeTable::Field> HwProfiles_Evision::modeTableFields() const
{
    return {ModeTable::kProfileIndex};
}
