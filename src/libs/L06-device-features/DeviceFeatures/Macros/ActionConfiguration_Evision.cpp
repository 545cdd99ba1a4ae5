#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"

#include "DeviceKeys/ActionRemaps.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "kits/futures/Futures.h"
#include "kits/log/LogContainer.h"

#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kActionConfiguration_Evision);

using Type = ActionParameters::Type;
using DeviceKeys::Key;
using Layers = LayersParameters::Layers;

namespace {

bool isFnLayer(Layers layer)
{
    return layer == LayersParameters::WinFn || layer == LayersParameters::MacFn;
}

bool isModifierKey(Key key)
{
    return key >= Key::modStart && key <= Key::modEnd;
}

bool isKnobMediaKey(DeviceKeys::MediaKey key)
{
    return key >= DeviceKeys::MediaKey::knobStart && key <= DeviceKeys::MediaKey::knobEnd;
}

QList<KeySequence> sequencesOf(const QList<ActionData>& macros)
{
    QList<KeySequence> sequences;
    sequences.reserve(macros.size());
    for (const ActionData& macro : macros)
        sequences << macro.keySequence();
    return sequences;
}

} // namespace

ActionConfiguration_Evision::ActionConfiguration_Evision(const std::weak_ptr<DeviceController>& controller,
                                                         const QJsonValue& config, const QList<std::any>& transports,
                                                         std::unique_ptr<TextTyper> typer)
    : IActionConfiguration(controller, config, std::move(typer))
{
    LOG_DEBUG << "ActionConfiguration_Evision";
    readMappingConfig(config);
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = true;
    flags.usesEventsMonitor = false;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = true;
    setDependencyFlags(flags);
}

ActionConfiguration_Evision::~ActionConfiguration_Evision()
{
    LOG_DEBUG << "~ActionConfiguration_Evision";
}

QStringList ActionConfiguration_Evision::names() const
{
    return {QStringLiteral("IActionConfiguration"), QStringLiteral("ActionConfiguration_Evision")};
}

void ActionConfiguration_Evision::readMappingConfig(const QJsonValue& config)
{
    const QJsonObject object = config.toObject();
    if (const QJsonValue value = object.value(QLatin1String("mappingTableSize")); !value.isUndefined()) {
        const qint64 size = JsonSerialization::readInt64(value);
        if (size < 1 || size > kMaxMappingTableSize) {
            LOG_ERROR << "Mapping table size " << size << " in config is outside 1.." << kMaxMappingTableSize;
            throw std::invalid_argument("mappingTableSize out of range");
        }
        m_mappingTableSize = int(size);
        LOG_DEBUG << "Mapping table size (" << m_mappingTableSize << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("mappingLayers")); !value.isUndefined()) {
        m_mappingLayers = enumListFromConfig<Layers>(value);
        LOG_DEBUG << "The Mapping layers (" << Log::container(m_mappingLayers) << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("mappingLayerOffset")); !value.isUndefined()) {
        m_mappingLayerOffset = JsonSerialization::readUInt32(value);
        LOG_DEBUG << "The mapping layers offset (" << m_mappingLayerOffset << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("mappingFnOffset")); !value.isUndefined()) {
        m_mappingFnOffset = JsonSerialization::readUInt32(value);
        LOG_DEBUG << "The mapping FN layers offset (" << m_mappingFnOffset << ") loaded from config";
    }
    const QJsonObject fnEntries = object.value(QLatin1String("defaultLayoutFNEx")).toObject();
    for (auto it = fnEntries.constBegin(); it != fnEntries.constEnd(); ++it) {
        const int keyIndex = it.key().toInt(nullptr, 10); // not a number: index 0
        const QByteArray command = QByteArray::fromHex(it.value().toString().toUtf8());
        if (command.size() != MappingCommand::kSize) {
            LOG_CRITICAL << "Assertion failed: " << "command.size() == static_cast<int>(sizeof(MappingCommand))";
        }
        // A short value would leave bytes undefined: the key keeps its default entry.
        if (const std::optional<MappingCommand> entry = MappingCommand::fromBytes(command))
            m_defaultLayoutFNEx[keyIndex] = *entry;
    }
}

