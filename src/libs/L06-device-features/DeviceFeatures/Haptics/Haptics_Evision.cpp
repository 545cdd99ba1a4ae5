#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableByte.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"
#include "kits/futures/Futures.h"
#include "kits/futures/MergeFutures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kHaptics_Evision);

namespace {

const char* const kClassName = "Haptics_Evision";

constexpr ModeTable::Field kIndexField = ModeTable::kHapticPreset;
constexpr ModeTable::FeatureForms kForms = ModeTable::kHaptics_Evision;
static_assert(kIndexField.size == Haptics_Evision::PresetIndexPacket::kSize);

template <typename E>
std::optional<int> enumValue(const QString& key)
{
    bool known = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(key.toUtf8().constData(), &known);
    return known ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<Haptics_Evision::PresetIndexPacket> Haptics_Evision::PresetIndexPacket::parse(const QByteArray& reply)
{
    if (reply.size() < kSize)
        return std::nullopt;
    return PresetIndexPacket{quint8(reply.at(0))};
}

QByteArray Haptics_Evision::presetRecord(const HapticsPreset& preset)
{
    const char record[kPresetRecordSize] = {
        char(preset.tickMode),          char(preset.tickDistance),
        char(preset.tickForce),         char(preset.tickLength),
        char(preset.speedCompensation), char(preset.freeWheelingEnabled ? 1 : 0),
        char(preset.freeWheelingThreshold),
    };
    return QByteArray(record, kPresetRecordSize);
}

Haptics_Evision::Haptics_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                 const QList<std::any>& transports)
    : IHaptics(controller, config)
    , m_defaults(loadDefaults(config[QLatin1String("defaults")]))
    , m_settings([this](int) { return defaultSettings(); })
{
    LOG_DEBUG << "Haptics_Evision";
    // resetPreset and the completion of short stored lists take the defaults by index.
    if (m_defaults.size() < properties().presetsCount) {
        throw std::invalid_argument(QStringLiteral("Haptics_Evision: \"defaults\" holds %1 presets, fewer than "
                                                   "\"presetsCount\" %2")
                                        .arg(m_defaults.size())
                                        .arg(properties().presetsCount)
                                        .toStdString());
    }
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = false;
    flags.usesHwProfiles = false;
    flags.usesEventsMonitor = true;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = false;
    setDependencyFlags(flags);
}

Haptics_Evision::~Haptics_Evision()
{
    LOG_DEBUG << "~Haptics_Evision";
}

QStringList Haptics_Evision::names() const
{
    return IHaptics::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* Haptics_Evision::settings()
{
    return &m_settings;
}

QList<HapticsPreset> Haptics_Evision::loadDefaults(const QJsonValue& defaults)
{
    QList<HapticsPreset> presets;
    for (const QJsonValue& element : defaults.toArray()) {
        LOG_DEBUG << "Loading defaults from json: "
                  << Log::raw(QString::fromUtf8(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact)));
        const QJsonObject object = element.toObject();
        HapticsPreset preset;
        if (object.contains(QLatin1String("name")))
            preset.name = object.value(QLatin1String("name")).toString();
        if (object.contains(QLatin1String("tickMode"))) {
            const QJsonValue mode = object.value(QLatin1String("tickMode"));
            // A text naming no tick mode refuses the whole configuration.
            preset.tickMode = mode.isString() ? enumValue<HapticsProperties::TickMode>(mode.toString()).value()
                                              : JsonSerialization::readInt32(mode);
        }
        const auto readInteger = [&object](const char* key, int& field) {
            if (object.contains(QLatin1String(key)))
                field = JsonSerialization::readInt32(object.value(QLatin1String(key)));
        };
        readInteger("tickDistance", preset.tickDistance);
        readInteger("tickForce", preset.tickForce);
        readInteger("tickLength", preset.tickLength);
        readInteger("speedCompensation", preset.speedCompensation);
        readInteger("freeWheelingThreshold", preset.freeWheelingThreshold);
        if (object.contains(QLatin1String("freeWheelingEnabled")))
            JsonUtils::readBool(object.value(QLatin1String("freeWheelingEnabled")), preset.freeWheelingEnabled);
        presets.append(preset);
    }
    return presets;
}

HapticsPreset Haptics_Evision::translateDefaultPreset(const HapticsPreset& preset)
{
    const std::optional<int> nameEnum = enumValue<HapticsProperties::PresetName>(preset.name);
    if (!nameEnum.has_value()) {
        // Not one of the factory names: the catalogue's text is shown as it stands.
        LOG_CRITICAL << "Assertion failed: " << "nameEnum.has_value()";
        return preset;
    }
    HapticsPreset translated = preset;
    translated.name = translatedPresetNameString(*nameEnum);
    return translated;
}

Haptics_EvisionSettings Haptics_Evision::defaultSettings() const
{
    Haptics_EvisionSettings settings;
    settings.presets.reserve(m_defaults.size());
    for (const HapticsPreset& preset : m_defaults)
        settings.presets.append(translateDefaultPreset(preset));
    return settings;
}

void Haptics_Evision::completePresets(QList<HapticsPreset>& presets) const
{
    const int count = properties().presetsCount;
    if (presets.size() >= count)
        return;
    LOG_WARNING << "Stored presets: " << presets.size() << " of " << count << "; the rest are the defaults";
    for (int index = presets.size(); index < count; ++index)
        presets.append(translateDefaultPreset(m_defaults.at(index)));
}

void Haptics_Evision::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    if (eventsMonitor() && lifetimeContext()) {
        connect(eventsMonitor().get(), &IEventsMonitor::settingsChanged, lifetimeContext(),
                [this] { reloadPresetIndex(); });
    }
}

