#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "kits/futures/Futures.h"
#include "kits/log/LogContainer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

LOG_MODULE(FeatureModuleNames::kSOCD_Vorlan);

namespace {

const char* const kClassName = "SOCD_Vorlan";

bool isMacLayer(LayersParameters::Layers layer)
{
    return layer == LayersParameters::MacDefault || layer == LayersParameters::MacFn;
}

// "SOCDLayers": names and numbers as the shared reader takes them; any other
// element stands for WinDefault.
LayersParameters::LayersList readLayers(const QJsonValue& json)
{
    QJsonArray elements;
    for (const QJsonValue& element : json.toArray())
        elements.append(element.isString() || element.isDouble() ? element : QJsonValue(0));
    return enumListFromConfig<LayersParameters::Layers>(elements);
}

// The layer an owed block's payload names; nothing where it names none (a record from elsewhere).
std::optional<LayersParameters::Layers> layerIn(const QJsonValue& payload)
{
    try {
        return JsonSerialization::readEnum<LayersParameters::Layers>(payload);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* onOff(bool enabled)
{
    return enabled ? "enabled" : "disabled";
}

} // namespace

std::optional<SOCD_Vorlan::SOCDEnablingPacket> SOCD_Vorlan::SOCDEnablingPacket::parse(const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    return SOCDEnablingPacket{quint8(reply.at(0))};
}

SOCD_Vorlan::SOCD_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& transports)
    : FeatureBase(controller, config),
      m_settings(&SOCD_VorlanSettings_v0_3_11_1::defaults)
{
    LOG_DEBUG << "SOCD_Vorlan";
    loadConfig(config.toObject());
    // Without table memory the feature stays unavailable; the search has said why.
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    // Every standard dependency, and a new initialisation on either profile switch.
    setDependencyFlags(DependencyFlags{true, true, true, true, true});
}

SOCD_Vorlan::~SOCD_Vorlan()
{
    LOG_DEBUG << "~SOCD_Vorlan";
}

void SOCD_Vorlan::loadConfig(const QJsonObject& config)
{
    const QJsonValue maxPairs = config.value(QLatin1String("maxPairsCount"));
    const double count = maxPairs.toDouble(kDefaultMaxPairsCount);
    m_maxPairsCount = maxPairs.isDouble() && count == double(int(count)) ? int(count) : kDefaultMaxPairsCount;

    if (const QJsonValue layers = config.value(QLatin1String("SOCDLayers")); !layers.isUndefined()) {
        m_layers = readLayers(layers);
        LOG_DEBUG << "The SOCD layers (" << Log::container(m_layers) << ") loaded from config";
    }
    if (const QJsonValue offset = config.value(QLatin1String("SOCDPairsLayerOffset")); !offset.isUndefined()) {
        m_pairsLayerOffset = JsonSerialization::readUInt32(offset);
        LOG_DEBUG << "The SOCD pairs layers offset (" << m_pairsLayerOffset << ") loaded from config";
    }
    if (const QJsonValue offset = config.value(QLatin1String("SOCDEnablingLayerOffset")); !offset.isUndefined()) {
        m_enablingLayerOffset = JsonSerialization::readUInt32(offset);
        LOG_DEBUG << "The SOCD enabling layers offset (" << m_enablingLayerOffset << ") loaded from config";
    }
    if (const QJsonValue shortcut = config.value(QLatin1String("hasKnownShortcut")); shortcut.isBool())
        m_hasKnownShortcut = shortcut.toBool();
}

QStringList SOCD_Vorlan::names() const
{
    return {QString::fromLatin1(kClassName)};
}

Settings::Category SOCD_Vorlan::settingsCategory() const
{
    return Settings::Category::SOCD;
}

IFeatureSettings* SOCD_Vorlan::settings()
{
    return &m_settings;
}

void SOCD_Vorlan::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    m_basicInfo = controller->getFeature<BasicInfo_Vorlan>();
    if (m_basicInfo)
        m_basicInfo->propagateInvalidationTo(this);
    // The tables are sized by the keyboard's key count.
    dependencyWatcher().addPropertyToWatch(controller, QStringLiteral("BasicInfo_Vorlan"), QStringLiteral("available"),
                                           {true}, false);
    if (m_hasKnownShortcut && eventsMonitor() && lifetimeContext())
        connect(eventsMonitor().get(), &IEventsMonitor::settingsChanged, lifetimeContext(),
                [this] { checkEnabledState(); });
}