void ActionConfiguration_Evision::buildDefaultFnLayout()
{
    const auto deviceType = deviceInfo() ? deviceInfo()->deviceType() : DeviceInfoParameters::Keyboard;
    MappingCommand plain;
    plain.bytes[0] = ActionRemaps::actionToCode(ActionParameters::Map, deviceType, Key::Key_Unknown);
    m_defaultFnLayout.clear();
    m_defaultFnLayout.reserve(m_mappingTableSize);
    for (int i = 0; i < m_mappingTableSize; ++i) {
        const auto fixed = m_defaultLayoutFNEx.find(i);
        m_defaultFnLayout.append(fixed == m_defaultLayoutFNEx.end() ? plain : fixed->second);
    }
}

// ---- Initial load ---------------------------------------------------------------

void ActionConfiguration_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (!m_memory) {
        // The catalogue lists the feature without a chip-vendor endpoint: nothing can be written.
        LOG_ERROR << "No chip-vendor memory: key actions stay unavailable";
        return;
    }
    if (waitForHardwareProfileSwitch())
        return;
    setInitInProgress(true);
    // A newer initialisation (another profile switch) supersedes this one.
    const quint64 attempt = ++m_initAttempt;
    if (m_defaultFnLayout.isEmpty())
        buildDefaultFnLayout();
    m_settings.setup(QStringLiteral("ActionConfiguration_Evision"), deviceUid() ? deviceUid()->uid() : 0,
                     Settings::Category::Actions);
    m_owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), Settings::Category::Actions,
                 OwedWrites::recordBlocks(m_settings.isArray() ? m_settings.count() : 1));

    const QFuture<bool> loaded = loadDefaultLayout();
    UtilsQt::onFinished(loaded, initContext(), [this, attempt](const QFuture<bool>& finished) {
        if (attempt != m_initAttempt)
            return;
        const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(
            "ActionConfiguration_Evision::initialize (load)", UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            LOG_ERROR << "Failed to load default mappings: " << outcome << ". Going to retry...";
            retryLater();
            return;
        }
        writeStoredSettings(attempt);
    });
}

void ActionConfiguration_Evision::writeStoredSettings(quint64 attempt)
{
    const int indexBefore = m_settings.currentIndex();
    const ActionsSettings_v0_3_11_1 before = m_settings.reload();
    if (m_settings.isArray() && hwProfiles())
        m_settings.setCurrentIndex(hwProfiles()->currentIndex());
    announceActiveLayer(before.activeLayer);
    LOG_DEBUG << "Actions list: " << size() << ", macros list: " << current().macroList.size();

    const QList<QFuture<bool>> writes = writeWholeRecord(true);
    if (QObject* lifetime = lifetimeContext()) {
        m_owed.track(OwedWrites::recordBlock(profileIndex()), OwedWrites::allTaken(lifetime, writes.toVector()), OwedWrites::Covers::Whole,
                     lifetime);
    }
    writeOwedRecords();

    QObject* context = initContext();
    const auto all = UtilsQt::mergeFutures(context, writes);
    UtilsQt::onFinished(all, context, [this, attempt, indexBefore, before](const auto& finished) {
        if (attempt != m_initAttempt)
            return;
        const auto results = UtilsQt::resultOf(finished);
        const BoolOperationResult outcome =
            results ? BoolOperationResult::combine("ActionConfiguration_Evision::initialize", *results)
                    : BoolOperationResult::canceled("ActionConfiguration_Evision::initialize");
        onStoredSettingsWritten(outcome, indexBefore, before);
    });
}

QList<QFuture<bool>> ActionConfiguration_Evision::writeWholeRecord(bool shown)
{
    QList<QFuture<bool>> writes;
    writes << writeMacroTable(MacroTable::emptyHeader());
    rememberDeviceMacros({});
    if (m_mappingLayers.isEmpty()) {
        writes << writeMappingTable(defaultTableOf(activeLayer()));
    } else {
        for (Layers layer : qAsConst(m_mappingLayers))
            writes << writeMappingTable(defaultTableOf(layer), layer);
    }
    setForceMacroWrite(true);
    for (Layers layer : writtenLayers())
        writes << (shown ? write(listOf(layer), layer) : writeImpl(listOf(layer), layer));
    setForceMacroWrite(false);
    return writes;
}