void Haptics_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    // Without table memory there is nothing to write to; the search has said so once.
    if (!m_memory)
        return;
    m_settings.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const Haptics_EvisionSettings before = m_settings.reload();
    completePresets(m_settings.current().presets);

    QObject* context = initContext();
    if (!context)
        return;
    // Every record goes into the queue before the index byte.
    const QFuture<bool> presets = writeHapticsPresets();
    const QFuture<bool> index = setSelectedPresetIndex(m_settings.current().currentIndex);
    UtilsQt::onFinished(UtilsQt::mergeFuturesAll(context, presets, index), context, [this, before](const auto& merged) {
        const char* const tag = "Haptics_Evision::initialize";
        const auto results = UtilsQt::resultOf(merged);
        const BoolOperationResult outcome =
            results ? BoolOperationResult::combine(tag, *results) : BoolOperationResult::canceled(tag);
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize Haptics_Evision: "))
            return;
        setAvailable(true);
        const Haptics_EvisionSettings& now = m_settings.current();
        if (now.currentIndex != before.currentIndex)
            emit selectedPresetChanged(now.currentIndex);
        for (int i = 0; i < properties().presetsCount; ++i) {
            if (i >= before.presets.size() || now.presets.at(i) != before.presets.at(i))
                emit presetChanged(i);
        }
    });
}

const HapticsPreset& Haptics_Evision::at(int index) const
{
    LOG_DEBUG << "at";
    return m_settings.current().presets.at(index);
}

int Haptics_Evision::selectedPreset() const
{
    return m_settings.current().currentIndex;
}

bool Haptics_Evision::editPreset(int index, const HapticsPreset& preset)
{
    LOG_DEBUG << "editPreset";
    if (!isValidPresetIndex(index)) {
        LOG_ERROR << "Invalid preset index:" << index;
        return false;
    }
    QList<HapticsPreset>& presets = m_settings.current().presets;
    completePresets(presets);
    if (presets.at(index) == preset) {
        LOG_INFO << "Preset not changed, skipping update.";
        return false;
    }
    presets[index] = preset;
    m_settings.save();
    // A record the mouse did not take is written again with the others.
    resyncOnFailure(writeHapticsPreset(index));
    return true;
}

bool Haptics_Evision::resetPreset(int index)
{
    LOG_DEBUG << "resetPreset";
    if (!isValidPresetIndex(index)) {
        LOG_ERROR << "Invalid preset index:" << index;
        return false;
    }
    return editPreset(index, translateDefaultPreset(m_defaults.at(index)));
}

QFuture<bool> Haptics_Evision::setSelectedPreset(int index)
{
    LOG_DEBUG << "setSelectedPreset";
    if (index == m_settings.current().currentIndex || !isValidPresetIndex(index))
        return UtilsQt::createReadyFuture(false);
    m_settings.current().currentIndex = index;
    m_settings.save();
    emit selectedPresetChanged(index);
    // A choice the mouse did not take is written again with everything else.
    return resyncOnFailure(setSelectedPresetIndex(index));
}

QFuture<bool> Haptics_Evision::writeHapticsPreset(int index)
{
    LOG_DEBUG << "writeHapticsPreset";
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<bool>();
    const auto write = m_memory->writeTable(kPresetTable, presetRecord(at(index)), index * kPresetRecordSize,
                                            true, true);
    return ProtocolUtilities::toBoolFuture(write, context, "Haptics_Evision::writeHapticsPreset");
}

