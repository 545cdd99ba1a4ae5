#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "common/JsonSerialization.h"
#include "kits/futures/Futures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QStringList>

#include <tuple>

LOG_MODULE(FeatureModuleNames::kLightings_Evision_Base);

namespace {

using namespace LightingsDeviceFormat;

const QString kAvailable = QStringLiteral("available");
constexpr char kInitializeContext[] = "Lightings_Evision_Base::initialize";
constexpr char kWriteTag[] = "Lightings_Evision_Base::writeData";
constexpr char kReadTag[] = "Lightings_Evision_Base::readData";

LightingParameters::MappingTable mappingTableOf(const QJsonObject& config)
{
    const QJsonValue name = config.value(QLatin1String("mappingTable"));
    bool known = false;
    const int value = QMetaEnum::fromType<LightingParameters::MappingTable>().keyToValue(
        name.toString().toLatin1().constData(), &known);
    if (!name.isString() || !known) {
        LOG_WARNING << "No known \"mappingTable\" in the lighting configuration (" << name.toString()
                    << "): the Regular table is used";
        return LightingParameters::Regular;
    }
    return static_cast<LightingParameters::MappingTable>(value);
}

// "{Container; Size: 4; Data = 29, 35, 41, 47}"
QString containerText(const QVector<int>& values)
{
    if (values.isEmpty())
        return QStringLiteral("{Container; Size: 0; No data}");
    QStringList items;
    for (const int value : values)
        items << QString::number(value);
    return QStringLiteral("{Container; Size: %1; Data = %2}").arg(values.size()).arg(items.join(QStringLiteral(", ")));
}

// True when every part finished without being cancelled; what each part finished with is not consulted.
template <typename Tuple>
bool noneCanceled(const Tuple& results)
{
    return std::apply([](const auto&... item) { return (item.has_value() && ...); }, results);
}

// True when the keyboard took every part.
template <typename Tuple>
bool allTaken(const Tuple& results)
{
    return std::apply([](const auto&... item) { return (item.value_or(false) && ...); }, results);
}

} // namespace

Lightings_Evision_Base::Lightings_Evision_Base(const std::weak_ptr<DeviceController>& controller,
                                               const QJsonValue& config, const QList<std::any>& transports)
    : ILightings(controller, config),
      m_initializeFuture(UtilsQt::createCanceledFuture<bool>()),
      m_settings([defaults = LightingsSettings_v0_3_9::loadDefaults(
                      config.toObject().value(QLatin1String("defaults")).toArray())](int profile) {
          return profile < defaults.size() ? defaults.at(profile) : LightingsSettings_v0_3_9{};
      })
{
    LOG_DEBUG << "Lightings_Evision_Base";
    m_memory = TransportRules::syncMemoryOrElement0(transports);
    m_memory->propagateInvalidationTo(this);
    m_dependencyWatcher.propagateInvalidationTo(this);

    const QJsonObject object = config.toObject();
    m_mappingTable = mappingTableOf(object);
    if (hasLightingsEnabled() && object.contains(QLatin1String("lightingsEnabledOffset")))
        m_lightingsEnabledOffset = int(JsonSerialization::readUInt32(object.value(QLatin1String("lightingsEnabledOffset"))));

    m_resyncTimer.setSingleShot(true);
    connect(&m_resyncTimer, &QTimer::timeout, this, [this] {
        if (!lifetimeContext() || !m_dependencyWatcher.isSatisfied())
            return;
        writeRecordsLeft();
        if (recordOwes(profileIndex()))
            initialize();
    });

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                     [this](const DeviceControllerPtr& device) { setUpDependencies(device); });
}

Lightings_Evision_Base::~Lightings_Evision_Base()
{
    LOG_DEBUG << "~Lightings_Evision_Base";
}

QStringList Lightings_Evision_Base::names() const
{
    return ILightings::names() << QStringLiteral("Lightings_Evision_Base");
}