void ActionConfiguration_Evision::writeOwedRecords()
{
    QObject* context = lifetimeContext();
    if (!context || !m_settings.isArray() || !writeEnabled())
        return;
    const int current = m_settings.currentIndex();
    for (const int record : m_owed.recordsToRewrite(current, m_settings.count())) {
        LOG_INFO << "Key actions of hardware profile " << record << " are written again: the device has not confirmed them";
        // Each write takes its place and values from the record current when it is made.
        m_settings.setCurrentIndex(record);
        const QList<QFuture<bool>> writes = writeWholeRecord(false);
        m_settings.setCurrentIndex(current);
        resyncOnFailure(m_owed.track(OwedWrites::recordBlock(record), OwedWrites::allTaken(context, writes.toVector()),
                                     OwedWrites::Covers::Whole, context));
    }
    // The macros remembered are another profile's table's now: the next macro
    // edit here writes this profile's table again first.
}

void ActionConfiguration_Evision::onStoredSettingsWritten(const BoolOperationResult& outcome, int indexBefore,
                                                          const ActionsSettings_v0_3_11_1& before)
{
    if (!outcome.isOk()) {
        LOG_ERROR << "Failed to write settings on the device: " << outcome << ". Going to retry...";
        if (m_settings.isArray()) {
            const Layers shown = activeLayer();
            m_settings.setCurrentIndex(indexBefore);
            announceActiveLayer(shown);
        }
        retryLater();
        return;
    }
    LOG_DEBUG << "Loaded settings successfully overwritten on the device";
    setAvailable(true);
    setInitInProgress(false);
    if (current() != before || (m_settings.isArray() && m_settings.currentIndex() != indexBefore))
        emit actionsSettingsChanged();
    m_settings.current().inited = true;
    m_settings.save();
}

void ActionConfiguration_Evision::retryLater()
{
    // Failed loads are tried again without limit; a lost dependency drops the timer with the context.
    if (QObject* context = initContext())
        QTimer::singleShot(retryDelay(), context, [this] { initialize(); });
}

QFuture<bool> ActionConfiguration_Evision::loadDefaultLayout()
{
    if (m_defaultLayout.size() == m_mappingTableSize)
        return UtilsQt::createReadyFuture(true);
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const auto length = quint16(m_mappingTableSize * MappingCommand::kSize);
    const auto read = m_memory->readTable(Protocol::CmdId::DefaultLayoutRead, length, 0);
    return UtilsQt::convert(read, context, [this](const ProtocolUtilities::ReadResult& result) {
        const WriteOperationResult outcome =
            WriteOperationResult::fromWriteResult("ActionConfiguration_Evision::loadDefaultLayout", result);
        if (!outcome.isOk()) {
            LOG_ERROR << "Failed to read default mapping table: " << outcome;
            return false;
        }
        const QByteArray bytes = std::get<QByteArray>(result);
        if (bytes.size() < m_mappingTableSize * MappingCommand::kSize) {
            LOG_ERROR << "Failed to read default mapping table: " << bytes.size() << " bytes for "
                      << m_mappingTableSize << " entries";
            return false;
        }
        MappingTable layout;
        layout.reserve(m_mappingTableSize);
        for (int i = 0; i < m_mappingTableSize; ++i)
            layout.append(*MappingCommand::fromBytes(bytes.mid(i * MappingCommand::kSize, MappingCommand::kSize)));
        m_defaultLayout = std::move(layout);
        LOG_DEBUG << "Default mapping table loaded (" << m_mappingTableSize << " entries)";
        return true;
    });
}

// ---- Mapping memory -------------------------------------------------------------

MappingPlacement ActionConfiguration_Evision::placement() const
{
    MappingPlacement where;
    if (m_settings.isArray() && hwProfiles()) {
        where.profileStride = hwProfiles()->mappingOffset();
        where.profileIndex = m_settings.currentIndex();
    }
    where.layered = !m_mappingLayers.isEmpty();
    where.layerOffset = m_mappingLayerOffset;
    where.fnOffset = m_mappingFnOffset;
    return where;
}