void SOCD_Vorlan::initialize()
{
    LOG_DEBUG << "initialize";
    if (!m_memory || !lifetimeContext()) {
        // Logged once where the memory was looked for; retrying cannot bring it.
        return;
    }
    if (waitForHardwareProfileSwitch())
        return;
    m_settings.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    m_owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), settingsCategory(),
                 everyBlock());
    const int previousIndex = m_settings.currentIndex();
    emit pairsAboutToChange();
    const SOCD_VorlanSettings_v0_3_11_1 before = m_settings.reload();
    if (m_settings.isArray() && hwProfiles())
        m_settings.setCurrentIndex(hwProfiles()->currentIndex());
    emit pairsChanged();
    const SOCD_VorlanSettings_v0_3_11_1& now = m_settings.current();
    if (now.enabled != before.enabled)
        emit enabledChanged(now.enabled);
    if (now.activeLayer != before.activeLayer)
        emit activeLayerChanged(now.activeLayer);

    const bool writtenEnabled = now.enabled;
    const QFuture<bool> pairs = writeAllPairs();
    const QFuture<bool> switchWrite = enableSOCD(writtenEnabled);
    rewriteOwedBlocks();
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    const QFuture<Both> both = UtilsQt::mergeFuturesAll(lifetimeContext(), pairs, switchWrite);
    UtilsQt::onFinished(both, initContext(), [this, previousIndex, writtenEnabled](const QFuture<Both>& finished) {
        QList<std::optional<bool>> results;
        if (const std::optional<Both> outcome = UtilsQt::resultOf(finished))
            results = {std::get<0>(*outcome), std::get<1>(*outcome)};
        else
            results = {std::nullopt};
        concludeInitialize(results, previousIndex, writtenEnabled);
    });
}

void SOCD_Vorlan::concludeInitialize(const QList<std::optional<bool>>& results, int previousIndex,
                                     bool writtenEnabled)
{
    const BoolOperationResult outcome = BoolOperationResult::fromBoolList("SOCD_Vorlan::initialize", results);
    if (outcome.isOk()) {
        setAvailable(true);
        return;
    }
    LOG_ERROR << "Failed to initialize SOCD_Vorlan: " << outcome;
    if (m_settings.isArray()) {
        emit pairsAboutToChange();
        m_settings.setCurrentIndex(previousIndex);
        emit pairsChanged();
        if (m_settings.current().enabled != writtenEnabled)
            emit enabledChanged(m_settings.current().enabled);
    }
    retryInitialization(outcome.isCanceled(), zelModuleLogger);
}

bool SOCD_Vorlan::enabled() const
{
    return m_settings.current().enabled;
}

void SOCD_Vorlan::setEnabled(bool enabled)
{
    LOG_DEBUG << "setEnabled";
    if (enabled == m_settings.current().enabled) {
        LOG_INFO << "SOCD already " << onOff(enabled) << ", skipping update.";
        return;
    }
    // A switch the keyboard did not take would leave it apart from what the program shows and keeps.
    resyncOnFailure(enableSOCD(enabled));
    m_settings.current().enabled = enabled;
    m_settings.save();
    emit enabledChanged(enabled);
}

LayersParameters::Layers SOCD_Vorlan::activeLayer() const
{
    return m_settings.current().activeLayer;
}

void SOCD_Vorlan::setActiveLayer(LayersParameters::Layers layer)
{
    LOG_DEBUG << "setActiveLayer";
    if (layer == m_settings.current().activeLayer)
        return;
    emit pairsAboutToChange();
    m_settings.current().activeLayer = layer;
    m_settings.save();
    emit activeLayerChanged(layer);
    emit pairsChanged();
}

const QList<SOCDPair>* SOCD_Vorlan::activePairsIfAny() const
{
    const SOCD_VorlanSettings_v0_3_11_1& current = m_settings.current();
    const auto list = current.pairs.constFind(current.activeLayer);
    return list == current.pairs.cend() ? nullptr : &list.value();
}