QFuture<bool> Haptics_Evision::writeHapticsPresets()
{
    LOG_DEBUG << "writeHapticsPresets";
    QVector<QFuture<bool>> writes;
    for (int index = 0; index < properties().presetsCount; ++index)
        writes.append(writeHapticsPreset(index));
    // A write that failed has logged its own error; it fails the whole as a cancelled one does.
    return UtilsQt::convert(UtilsQt::mergeFutures(lifetimeContext(), writes), lifetimeContext(),
                            [](const QVector<std::optional<bool>>& results) {
                                const bool allWritten = std::all_of(results.cbegin(), results.cend(),
                                                                    [](const auto& result) { return result == true; });
                                if (!allWritten) {
                                    LOG_ERROR << "Failed to write haptics presets into the device";
                                }
                                return allWritten;
                            });
}

QFuture<bool> Haptics_Evision::setSelectedPresetIndex(int index)
{
    LOG_DEBUG << "setSelectedPresetIndex";
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<bool>();
    m_indexWrites.advance();
    const auto write = m_memory->writeTable(ModeTable::kWriteCommand, PresetIndexPacket{quint8(index)}.toBytes(),
                                            ModeTable::address(kIndexField, 0), kForms.write.extendedAddressing,
                                            kForms.write.forceChecksum);
    return ProtocolUtilities::toBoolFuture(write, context, "Haptics_Evision::setSelectedPresetIndex");
}

QFuture<Haptics_Evision::PresetIndexPacket> Haptics_Evision::getSelectedPresetIndex()
{
    LOG_DEBUG << "getSelectedPresetIndex";
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<PresetIndexPacket>();
    const auto read = m_memory->readTable(ModeTable::kReadCommand, PresetIndexPacket::kSize,
                                          ModeTable::address(kIndexField, 0), kForms.read.forceChecksum);
    return UtilsQt::convert(read, context, [](const ProtocolUtilities::ReadResult& result) {
        const WriteOperationResult outcome =
            WriteOperationResult::fromWriteResult("Haptics_Evision::getSelectedPresetIndex", result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return std::optional<PresetIndexPacket>();
        }
        return PresetIndexPacket::parse(std::get<QByteArray>(result));
    });
}

void Haptics_Evision::reloadPresetIndex()
{
    LOG_DEBUG << "reloadPresetIndex";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until Haptics_Evision becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return;
    const WriteGeneration::Ticket ticket = m_indexWrites.ticket(m_settings);
    // The user switches the preset on the mouse: the index counts once two reads in a row agree.
    const SteadyReads::Read<quint8> read = [this](int n) {
        return ModeTableByte::steadyRead(m_memory, lifetimeContext(),
                                         {kIndexField, 0, kForms.read, false, "Haptics_Evision::reloadPresetIndex"}, n);
    };
    const auto wanted = [this, ticket] {
        return !m_indexWrites.outdates(ticket, m_settings, zelModuleLogger, "Haptics preset index");
    };
    SteadyReads::run<quint8>(context, read, wanted, [this, ticket](const SteadyReads::Outcome<quint8>& outcome) {
        if (!outcome.steady) {
            // The mouse runs the preset it was switched to: ask again rather than lose it.
            if (outcome.failed)
                LOG_ERROR << "Failed to load Haptics_Evision preset index. Going to retry...";
            else
                LOG_WARNING << "No two reads in a row of the haptics preset index agreed in " << SteadyReads::kReads
                            << " reads: it is read again later";
            readBackAgain([this] { reloadPresetIndex(); });
            return;
        }
        // An index outside the presets would select a record that does not exist.
        if (!isValidPresetIndex(*outcome.steady)) {
            LOG_ERROR << "Failed to load Haptics_Evision preset index";
            return;
        }
        const int index = *outcome.steady;
        LOG_DEBUG << "Preset index loaded: " << index;
        if (index == m_settings.current().currentIndex) {
            LOG_DEBUG << "Preset index wasn't updated yet.";
            readBackSettled();
            return;
        }
        UtilsQt::onFinished(writeHapticsPreset(index), lifetimeContext(), [this, index, ticket](const QFuture<bool>& written) {
            if (UtilsQt::resultOf(written) != true) {
                LOG_ERROR << "Failed to write haptics preset. Going to read the preset index again...";
                readBackAgain([this] { reloadPresetIndex(); });
                return;
            }
            // Settled only once the preset's record is written: a mouse that
            // never takes it is read again within the chain's bound.
            readBackSettled();
            // The user may have chosen a preset while the record was on its way.
            if (m_indexWrites.outdates(ticket, m_settings, zelModuleLogger, "Haptics preset index"))
                return;
            LOG_DEBUG << "Preset index changed to " << index;
            m_settings.current().currentIndex = index;
            emit selectedPresetChanged(index);
            m_settings.save();
        });
    }, Evision::answersInDoubtOf(m_memory));
}

QVector<ModeTable::Field> Haptics_Evision::modeTableFields() const
{
    return {kIndexField};
}

void Haptics_Evision::releaseReferences()
{
    IHaptics::releaseReferences();
    m_memory.reset();
}