int ActionConfiguration_Evision::profileIndex() const
{
    return m_settings.isArray() ? m_settings.currentIndex() : 0;
}

QFuture<bool> ActionConfiguration_Evision::writeMappingTable(const MappingCommand& command, LayerOpt layer,
                                                             std::optional<qint64> size, std::optional<int> offset)
{
    return writeMappingTable(MappingTable{command}, layer, size, offset);
}

QFuture<bool> ActionConfiguration_Evision::writeMappingTable(const MappingTable& table, LayerOpt layer,
                                                             std::optional<qint64> size, std::optional<int> offset)
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const QByteArray data = toBytes(table).left(int(size.value_or(table.size() * MappingCommand::kSize)));
    const auto write = m_memory->writeTableWithSession(Protocol::CmdId::KeyMappingWrite, data,
                                                       placement().offsetOf(offset.value_or(0), layer));
    return ProtocolUtilities::toBoolFuture(write, context, "ActionConfiguration_Evision::writeMappingTable");
}

const MappingTable& ActionConfiguration_Evision::defaultTableOf(Layers layer) const
{
    return isFnLayer(layer) ? m_defaultFnLayout : m_defaultLayout;
}

QList<QFuture<bool>> ActionConfiguration_Evision::writeInternal(const QList<ActionData>& actions, Layers layer,
                                                                bool useDefaults)
{
    if (!writeEnabled()) {
        LOG_INFO << "Writing is currently disabled and will be skipped";
        return {};
    }
    const MappingTable& defaults = defaultTableOf(layer);
    QList<QFuture<bool>> writes;
    for (const ActionData& action : actions) {
        if (!action.isCompleted()) {
            LOG_WARNING << "Action " << Log::raw(action.title) << " is not completed";
            continue;
        }
        const int keyIndex = action.keyIndex;
        if (keyIndex >= m_mappingTableSize || (useDefaults && keyIndex >= defaults.size())) {
            LOG_WARNING << "Action " << Log::raw(action.title) << " has key index " << keyIndex
                        << " outside the mapping table of " << m_mappingTableSize << " entries: not written";
            continue;
        }
        const MappingCommand command = useDefaults ? defaults.at(keyIndex) : mappingCommandFor(action);
        writes << writeMappingTable(command, layer, MappingCommand::kSize, keyIndex * MappingCommand::kSize);
    }
    if (writes.isEmpty()) {
        LOG_DEBUG << "No completed actions available to write";
    }
    return writes;
}

MappingCommand ActionConfiguration_Evision::mappingCommandFor(const ActionData& action) const
{
    MappingCommand command;
    auto& bytes = command.bytes;
    const auto deviceType = deviceInfo() ? deviceInfo()->deviceType() : DeviceInfoParameters::Keyboard;
    const Key mapped = action.mappedKey();
    switch (action.type) {
    case Type::Map: {
        bytes[0] = ActionRemaps::actionToCode(Type::Map, deviceType, mapped);
        const quint8 code = ActionRemaps::keyToCode(mapped);
        if (deviceType == DeviceInfoParameters::Mouse || isModifierKey(mapped))
            bytes[1] = code;
        else
            bytes[2] = code;
        break;
    }
    case Type::Macro: {
        bytes[0] = ActionRemaps::actionToCode(Type::Macro, deviceType, mapped);
        const QList<ActionData> macros = collectMacros();
        const int number = int(macros.indexOf(action));
        bytes[1] = quint8(std::max(number, 0));
        break;
    }
    case Type::Text:
        bytes[0] = ActionRemaps::actionToCode(Type::Text, deviceType, mapped);
        break;
    case Type::Media:
        if (isKnobMediaKey(action.mediaKey())) {
            // The knob code fills the action byte too.
            const quint16 code = ActionRemaps::knobKeyToCode(action.mediaKey());
            bytes[0] = quint8(code & 0xFF);
            bytes[1] = quint8(code >> 8);
        } else {
            const quint16 usage = ActionRemaps::mediaKeyToUsage(action.mediaKey());
            bytes[0] = ActionRemaps::actionToCode(Type::Media, deviceType, mapped);
            bytes[1] = quint8(usage & 0xFF);
            bytes[2] = quint8(usage >> 8);
        }
        break;
    }
    return command;
}