void Lightings_Evision_Base::setUpDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_customColorsWrite.finish(true);

    if (auto hwProfiles = device->getFeature<IHwProfiles>(true)) {
        LOG_DEBUG << "Device has profiles support";
        m_hwProfiles = hwProfiles;
        m_hwProfiles->propagateInvalidationTo(this);
        m_settings.setProfilesCount(m_hwProfiles->profilesCount());
        m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IHwProfiles"), kAvailable, {true}, false);
    }

    m_deviceInfo = device->getFeature<IDeviceInfo>(true);
    m_eventsMonitor = device->getFeature<IEventsMonitor>(true);
    m_deviceUid = device->getFeature<IDeviceUid>(true);
    const QList<std::pair<const char*, bool>> required{
        {"IDeviceInfo", bool(m_deviceInfo)}, {"IEventsMonitor", bool(m_eventsMonitor)}, {"IDeviceUid", bool(m_deviceUid)}};
    for (const auto& [name, present] : required) {
        if (!present) {
            LOG_WARNING << "Required feature " << name << " is missing: " << featureName() << " stays unavailable";
            return;
        }
    }

    for (const DeviceKeys::Info& key : m_deviceInfo->keysInfo()) {
        if (!key.additionalLedIndexes.isEmpty())
            m_additionalLeds.insert(key.keyIndex, key.additionalLedIndexes);
    }
    m_eventsMonitor->propagateInvalidationTo(this);
    m_deviceUid->propagateInvalidationTo(this);

    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IDeviceUid"), kAvailable, {true}, false);
    watchPairingLink(m_dependencyWatcher, device);
    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IEventsMonitor"), kAvailable, {true}, false);

    m_dependencyWatcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_dependencyWatcher.isSatisfied())
        initialize();

    QObject* context = lifetimeContext();
    connect(m_eventsMonitor.get(), &IEventsMonitor::settingsChanged, context, [this] { reloadLightingSettings(); });
    // While the first initialisation runs, a switch starts it again: the one
    // running loaded the profile selected before.
    const auto initializeIfAvailable = [this] {
        if (available() || m_dependencyWatcher.isSatisfied())
            initialize();
    };
    if (ProfilesController* profiles = ProfilesController::instance()) {
        connect(profiles, &ProfilesController::selectedProfileChanged, context, initializeIfAvailable,
                Qt::QueuedConnection);
    } else {
        LOG_WARNING << "No profiles controller: profile switches will not reach " << featureName();
    }
    if (m_settings.isArray()) {
        connect(m_hwProfiles.get(), &IHwProfiles::currentIndexChanged, context, initializeIfAvailable,
                Qt::QueuedConnection);
        m_switchWait.follow(m_hwProfiles, context, [this] { initialize(); });
    }
}

int Lightings_Evision_Base::profileIndex() const
{
    return m_settings.isArray() ? m_settings.currentIndex() : 0;
}

void Lightings_Evision_Base::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* lifetime = lifetimeContext();
    if (!lifetime || !m_deviceUid)
        return;
    if (m_switchWait.holdBack(m_hwProfiles.get(), &m_settings, featureName()))
        return;
    m_settings.setup(names().constLast(), m_deviceUid->uid(), settingsCategory());
    m_owed.setup(OwedWrites::deviceOf(controller(), m_deviceUid->uid()), settingsCategory(), everyBlock());
    const int prevIndex = m_settings.currentIndex();
    const quint32 prevProfile = m_settings.loadedFrom();
    const LightingsSettings_v0_3_9 before = m_settings.reload();
    if (m_settings.isArray() && m_hwProfiles)
        m_settings.setCurrentIndex(m_hwProfiles->currentIndex());
    // The block left carries the audio overlay while music plays: no record
    // holds it, so that block owes its header, written without the overlay.
    if (m_settings.currentIndex() != prevIndex && headerAddress(1) != headerAddress(0) &&
        (m_audioReactiveOverlay || !m_overlayRequest.isFinished()))
        m_owed.owe(blockOf(prevIndex, Part::Header));

    // Only the same record of the same profile may be left unwritten: a read-back
    // still on its way was issued for it and is taken. Another profile's record
    // is written even when it holds the same values, as the keyboard may hold a
    // change of its own that the read-back, issued for the profile left, no
    // longer brings into the program.
    const bool sameRecord = m_settings.loadedFrom() == prevProfile && m_settings.currentIndex() == prevIndex;
    if (sameRecord && before == current() && available() && !recordOwes(profileIndex())) {
        LOG_DEBUG << "No settings changes present skip initiaize";
        writeRecordsLeft();
        return;
    }

    if (!m_initializeFuture.isFinished()) {
        LOG_DEBUG << "Cancel running initialize future";
    } else if (m_settingsSnapshot) {
        LOG_INFO << "Started a new future while an old future is already finished => don't overwrite last settings";
    } else {
        m_settingsSnapshot = before;
    }

    // A superseded attempt's merge lives on its own context, so it finishes cancelled.
    delete m_initializeContext.data();
    m_initializeContext = new QObject(lifetime);
    setInitInProgress(true);
    const QFuture<bool> attempt = writeAll();
    m_initializeFuture = attempt;
    writeRecordsLeft();
    UtilsQt::onFinished(attempt, initContext(),
                        [this](const QFuture<bool>& finished) { onInitializeFinished(finished); });
}