QList<SOCDPair>& SOCD_Vorlan::activePairs()
{
    SOCD_VorlanSettings_v0_3_11_1& current = m_settings.current();
    return current.pairs[current.activeLayer];
}

int SOCD_Vorlan::pairCount() const
{
    const QList<SOCDPair>* pairs = activePairsIfAny();
    return pairs ? pairs->size() : 0;
}

bool SOCD_Vorlan::isListIndex(int index, const char* errorPrefix) const
{
    if (index >= 0 && index < m_maxPairsCount && index < pairCount())
        return true;
    LOG_ERROR << errorPrefix << index;
    return false;
}

SOCDPair SOCD_Vorlan::at(int index) const
{
    LOG_DEBUG << "at";
    if (!isListIndex(index, "Invalid pair index: "))
        return {};
    return activePairsIfAny()->at(index);
}

bool SOCD_Vorlan::editPair(int index, const SOCDPair& pair)
{
    const bool appends = index == pairCount() && index < m_maxPairsCount;
    if (index < 0 || index >= m_maxPairsCount || (!appends && index > pairCount())) {
        LOG_ERROR << "Invalid pair index: " << index;
        return false;
    }
    QList<SOCDPair>& pairs = activePairs();
    if (appends) {
        pairs.append(pair);
    } else {
        if (pairs.at(index) == pair) {
            LOG_INFO << "Pair not changed, skipping update.";
            return false;
        }
        pairs[index] = pair;
    }
    m_settings.save();
    if (pair.isComplete() && m_owed.needsRewrite(pairsBlock(currentProfile(), activeLayer()))) {
        // The layer group owes an earlier change: the whole of it carries this one too.
        resyncOnFailure(writeAllPairs());
    } else if (pair.isComplete()) {
        if (const std::optional<QByteArray> packet = prepareSOCDPairPacket(pair))
            resyncOnFailure(writeSOCDPair(*packet, false));
    } else {
        LOG_INFO << "SOCD pair is incomplete; skipping device write until both keys are selected.";
    }
    emit pairChanged(index);
    return true;
}

void SOCD_Vorlan::removePair(int index)
{
    LOG_DEBUG << "removePair";
    if (!isListIndex(index, "checkPairIndex pair index: "))
        return;
    const SOCDPair removed = activePairs().takeAt(index);
    m_settings.save();
    if (!removed.isComplete())
        return;
    if (m_owed.needsRewrite(pairsBlock(currentProfile(), activeLayer())))
        resyncOnFailure(writeAllPairs());
    else if (const std::optional<QByteArray> packet = prepareSOCDPairPacket(removed))
        resyncOnFailure(writeSOCDPair(*packet, true));
}

std::pair<quint8, quint8> SOCD_Vorlan::modeFlags(SOCDPair::Mode mode)
{
    switch (mode) {
    case SOCDPair::Last:
        return {0x00, 0x00};
    case SOCDPair::First:
        return {0x10, 0x20};
    case SOCDPair::Second:
        return {0x20, 0x10};
    case SOCDPair::Neutral:
        return {0x30, 0x30};
    }
    LOG_ERROR << "Unknown SOCD mode";
    return {0x00, 0x00};
}

int SOCD_Vorlan::keysNumber() const
{
    return m_basicInfo ? m_basicInfo->keysNumber() : 0;
}

std::optional<quint8> SOCD_Vorlan::keyIndexOf(DeviceKeys::Key key) const
{
    const int index = deviceInfo() ? deviceInfo()->keyIndexOf(key) : -1;
    // The tables hold one byte per index, and only as many entries as the keyboard has keys.
    if (index < 0 || index >= keysNumber() || index > 0xFF) {
        LOG_WARNING << "SOCD key " << key << " has no place in the keyboard's tables (index " << index << " of "
                    << keysNumber() << " keys); its pair is skipped";
        return std::nullopt;
    }
    return quint8(index);
}