// ---- Macro memory ---------------------------------------------------------------

QList<ActionData> ActionConfiguration_Evision::collectMacros() const
{
    QList<ActionData> macros;
    for (Layers layer : writtenLayers())
        macros << actionsOfType(listOf(layer), Type::Macro, true);
    std::stable_sort(macros.begin(), macros.end(), [](const ActionData& a, const ActionData& b) {
        return a.macroIndex() < b.macroIndex();
    });
    return macros;
}

int ActionConfiguration_Evision::macroTableRoom() const
{
    int room = MacroTable::kMaxUsedSize;
    qint64 start = 0;
    if (m_settings.isArray() && hwProfiles()) {
        const quint32 stride = hwProfiles()->macroTableOffset();
        if (stride > 0)
            room = int(std::min<qint64>(room, stride));
        start = qint64(stride) * m_settings.currentIndex();
    }
    // The device's identity follows profile 0's table.
    if (start < kIdentityOffset + kIdentitySize)
        room = int(std::min<qint64>(room, std::max<qint64>(0, kIdentityOffset - start)));
    return room;
}

MacroTable ActionConfiguration_Evision::prepareMacroTable() const
{
    LOG_DEBUG << "prepareMacroTable";
    const QList<ActionData> macros = collectMacros();
    const MacroTable table = MacroTable::build(macros, macroTableRoom());
    if (!table.leftOut.isEmpty()) {
        LOG_DEBUG << "The macro size exceeds the limit, the extra part won't be saved.";
    }
    for (const QString& title : table.leftOut)
        LOG_WARNING << "Not written, no room in the device's macro table: " << Log::raw(title);
    return table;
}

QFuture<bool> ActionConfiguration_Evision::writeMacroTable(const QByteArray& image, std::optional<qint64> size)
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    qint64 offset = 0;
    if (m_settings.isArray() && hwProfiles())
        offset = qint64(hwProfiles()->macroTableOffset()) * m_settings.currentIndex();
    const auto write = m_memory->writeTableWithSession(Protocol::CmdId::MacroTableWrite,
                                                       image.left(int(size.value_or(image.size()))), int(offset));
    return ProtocolUtilities::toBoolFuture(write, context, "ActionConfiguration_Evision::writeMacroTable");
}

bool ActionConfiguration_Evision::deviceHoldsMacros(const QList<ActionData>& macros) const
{
    return m_deviceMacros && m_deviceMacros->profile == profileIndex() &&
           m_deviceMacros->sequences == sequencesOf(macros);
}

void ActionConfiguration_Evision::rememberDeviceMacros(const QList<ActionData>& macros)
{
    m_deviceMacros = DeviceMacros{profileIndex(), sequencesOf(macros)};
}

int ActionConfiguration_Evision::macroCommandsAvailable(int index) const
{
    LOG_DEBUG << "macroCommandsAvailable";
    const int limit = maxMacroCommandCount() > 0 ? maxMacroCommandCount() : kDefaultMacroCommandCount;
    int events = 0;
    int tableSize = MacroTable::kHeaderSize;
    for (Layers layer : writtenLayers()) {
        for (const ActionData& macro : actionsOfType(listOf(layer), Type::Macro, false)) {
            events += macro.keySequence().size();
            if (macro.isCompleted())
                tableSize += MacroTable::footprint(macro.keySequence().size());
        }
    }
    // A macro not in the table yet needs its index entry and record header too.
    const bool inTable = index >= 0 && index < size() && at(index).type == Type::Macro && at(index).isCompleted();
    const int newRecord = inTable ? 0 : MacroTable::footprint(0);
    const int roomForEvents = (macroTableRoom() - tableSize - newRecord) / MacroTable::kEventSize;
    return std::min(limit - events, roomForEvents);
}