void Lightings_Evision_Base::onInitializeFinished(const QFuture<bool>& attempt)
{
    const BoolOperationResult outcome =
        BoolOperationResult::fromRetryingResult(kInitializeContext, UtilsQt::resultOf(attempt));
    if (outcome.isCanceled())
        return;

    const bool newest = attempt == m_initializeFuture;
    if (newest)
        setInitInProgress(false);
    if (outcome.isOk()) {
        if (!newest) {
            LOG_INFO << "intermediate finished future => wait for new future to update values";
            return;
        }
        // The feature is available once an attempt ends; while a part of the
        // record is still owed, the device did not take it, and its failures
        // in a row go on (markOutOfStep has counted this one).
        if (!available() || !recordOwes(profileIndex()))
            setAvailable(true);
        // Without a held record (a superseded attempt that failed has restored it
        // already) there is nothing to compare: the record stays, nothing is emitted.
        if (const std::optional<LightingsSettings_v0_3_9> before = std::exchange(m_settingsSnapshot, std::nullopt))
            emitChanges(*before);
        return;
    }

    LOG_ERROR << "Failed to initialize Lightings_Evision_Base: " << outcome;
    if (!newest)
        return;
    // The record and hardware profile loaded stay: they are the selected
    // profile's, and a later save must not put another profile's record there.
    // The keyboard is out of step with them until a write lands.
    if (const std::optional<LightingsSettings_v0_3_9> before = std::exchange(m_settingsSnapshot, std::nullopt))
        emitChanges(*before);
    markOutOfStep();
}

void Lightings_Evision_Base::markOutOfStep()
{
    if (m_resyncTimer.isActive())
        return;
    LOG_WARNING << "The keyboard did not take the lighting: it is written again";
    m_resyncTimer.start(failedAgain(zelModuleLogger));
}

bool Lightings_Evision_Base::followUpPending() const
{
    return ILightings::followUpPending() || m_resyncTimer.isActive();
}

void Lightings_Evision_Base::emitChanges(const LightingsSettings_v0_3_9& before)
{
    const LightingsSettings_v0_3_9& now = current();
    if (before.brightness != now.brightness)
        emit brightnessChanged(now.brightness);
    if (before.delay != now.delay)
        emit delayChanged(now.delay);
    if (before.mode != now.mode)
        emit modeChanged(now.mode);
    if (before.random != now.random)
        emit isRandomChanged(now.random);
    if (before.direction != now.direction)
        emit directionChanged(now.direction);
    if (before.color != now.color)
        emit colorChanged(now.color);
    if (before.customColors != now.customColors)
        emit customColorsChanged(now.customColors);
    if (before.lightingsEnabled != now.lightingsEnabled)
        emit lightingsEnabledChanged(now.lightingsEnabled);
}

QFuture<bool> Lightings_Evision_Base::writeAll()
{
    const QFuture<bool> enabled =
        hasLightingsEnabled() ? writeLightingsEnabled(false) : UtilsQt::createReadyFuture(true);
    const QFuture<bool> header = writeLightingsHeader(false);
    // Colours changed for another record while a block was being written stay
    // with the chain that writes them; the current record's go with this write.
    if (m_customColorsDirtyRecord == profileIndex())
        m_customColorsDirty = false;
    const QFuture<bool> colors = availableModes().contains(LightingParameters::Custom)
                                     ? writeCustomColorsBlock(profileIndex(), current().customColors)
                                     : UtilsQt::createReadyFuture(true);
    const auto all = UtilsQt::mergeFuturesAll(m_initializeContext, enabled, header, colors);
    using All = std::tuple<std::optional<bool>, std::optional<bool>, std::optional<bool>>;
    return UtilsQt::convert(all, m_initializeContext, [this](const All& results) {
        // A part the keyboard did not take leaves it out of step: written again later.
        if (!allTaken(results))
            markOutOfStep();
        return noneCanceled(results);
    });
}

QFuture<bool> Lightings_Evision_Base::writeLightingsHeader(bool save, QFuture<ProtocolUtilities::WriteResult>* request)
{
    LOG_DEBUG << "writeLightingsHeader";
    if (save)
        m_settings.save();
    m_headerWrites.advance();
    const LightingsHeader header = LightingsHeader::fromSettings(current(), m_mappingTable, m_audioReactiveOverlay);
    LOG_DEBUG << "prepareHeader";
    return m_owed.track(blockOf(profileIndex(), Part::Header),
                        writeData(Protocol::CmdId::ModeTableWrite, header.toBytes(), headerAddress(profileIndex()), request),
                        OwedWrites::Covers::Whole, lifetimeContext());
}

QFuture<bool> Lightings_Evision_Base::writeLightingsEnabled(bool save)
{
    LOG_DEBUG << "writeLightingsEnabled";
    if (save)
        m_settings.save();
    m_enabledWrites.advance();
    return m_owed.track(blockOf(profileIndex(), Part::Switch),
                        writeData(Protocol::CmdId::ModeTableWrite,
                                  LightingsEnabledPacket::fromEnabled(current().lightingsEnabled).toBytes(),
                                  profileIndex() * kModeTableBlockSize + m_lightingsEnabledOffset),
                        OwedWrites::Covers::Whole, lifetimeContext());
}