std::optional<QByteArray> SOCD_Vorlan::prepareSOCDPairPacket(const SOCDPair& pair) const
{
    const std::optional<quint8> first = keyIndexOf(pair.firstKey);
    const std::optional<quint8> second = keyIndexOf(pair.secondKey);
    if (!first || !second)
        return std::nullopt;
    const auto [flagOfFirst, flagOfSecond] = modeFlags(pair.mode);
    QByteArray packet(kPairPacketSize, '\0');
    packet[0] = char(*second);
    packet[1] = char(flagOfFirst);
    packet[kPairEntrySize] = char(*first);
    packet[kPairEntrySize + 1] = char(flagOfSecond);
    return packet;
}

int SOCD_Vorlan::currentProfile() const
{
    return m_settings.isArray() ? m_settings.currentIndex() : 0;
}

qint64 SOCD_Vorlan::baseOffset(quint8 table, int profile, LayersParameters::Layers layer) const
{
    if (!m_settings.isArray())
        return 0;
    const bool pairsTable = table == kPairsTable;
    const qint64 layerPart = isMacLayer(layer) ? (pairsTable ? m_pairsLayerOffset : m_enablingLayerOffset) : 0;
    const qint64 stride = !hwProfiles() ? 0
        : (pairsTable ? hwProfiles()->SOCDPairsOffset() : hwProfiles()->SOCDEnablingOffset());
    return layerPart + profile * stride;
}

QFuture<bool> SOCD_Vorlan::writeData(quint8 table, const QByteArray& data, int offset)
{
    return writeDataAt(currentProfile(), activeLayer(), table, data, offset);
}

QFuture<bool> SOCD_Vorlan::writeDataAt(int profile, LayersParameters::Layers layer, quint8 table,
                                       const QByteArray& data, int offset)
{
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<bool>();
    // The configured offsets are 32-bit: a block beyond what the memory can address is never written.
    const qint64 at = baseOffset(table, profile, layer) + offset;
    if (offset < 0 || at > std::numeric_limits<int>::max()) {
        LOG_ERROR << "SOCD table 0x" << QString::number(table, 16) << " offset " << at << " is out of range";
        return UtilsQt::createReadyFuture(false);
    }
    const auto write = m_memory->writeTableWithSession(table, data, int(at));
    return ProtocolUtilities::toBoolFuture(write, context, "SOCD_Vorlan::writeData");
}

QFuture<bool> SOCD_Vorlan::enableSOCD(bool enabled)
{
    return enableSOCDAt(currentProfile(), enabled);
}

QFuture<bool> SOCD_Vorlan::enableSOCDAt(int profile, bool enabled)
{
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<bool>();
    const auto form = ModeTable::kSOCD_Vorlan.write;
    // A read of the switch is of the current profile's byte; another's write leaves its reply good.
    if (profile == currentProfile())
        m_switchWrites.advance();
    const auto write = m_memory->writeTable(ModeTable::kWriteCommand, QByteArray(1, char(enabled ? 1 : 0)),
                                            ModeTable::address(ModeTable::kSocdEnabled, profile),
                                            form.extendedAddressing, form.forceChecksum);
    return m_owed.track(switchBlock(profile), ProtocolUtilities::toBoolFuture(write, context, "SOCD_Vorlan::enableSOCD"),
                        OwedWrites::Covers::Whole, context);
}

QFuture<bool> SOCD_Vorlan::writeSOCDPair(const QByteArray& packet, bool remove)
{
    LOG_DEBUG << "writeSOCDPair";
    if (packet.size() != kPairPacketSize) {
        LOG_CRITICAL << "Assertion failed: " << "packet.size() == 8";
        return UtilsQt::createReadyFuture(false);
    }
    const quint8 firstIndex = quint8(packet.at(kPairEntrySize));
    const quint8 secondIndex = quint8(packet.at(0));
    const QByteArray marker(1, char(remove ? 0 : 1));
    const QByteArray zeros(kPairEntrySize, '\0');
    const QVector<QFuture<bool>> writes{
        writeData(kEnablingTable, marker, secondIndex),
        writeData(kEnablingTable, marker, firstIndex),
        writeData(kPairsTable, remove ? zeros : packet.left(kPairEntrySize), kPairEntrySize * firstIndex),
        writeData(kPairsTable, remove ? zeros : packet.mid(kPairEntrySize), kPairEntrySize * secondIndex),
    };
    const QFuture<bool> all =
        UtilsQt::convert(UtilsQt::mergeFutures(lifetimeContext(), writes), lifetimeContext(),
                         [](const QVector<std::optional<bool>>& results) {
                             return std::all_of(results.cbegin(), results.cend(),
                                                [](const std::optional<bool>& ok) { return ok.value_or(false); });
                         });
    return m_owed.track(pairsBlock(currentProfile(), activeLayer()), all, OwedWrites::Covers::Part, lifetimeContext(),
                        JsonSerialization::writeEnum(activeLayer()));
}