bool ActionConfiguration_Evision::macrosAvailable() const
{
    return macroCommandsAvailable(-1) > 0;
}

// ---- Writing a change -----------------------------------------------------------

QFuture<bool> ActionConfiguration_Evision::writeImpl(const QList<ActionData>& actions, LayerOpt layerOpt)
{
    LOG_DEBUG << "writeImpl";
    if (!layerOpt) {
        LOG_CRITICAL << "Assertion failed: " << "layerOpt";
        return UtilsQt::createReadyFuture(false);
    }
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createReadyFuture(false);
    const Layers layer = *layerOpt;

    const bool writesMacros = hasMacrosToWrite(actions, false);
    std::optional<QFuture<bool>> tableWrite;
    if (writesMacros) {
        const QList<ActionData> macros = collectMacros();
        // Besides a changed macro, a table built from another macro list (one was
        // removed, or its order changed) must be rebuilt before entries point into it.
        if (hasMacrosToWrite(actions, !forceMacroWrite()) || !deviceHoldsMacros(macros)) {
            const MacroTable table = prepareMacroTable();
            tableWrite = writeMacroTable(table.image, table.usedSize);
            rememberDeviceMacros(macros);
            for (ActionData& stored : listOf(layer))
                stored.macroChanged = false;
        }
    }

    QList<QFuture<bool>> entries = writeInternal(actions, layer, false);
    if (writesMacros) {
        // Other Macro entries may carry numbers of the old table.
        const LayersParameters::LayersList others =
            m_mappingLayers.isEmpty() ? LayersParameters::LayersList{layer} : m_mappingLayers;
        for (Layers other : others) {
            QList<ActionData> macros = actionsOfType(listOf(other), Type::Macro, true);
            macros.erase(std::remove_if(macros.begin(), macros.end(),
                                        [&actions](const ActionData& macro) { return actions.contains(macro); }),
                         macros.end());
            if (!macros.isEmpty())
                entries << writeInternal(macros, other, false);
        }
    }

    if (!tableWrite && entries.isEmpty()) {
        LOG_DEBUG << "No actions available to write";
        return UtilsQt::createReadyFuture(true);
    }
    QList<QFuture<bool>> all;
    if (tableWrite)
        all << *tableWrite;
    all << entries;
    m_settings.save();

    const bool withTable = tableWrite.has_value();
    const auto merged = UtilsQt::mergeFutures(context, all);
    return UtilsQt::convert(merged, context, [this, withTable](const QVector<std::optional<bool>>& results) {
        const auto succeeded = [](const std::optional<bool>& result) { return result.value_or(false); };
        if (withTable && !succeeded(results.first())) {
            LOG_ERROR << "Failed to write macro table";
            m_deviceMacros.reset(); // what the device holds now is unknown
            return false;
        }
        if (!std::all_of(results.cbegin(), results.cend(), succeeded)) {
            LOG_ERROR << "Failed to write mapping table";
            return false;
        }
        return true;
    });
}

// ---- Editing --------------------------------------------------------------------

void ActionConfiguration_Evision::addAction(const ActionData& action)
{
    LOG_DEBUG << "addAction";
    ActionData added = action;
    auto& stored = m_settings.current();
    added.setMacroIndex(stored.macroList.size());
    stored.macroList.append(KeySequence());
    added.setKeySequence(KeySequence());
    listOf(activeLayer()).append(added);
    m_settings.save();
}

void ActionConfiguration_Evision::removeAction(int index)
{
    LOG_DEBUG << "removeAction";
    QList<ActionData>& list = listOf(activeLayer());
    if (index < 0 || index >= list.size())
        return;
    auto& stored = m_settings.current();
    const int macroIndex = list.at(index).macroIndex();
    if (macroIndex >= 0 && macroIndex < stored.macroList.size()) {
        stored.macroList.removeAt(macroIndex);
        for (Layers layer : writtenLayers())
            shiftMacroIndexes(listOf(layer), macroIndex);
    }
    const ActionData removed = list.takeAt(index);
    m_settings.save();
    // An action not completed never reached the device: its key keeps the default entry.
    if (!removed.isCompleted())
        return;
    // The device keeps its macro table; the remaining entries still point into it.
    writeAgainOnFailure(writeInternal({removed}, activeLayer(), true));
}