QFuture<bool> Lightings_Evision_Base::writeData(Protocol::CmdId command, const QByteArray& data, int address,
                                              QFuture<ProtocolUtilities::WriteResult>* request)
{
    LOG_DEBUG << "writeData";
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const auto write = m_memory->writeTableWithSession(command, data, address, false, false);
    if (request)
        *request = write;
    return ProtocolUtilities::toBoolFuture(write, context, kWriteTag);
}

void Lightings_Evision_Base::leaveAudioReactiveOverlay()
{
    LOG_INFO << "Leaving the audio overlay: the header is written without it";
    m_audioReactiveOverlay = false;
    m_headerWrites.advance();
    const LightingsHeader header = LightingsHeader::fromSettings(current(), m_mappingTable, false);
    const auto write = m_memory->writeTable(Protocol::CmdId::ModeTableWrite, header.toBytes(), headerAddress(profileIndex()));
    // Nothing of the feature is left to wait with: a context of its own holds the
    // memory (and with it the transport) until the write has finished.
    auto* keeper = new QObject();
    UtilsQt::onFinished(write, keeper, [keeper, memory = m_memory](const QFuture<ProtocolUtilities::WriteResult>&) {
        delete keeper;
    });
}

QFuture<QByteArray> Lightings_Evision_Base::readData(Protocol::CmdId command, quint16 length, int address)
{
    LOG_DEBUG << "readData";
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<QByteArray>();
    const auto read = m_memory->readTable(command, length, address, false);
    return UtilsQt::convert(read, context, [](const ProtocolUtilities::ReadResult& result) {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(kReadTag, result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return QByteArray();
        }
        return std::get<QByteArray>(result);
    });
}

QFuture<bool> Lightings_Evision_Base::watched(const QFuture<bool>& write)
{
    // The keyboard may run another hardware profile by the time the write is
    // tried again; the block this one was for owes its record (OwedWrites).
    UtilsQt::onFinished(write, lifetimeContext(), [this](const QFuture<bool>& done) {
        const std::optional<bool> taken = UtilsQt::resultOf(done);
        if (taken == std::optional<bool>(false))
            markOutOfStep();
        else if (taken)
            clearFailures();
    });
    return write;
}

QString Lightings_Evision_Base::blockOf(int record, Part part) const
{
    switch (part) {
    case Part::Header:
        // The side lighting's header lies in one block for every record.
        return headerAddress(1) == headerAddress(0) ? QStringLiteral("shared/header")
                                                    : QStringLiteral("%1/header").arg(record);
    case Part::Switch:
        return QStringLiteral("%1/switch").arg(record);
    case Part::Colors:
        return QStringLiteral("%1/colours").arg(record);
    }
    return {};
}

QStringList Lightings_Evision_Base::everyBlock() const
{
    QStringList blocks;
    const int records = m_settings.isArray() ? m_settings.count() : 1;
    for (int record = 0; record < records; ++record) {
        blocks << blockOf(record, Part::Header);
        if (hasLightingsEnabled())
            blocks << blockOf(record, Part::Switch);
        if (availableModes().contains(LightingParameters::Custom))
            blocks << blockOf(record, Part::Colors);
    }
    blocks.removeDuplicates();
    return blocks;
}

bool Lightings_Evision_Base::recordOwes(int record) const
{
    // A header shared by every record is the current one's to write.
    const bool header = (record == profileIndex() || headerAddress(1) != headerAddress(0)) &&
                        m_owed.needsRewrite(blockOf(record, Part::Header));
    return header || m_owed.needsRewrite(blockOf(record, Part::Switch)) ||
           m_owed.needsRewrite(blockOf(record, Part::Colors));
}

void Lightings_Evision_Base::writeRecordsLeft()
{
    // A software profile selected but not loaded yet: its initialisation writes them.
    if (!m_settings.holdsSelected())
        return;
    const int records = m_settings.isArray() ? m_settings.count() : 1;
    for (int record = 0; record < records; ++record) {
        if (record != profileIndex() && recordOwes(record))
            writeRecordLeft(record);
    }
}