QFuture<bool> SOCD_Vorlan::writeAllPairs()
{
    LOG_DEBUG << "writeAllPairs";
    const QList<SOCDPair>* pairs = activePairsIfAny();
    return writeLayer(currentProfile(), activeLayer(), pairs ? *pairs : QList<SOCDPair>());
}

QFuture<bool> SOCD_Vorlan::writeLayer(int profile, LayersParameters::Layers layer, const QList<SOCDPair>& pairs)
{
    const int keys = keysNumber();
    QByteArray enabling(keys, '\0');
    QByteArray pairsImage(kPairEntrySize * keys, '\0');
    for (const SOCDPair& pair : pairs) {
        if (!pair.isComplete())
            continue;
        const std::optional<QByteArray> packet = prepareSOCDPairPacket(pair);
        if (!packet)
            continue;
        const int first = quint8(packet->at(kPairEntrySize));
        const int second = quint8(packet->at(0));
        enabling[first] = enabling[second] = char(1);
        pairsImage.replace(kPairEntrySize * first, kPairEntrySize, packet->left(kPairEntrySize));
        pairsImage.replace(kPairEntrySize * second, kPairEntrySize, packet->mid(kPairEntrySize));
    }
    const QFuture<bool> enablingWrite = writeDataAt(profile, layer, kEnablingTable, enabling);
    const QFuture<bool> pairsWrite = writeDataAt(profile, layer, kPairsTable, pairsImage);
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    const QFuture<bool> both =
        UtilsQt::convert(UtilsQt::mergeFuturesAll(context, enablingWrite, pairsWrite), context, [](const Both& results) {
            // A write that failed counts as much as one that was cancelled:
            // the initialisation retries either way.
            const bool ok = std::get<0>(results).value_or(false) && std::get<1>(results).value_or(false);
            if (!ok) {
                LOG_ERROR << "Failed to write SOCD pairs into the device";
            }
            return ok;
        });
    return m_owed.track(pairsBlock(profile, layer), both, OwedWrites::Covers::Whole, context,
                        JsonSerialization::writeEnum(layer));
}

void SOCD_Vorlan::checkEnabledState()
{
    LOG_DEBUG << "checkEnabledState";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until SOCD_Vorlan becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return;
    const WriteGeneration::Ticket ticket = m_switchWrites.ticket(m_settings);
    const int address = ModeTable::address(ModeTable::kSocdEnabled, currentProfile());
    // The keyboard switches SOCD by itself: the switch counts once two reads in a row agree.
    const SteadyReads::Read<bool> read = [this, context, address](int n) {
        const auto bytes = m_memory->readTable(ModeTable::kReadCommand,
                                               quint16(SteadyReads::lengthOf(ModeTable::kSocdEnabled.size, n)), address,
                                               ModeTable::kSOCD_Vorlan.read.forceChecksum);
        return UtilsQt::convert(bytes, context,
                                [](const ProtocolUtilities::ReadResult& result) -> std::optional<std::optional<bool>> {
            const WriteOperationResult outcome =
                WriteOperationResult::fromWriteResult("SOCD_Vorlan::checkEnabledState", result);
            if (!outcome.isOk()) {
                ProtocolUtilities::logProtocolError(outcome, QString());
                return std::optional<std::optional<bool>>(std::in_place);
            }
            const std::optional<SOCDEnablingPacket> packet = SOCDEnablingPacket::parse(std::get<QByteArray>(result));
            if (!packet)
                return std::optional<std::optional<bool>>(std::in_place);
            return std::optional<std::optional<bool>>(std::in_place, packet->enabled());
        });
    };
    const auto wanted = [this, ticket] { return !m_switchWrites.outdates(ticket, m_settings, zelModuleLogger, "SOCD switch"); };
    SteadyReads::run<bool>(context, read, wanted, [this](const SteadyReads::Outcome<bool>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Failed to load SOCD_Vorlan enabled state";
            else
                LOG_WARNING << "No two reads in a row of the SOCD switch agreed in " << SteadyReads::kReads
                            << " reads: the shown state is kept";
            return;
        }
        const bool enabled = *outcome.steady;
        LOG_DEBUG << "SOCD_Vorlan state loaded: " << (enabled ? "true" : "false");
        if (enabled == m_settings.current().enabled) {
            LOG_DEBUG << "SOCD_Vorlan state wasn't updated yet.";
            return;
        }
        m_settings.current().enabled = enabled;
        m_settings.save();
        LOG_INFO << "SOCD_Vorlan state changed to " << onOff(enabled);
        emit enabledChanged(enabled);
    }, Evision::answersInDoubtOf(m_memory));
}