bool ActionConfiguration_Evision::editAction(int index, const ActionData& action)
{
    LOG_DEBUG << "editAction";
    QList<ActionData>& list = listOf(activeLayer());
    if (index < 0 || index >= list.size())
        return false;
    const ActionData old = list.at(index);
    if (old == action)
        return false;
    // Only a completed action is on the device. A user key still without its
    // key (just created, its target not chosen yet) has nothing to restore
    // and nothing to write: each edit until then is no failure to warn of.
    QList<QFuture<bool>> writes;
    if (old.isCompleted())
        writes = writeInternal({old}, activeLayer(), true);
    list[index] = action;
    m_settings.save();
    if (action.isCompleted())
        writes << write({list.at(index)}, activeLayer());
    else
        LOG_DEBUG << "Action " << Log::raw(action.title) << " is not completed: nothing written yet";
    writeAgainOnFailure(writes);
    return true;
}

void ActionConfiguration_Evision::writeAgainOnFailure(const QList<QFuture<bool>>& writes)
{
    // With writing off the edits wait by design: they go out when it is on again.
    if (!writeEnabled())
        return;
    // An entry the device did not take would keep its old action while the
    // program shows the new one: everything is written again, and where the
    // device runs another profile by then, into the block it was meant for.
    for (const QFuture<bool>& write : writes) {
        resyncOnFailure(
            m_owed.track(OwedWrites::recordBlock(profileIndex()), write, OwedWrites::Covers::Part, lifetimeContext()));
    }
}

int ActionConfiguration_Evision::size() const
{
    LOG_DEBUG << "size";
    return listOf(activeLayer()).size();
}

ActionData ActionConfiguration_Evision::at(int index) const
{
    LOG_DEBUG << "at";
    return listOf(activeLayer()).value(index);
}

std::optional<ActionData> ActionConfiguration_Evision::get(Key key) const
{
    LOG_DEBUG << "get";
    for (const ActionData& action : listOf(activeLayer())) {
        if (action.boundKey == key)
            return action;
    }
    return std::nullopt;
}

Layers ActionConfiguration_Evision::activeLayer() const
{
    return current().activeLayer;
}

void ActionConfiguration_Evision::setActiveLayer(Layers layer)
{
    LOG_DEBUG << "setActiveLayer";
    if (layer == activeLayer())
        return;
    m_settings.current().activeLayer = layer;
    m_settings.save();
    emit activeLayerChanged(layer);
    emit isActiveLayerFnChanged(isActiveLayerFn());
    emit actionsSettingsChanged();
}

void ActionConfiguration_Evision::announceActiveLayer(Layers before)
{
    if (activeLayer() == before)
        return;
    emit activeLayerChanged(activeLayer());
    if (isFnLayer(activeLayer()) != isFnLayer(before))
        emit isActiveLayerFnChanged(isActiveLayerFn());
}

bool ActionConfiguration_Evision::isActiveLayerFn() const
{
    return isFnLayer(activeLayer());
}

QList<ActionData>& ActionConfiguration_Evision::listOf(Layers layer)
{
    return m_settings.current().actionMap[layer];
}

QList<ActionData> ActionConfiguration_Evision::listOf(Layers layer) const
{
    return current().actionMap.value(layer);
}

LayersParameters::LayersList ActionConfiguration_Evision::writtenLayers() const
{
    return m_mappingLayers.isEmpty() ? LayersParameters::LayersList{activeLayer()} : m_mappingLayers;
}

void ActionConfiguration_Evision::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    IActionConfiguration::onDependenciesSetup(controller);
    connect(this, &IActionConfiguration::writeEnabledChanged, lifetimeContext(), [this](bool enabled) {
        // Edits made while writing was off reach the device now; where the
        // device does not take them they are written again, as after any edit.
        if (enabled && available())
            writeAgainOnFailure({write(listOf(activeLayer()), activeLayer())});
    });
}

void ActionConfiguration_Evision::releaseReferences()
{
    m_memory.reset();
    IActionConfiguration::releaseReferences();
}