void Lightings_Evision_Base::writeRecordLeft(int record)
{
    LOG_INFO << "The lighting of hardware profile " << record << " is written again into its block";
    const LightingsSettings_v0_3_9 settings = m_settings.valueAt(record);
    QObject* context = lifetimeContext();
    QList<QFuture<bool>> writes;
    // The write generations are left alone: they would drop a read-back of the
    // block the keyboard runs, which this write does not touch.
    // The side lighting's header lies in one block for every profile, which the
    // current one's writes keep: only its switch is the left profile's.
    if (headerAddress(1) != headerAddress(0) && m_owed.needsRewrite(blockOf(record, Part::Header))) {
        const LightingsHeader header = LightingsHeader::fromSettings(settings, m_mappingTable, false);
        writes << m_owed.track(blockOf(record, Part::Header),
                               writeData(Protocol::CmdId::ModeTableWrite, header.toBytes(), headerAddress(record)),
                               OwedWrites::Covers::Whole, context);
    }
    if (hasLightingsEnabled() && m_owed.needsRewrite(blockOf(record, Part::Switch))) {
        writes << m_owed.track(blockOf(record, Part::Switch),
                               writeData(Protocol::CmdId::ModeTableWrite,
                                         LightingsEnabledPacket::fromEnabled(settings.lightingsEnabled).toBytes(),
                                         record * kModeTableBlockSize + m_lightingsEnabledOffset),
                               OwedWrites::Covers::Whole, context);
    }
    if (availableModes().contains(LightingParameters::Custom) && m_owed.needsRewrite(blockOf(record, Part::Colors)))
        writes << writeCustomColorsBlock(record, settings.customColors);
    for (const QFuture<bool>& write : writes) {
        UtilsQt::onFinished(write, context, [this](const QFuture<bool>& done) {
            if (UtilsQt::resultOf(done) == std::optional<bool>(false) && !m_resyncTimer.isActive())
                m_resyncTimer.start(failedAgain(zelModuleLogger));
        });
    }
}

void Lightings_Evision_Base::readBackAgain(int record)
{
    if (m_readBacksOwedFrom != m_settings.loadedFrom())
        m_readBacksOwed.clear();
    m_readBacksOwedFrom = m_settings.loadedFrom();
    m_readBacksOwed.insert(record);
    if (readBackDue())
        return; // the read-back due reads this record too
    // One chain for every record, bounded as the feature base bounds it.
    IDeviceFeature::readBackAgain([this] {
        const QSet<int> owed = std::exchange(m_readBacksOwed, {});
        if (m_readBacksOwedFrom != m_settings.loadedFrom() || !m_settings.holdsSelected())
            return;
        for (const int record : owed)
            readBack(record);
    });
}

Lightings_Evision_Base::ReadBackFate Lightings_Evision_Base::fateOf(const WriteGeneration& writes,
                                                                    const WriteGeneration::Ticket& ticket,
                                                                    const char* group, bool oneBlockForAll) const
{
    // Still the record it was read for, or another software profile: the usual rule.
    const bool sameProfile = ticket.profile == m_settings.loadedFrom() && m_settings.holdsSelected();
    if (ticket.record == m_settings.currentIndex() || !sameProfile)
        return writes.outdates(ticket, m_settings, zelModuleLogger, group) ? ReadBackFate::Drop : ReadBackFate::Take;
    // A hardware profile left: its block still holds what the keyboard changed
    // there, which the record is to follow; unless the bytes are one block's for
    // every record (then the current one's write has replaced them).
    if (oneBlockForAll) {
        LOG_INFO << group << " read back for a hardware profile no longer current: the reply is not taken";
        return ReadBackFate::Drop;
    }
    if (writes.takenIntoItsRecord(ticket, m_settings))
        return ReadBackFate::Take;
    LOG_INFO << group << " of hardware profile " << ticket.record << " is read again";
    return ReadBackFate::ReadAgain;
}

bool Lightings_Evision_Base::headerLeftToTheKeyboard(const WriteGeneration::Ticket& headerTicket) const
{
    // Turning the lighting on and an initialisation write the program's header
    // too, over what the keyboard changed; another record's read is not this one's.
    return headerTicket.generation == m_headerWrites.ticket(m_settings).generation &&
           headerTicket.profile == m_settings.loadedFrom() && m_settings.holdsSelected() &&
           headerTicket.record == m_settings.currentIndex();
}

// ---- setters and getters --------------------------------------------------------

QFuture<bool> Lightings_Evision_Base::setMode(LightingParameters::Mode mode)
{
    LOG_DEBUG << "setMode";
    current().mode = mode;
    return watched(writeLightingsHeader(true));
}

LightingParameters::Mode Lightings_Evision_Base::getMode() const
{
    LOG_DEBUG << "getMode";
    return current().mode;
}

QFuture<bool> Lightings_Evision_Base::setBrightness(int brightness)
{
    LOG_DEBUG << "setBrightness";
    current().brightness = brightness;
    return watched(writeLightingsHeader(true));
}

int Lightings_Evision_Base::getBrightness() const
{
    LOG_DEBUG << "getBrightness";
    return current().brightness;
}

QFuture<bool> Lightings_Evision_Base::setDirection(LightingParameters::Direction direction)
{
    LOG_DEBUG << "setDirection";
    current().direction = direction;
    return watched(writeLightingsHeader(true));
}