QString SOCD_Vorlan::pairsBlock(int profile, LayersParameters::Layers layer) const
{
    // With one value every layer lies in the one block.
    const bool mac = m_settings.isArray() && isMacLayer(layer);
    return QStringLiteral("%1/%2").arg(profile).arg(mac ? QStringLiteral("mac") : QStringLiteral("windows"));
}

QStringList SOCD_Vorlan::everyBlock() const
{
    QStringList blocks;
    const int profiles = m_settings.isArray() ? m_settings.count() : 1;
    for (int profile = 0; profile < profiles; ++profile) {
        blocks << switchBlock(profile) << pairsBlock(profile, LayersParameters::WinDefault)
               << pairsBlock(profile, LayersParameters::MacDefault);
    }
    blocks.removeDuplicates();
    return blocks;
}

QString SOCD_Vorlan::switchBlock(int profile)
{
    return QStringLiteral("%1/switch").arg(profile);
}

void SOCD_Vorlan::rewriteOwedBlocks()
{
    const int profiles = m_settings.isArray() ? m_settings.count() : 1;
    for (const QString& block : m_owed.toRewrite()) {
        bool known = false;
        const int profile = block.section(QLatin1Char('/'), 0, 0).toInt(&known);
        const QString part = block.section(QLatin1Char('/'), 1);
        const bool named = part == QLatin1String("switch") || part == QLatin1String("windows") || part == QLatin1String("mac");
        if (!known || !named || profile < 0 || profile >= profiles) {
            LOG_WARNING << "SOCD block " << block << " is owed, but the keyboard has no such block: nothing is written";
            continue;
        }
        const SOCD_VorlanSettings_v0_3_11_1 value = m_settings.valueAt(profile);
        if (part == QLatin1String("switch")) {
            LOG_INFO << "SOCD switch of hardware profile " << profile
                     << " is written again: the keyboard has not confirmed it";
            resyncOnFailure(enableSOCDAt(profile, value.enabled));
            continue;
        }
        // The layer the group was last written from, or the group's own where the record says none.
        const bool mac = part == QLatin1String("mac");
        LayersParameters::Layers layer = mac ? LayersParameters::MacDefault : LayersParameters::WinDefault;
        if (const std::optional<LayersParameters::Layers> noted = layerIn(m_owed.payload(block));
            noted && isMacLayer(*noted) == mac)
            layer = *noted;
        LOG_INFO << "SOCD pairs of layer " << layer << " in hardware profile " << profile
                 << " are written again: the keyboard has not confirmed them";
        resyncOnFailure(writeLayer(profile, layer, value.pairs.value(layer)));
    }
}

void SOCD_Vorlan::releaseReferences()
{
    FeatureBase::releaseReferences();
    m_basicInfo.reset();
    m_memory.reset();
}

QVector<ModeTable::Field> SOCD_Vorlan::modeTableFields() const
{
    return {ModeTable::kSocdEnabled};
}