LightingParameters::Direction Lightings_Evision_Base::getDirection() const
{
    LOG_DEBUG << "getDirection";
    return current().direction;
}

QFuture<bool> Lightings_Evision_Base::setDelay(int delay)
{
    LOG_DEBUG << "setDelay";
    current().delay = delay;
    return watched(writeLightingsHeader(true));
}

int Lightings_Evision_Base::getDelay() const
{
    LOG_DEBUG << "getDelay";
    return current().delay;
}

QFuture<bool> Lightings_Evision_Base::setRandom(LightingParameters::RandomFlag flag)
{
    LOG_DEBUG << "setRandom";
    current().random = flag;
    return watched(writeLightingsHeader(true));
}

LightingParameters::RandomFlag Lightings_Evision_Base::getRandom() const
{
    LOG_DEBUG << "getRandom";
    return current().random;
}

QFuture<bool> Lightings_Evision_Base::setColor(const QColor& color)
{
    LOG_DEBUG << "setColor";
    current().color = color;
    return watched(writeLightingsHeader(true));
}

QColor Lightings_Evision_Base::getColor() const
{
    LOG_DEBUG << "getColor";
    return current().color;
}

QVector<QColor> Lightings_Evision_Base::getCustomColors() const
{
    LOG_DEBUG << "getCustomColors";
    return current().customColors;
}

bool Lightings_Evision_Base::getLightingsEnabled() const
{
    LOG_DEBUG << "getLightingsEnabled";
    return current().lightingsEnabled;
}

QFuture<bool> Lightings_Evision_Base::setLightingsEnabled(bool on)
{
    LOG_DEBUG << "setLightingsEnabled";
    if (on == current().lightingsEnabled)
        return UtilsQt::createReadyFuture(true);
    current().lightingsEnabled = on;
    const QFuture<bool> enabled = watched(writeLightingsEnabled(true));
    if (!on)
        return enabled;
    QObject* context = lifetimeContext();
    const QFuture<bool> header = watched(writeLightingsHeader(false));
    const auto both = UtilsQt::mergeFuturesAll(context, enabled, header);
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    return UtilsQt::convert(both, context, [](const Both& results) { return noneCanceled(results); });
}

QFuture<bool> Lightings_Evision_Base::setAudioReactiveOverlay(bool on)
{
    LOG_DEBUG << "setAudioReactiveOverlay";
    if (on == m_audioReactiveOverlay)
        return UtilsQt::createReadyFuture(true);
    m_audioReactiveOverlay = on;
    return writeLightingsHeader(false, &m_overlayRequest);
}

// ---- custom colours -------------------------------------------------------------

QFuture<bool> Lightings_Evision_Base::setCustomColors(const QVector<QColor>& colors)
{
    LOG_DEBUG << "setCustomColors";
    if (!available()) {
        LOG_CRITICAL << "Assertion failed: " << "available()";
    }
    current().customColors = updateAdditionalLedsColors(colors);
    // Stored at once, as every setter stores: an initialisation while the block is
    // being written reloads the record and would otherwise lose these colours.
    m_settings.save();
    // The chain writes one record's colours next: another record's change that
    // it no longer carries is owed, and written again apart.
    if (m_customColorsDirty && m_customColorsDirtyRecord != profileIndex()) {
        m_owed.owe(blockOf(m_customColorsDirtyRecord, Part::Colors));
        markOutOfStep();
    }
    m_customColorsDirty = true;
    m_customColorsDirtyRecord = profileIndex();
    if (m_customColorsWrite.isFinished()) {
        emit writeInProgressChanged(true);
        m_customColorsWrite = UtilsQt::Promise<bool>();
        return writeCustomColors();
    }
    return m_customColorsWrite.future();
}

QFuture<bool> Lightings_Evision_Base::writeCustomColors()
{
    LOG_DEBUG << "writeCustomColors";
    m_customColorsDirty = false;
    // The record the colours were changed for, though the keyboard may run another by now.
    const int record = m_customColorsDirtyRecord;
    const QVector<QColor> colors =
        record == profileIndex() ? current().customColors : m_settings.valueAt(record).customColors;
    const QFuture<bool> write = writeCustomColorsBlock(record, colors);
    UtilsQt::onFinished(write, lifetimeContext(), [this](const QFuture<bool>& finished) {
        const std::optional<bool> result = UtilsQt::resultOf(finished);
        if (!result) {
            LOG_ERROR << "Failed to write custom colors";
            m_customColorsWrite.finish(false);
            emit writeInProgressChanged(false);
            return;
        }
        if (m_customColorsDirty) {
            LOG_WARNING << "Writing of updated custom colors continues...";
            writeCustomColors();
            return;
        }
        m_settings.save();
        if (!*result)
            markOutOfStep();
        m_customColorsWrite.finish(*result);
        emit writeInProgressChanged(false);
    });
    return write;
}

QFuture<bool> Lightings_Evision_Base::writeCustomColorsBlock(int record, const QVector<QColor>& colors)
{
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    const int address = m_hwProfiles ? record * int(m_hwProfiles->customLightingsOffset()) : 0;
    const auto writeBlock = [this, address, colors] {
        LOG_DEBUG << "prepareCustomColors";
        return writeData(Protocol::CmdId::CustomColorsWrite, customColorsBlock(colors, m_indexTable), address);
    };
    QFuture<bool> write;
    if (m_indexTable || !supportsIndexTable()) {
        write = writeBlock();
    } else {
        const QFuture<QByteArray> read = readData(Protocol::CmdId::CustomColorsTableRead, kCustomColorsCount, 0);
        write = UtilsQt::convert(read, context, [this, writeBlock](const QByteArray& bytes) {
            m_indexTable = indexTableFromBytes(bytes);
            if (!m_indexTable) {
                LOG_ERROR << "Failed to read custom colors index table!";
                return UtilsQt::createReadyFuture(false);
            }
            return writeBlock();
        });
    }
    return m_owed.track(blockOf(record, Part::Colors), write, OwedWrites::Covers::Whole, context);
}

QVector<QColor> Lightings_Evision_Base::updateAdditionalLedsColors(const QVector<QColor>& colors) const
{
    LOG_DEBUG << "updateAdditionalLedsColors";
    QVector<QColor> result = colors;
    for (auto it = m_additionalLeds.cbegin(); it != m_additionalLeds.cend(); ++it) {
        if (it.key() < 0 || it.key() >= colors.size())
            continue;
        const QColor color = colors.at(it.key());
        LOG_DEBUG << "Setting color " << color.name() << " for additional leds: " << containerText(it.value());
        for (const int led : it.value()) {
            if (led >= 0 && led < result.size())
                result[led] = color;
        }
    }
    return result;
}

// ---- changes made on the keyboard ---------------------------------------------

void Lightings_Evision_Base::reloadLightingSettings()
{
    LOG_DEBUG << "reloadLightingSettings";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until Lightings_Evision_Base becomes available";
        return;
    }
    readBack(profileIndex());
}

void Lightings_Evision_Base::readBack(int record)
{
    if (!hasLightingsEnabled()) {
        readLightingsHeader(record);
        return;
    }
    WriteGeneration::Ticket ticket = m_enabledWrites.ticket(m_settings);
    ticket.record = record;
    WriteGeneration::Ticket headerTicket = m_headerWrites.ticket(m_settings);
    headerTicket.record = record;
    const int address = record * kModeTableBlockSize + m_lightingsEnabledOffset;
    // The keyboard switches its lighting by itself: it counts once two reads in a row agree.
    const SteadyReads::Read<bool> read = [this, address](int n) {
        const QFuture<QByteArray> bytes =
            readData(Protocol::CmdId::ModeTableRead, SteadyReads::lengthOf(LightingsEnabledPacket::kSize, n), address);
        return UtilsQt::convert(bytes, lifetimeContext(), [](const QByteArray& reply) -> std::optional<std::optional<bool>> {
            const auto packet = LightingsEnabledPacket::fromBytes(reply);
            if (!packet) {
                LOG_ERROR << "Failed to read LightingsEnabledPacket";
                return std::optional<std::optional<bool>>(std::in_place);
            }
            return std::optional<std::optional<bool>>(std::in_place, packet->enabled());
        });
    };
    const auto wanted = [this, ticket, headerTicket] {
        const ReadBackFate fate = fateOf(m_enabledWrites, ticket, "Lighting switch", false);
        if (fate == ReadBackFate::Drop) {
            // A newer write that turned the lighting off carries no header: the
            // keyboard's change of effect or speed is still to be taken, from a
            // read issued after that write.
            if (headerLeftToTheKeyboard(headerTicket))
                readBackAgain(ticket.record);
            return false;
        }
        if (fate == ReadBackFate::ReadAgain) {
            // The keyboard's change is still to be taken.
            readBackAgain(ticket.record);
            return false;
        }
        return true;
    };
    SteadyReads::run<bool>(lifetimeContext(), read, wanted, [this, ticket](const SteadyReads::Outcome<bool>& outcome) {
        if (!outcome.steady) {
            // The keyboard's change is still to be taken.
            if (!outcome.failed) {
                LOG_WARNING << "No two reads in a row of the lighting switch of hardware profile " << ticket.record
                            << " agreed in " << SteadyReads::kReads << " reads: it is read again later";
            }
            readBackAgain(ticket.record);
            return;
        }
        const bool on = *outcome.steady;
        if (ticket.record != profileIndex()) {
            // Not shown: the record only follows its block, header included.
            LightingsSettings_v0_3_9 record = m_settings.valueAt(ticket.record);
            if (record.lightingsEnabled != on) {
                record.lightingsEnabled = on;
                m_settings.saveAt(ticket.record, record);
            }
            readLightingsHeader(ticket.record);
            return;
        }
        if (on == current().lightingsEnabled) {
            readLightingsHeader(ticket.record);
            return;
        }
        // The read-back ends here: the device was followed.
        readBackSettled();
        current().lightingsEnabled = on;
        m_settings.save();
        emit lightingsEnabledChanged(on);
        if (on) {
            // The keyboard shows the program's effect again.
            writeLightingsHeader(false);
        }
    }, Evision::answersInDoubtOf(m_memory));
}

void Lightings_Evision_Base::readLightingsHeader(int record)
{
    WriteGeneration::Ticket ticket = m_headerWrites.ticket(m_settings);
    ticket.record = record;
    const int address = headerAddress(record);
    // Replies carry no request number: a slow keyboard may still hold an
    // older read's reply that the queue no longer waits for (it was sent
    // twice, or came later than the queue's memory of owed replies), and hand
    // it to this read. A header counts once two reads in a row give it.
    const SteadyReads::Read<QByteArray> read = [this, address](int n) {
        const QFuture<QByteArray> bytes =
            readData(Protocol::CmdId::ModeTableRead, SteadyReads::lengthOf(LightingsHeader::kSize, n), address);
        return UtilsQt::convert(bytes, lifetimeContext(), [](const QByteArray& reply) -> std::optional<std::optional<QByteArray>> {
            if (!LightingsHeader::fromBytes(reply)) {
                LOG_ERROR << "Failed to reload lightings header";
                return std::optional<std::optional<QByteArray>>(std::in_place);
            }
            return std::optional<std::optional<QByteArray>>(std::in_place, reply.left(LightingsHeader::kSize));
        });
    };
    const auto wanted = [this, ticket] {
        const ReadBackFate fate = fateOf(m_headerWrites, ticket, "Lighting header", headerAddress(1) == headerAddress(0));
        if (fate == ReadBackFate::ReadAgain) {
            // The keyboard's change is still to be taken.
            readBackAgain(ticket.record);
        }
        return fate == ReadBackFate::Take;
    };
    SteadyReads::run<QByteArray>(lifetimeContext(), read, wanted, [this, ticket](const SteadyReads::Outcome<QByteArray>& outcome) {
        if (!outcome.steady) {
            if (!outcome.failed) {
                LOG_WARNING << "No two reads in a row of the lighting header of hardware profile " << ticket.record
                            << " agreed in " << SteadyReads::kReads << " reads: it is read again later";
            }
            readBackAgain(ticket.record);
            return;
        }
        readBackSettled();
        const auto header = LightingsHeader::fromBytes(*outcome.steady);
        const bool shown = ticket.record == profileIndex();
        LightingsSettings_v0_3_9 record = shown ? current() : m_settings.valueAt(ticket.record);
        const LightingsSettings_v0_3_9 was = record;
        if (record.lightingsEnabled)
            record.brightness = header->brightness;
        record.delay = header->speed;
        if (const auto direction = header->decodedDirection())
            record.direction = *direction;
        if (const auto mode = header->decodedMode(m_mappingTable))
            record.mode = *mode;
        if (!shown) {
            if (!(record == was))
                m_settings.saveAt(ticket.record, record);
            LOG_DEBUG << "Lighting header of hardware profile " << ticket.record << " taken into its record";
            return;
        }
        current() = record;
        m_settings.save();
        emitChanges(was);
    }, Evision::answersInDoubtOf(m_memory));
}

void Lightings_Evision_Base::releaseReferences()
{
    if (m_memory && m_memory->isValid() && (m_audioReactiveOverlay || !m_overlayRequest.isFinished()))
        leaveAudioReactiveOverlay();
    m_dependencyWatcher.invalidate();
    m_deviceUid.reset();
    m_deviceInfo.reset();
    m_hwProfiles.reset();
    m_eventsMonitor.reset();
    m_memory.reset();
}

QVector<ModeTable::Field> Lightings_Evision_Base::modeTableFields() const
{
    // The main header moves with the profile's block; the side's stays in block 0.
    const int header = headerAddress(0);
    const auto addressing =
        headerAddress(1) != header ? ModeTable::Addressing::PerProfile : ModeTable::Addressing::Block0;
    QVector<ModeTable::Field> fields{{header, LightingsHeader::kSize, addressing}};
    if (hasLightingsEnabled())
        fields.append({m_lightingsEnabledOffset, LightingsEnabledPacket::kSize, ModeTable::Addressing::PerProfile});
    return fields;
}
