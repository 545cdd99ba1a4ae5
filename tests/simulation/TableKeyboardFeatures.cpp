#include "simulation/TableKeyboardFeatures.h"

#include "Evision/EvisionActionMemory.h"
#include "Evision/EvisionTableDevice.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"
#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"
#include "L06-device-features/DeviceFeatures/Macros/MacroTable.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundSettings.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"
#include "L06-device-features/FeatureLibrary/DisplayImageFormat.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "common/ImageUtils.h"
#include "common/JsonSerialization.h"
#include "simulation/StoredRecords.h"

#include <QHash>
#include <QMetaEnum>
#include <QtEndian>

#include <algorithm>
#include <mutex>

namespace Sim::KeyboardFeatures {

struct TakenWrites::State
{
    mutable std::mutex mutex;
    QSet<int> offsets;
    int count = 0;
};

TakenWrites::TakenWrites(Emu::EvisionTableDevice& keyboard, quint8 command) : m_state(std::make_shared<State>())
{
    keyboard.observeWrites(command, [state = m_state](const Emu::EvisionTableDevice::Packet& packet) {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->offsets.insert(packet.offset);
        ++state->count;
    });
}

bool TakenWrites::tookAt(int offset) const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->offsets.contains(offset);
}

int TakenWrites::count() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->count;
}

void TakenWrites::forgetOffsets()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->offsets.clear();
}

namespace {

using DeviceKeys::Key;
using Layers = LayersParameters::Layers;
using Category = Settings::Category;

constexpr int kProfiles = 3;

template <class T>
std::shared_ptr<T> featureOf(const DeviceControllerPtr& controller, const char* name)
{
    return controller ? std::dynamic_pointer_cast<T>(controller->getFeature(QString::fromLatin1(name))) : nullptr;
}

std::shared_ptr<ActionConfiguration_Evision> actionsOf(const DeviceControllerPtr& controller)
{
    return featureOf<ActionConfiguration_Evision>(controller, "IActionConfiguration");
}

std::shared_ptr<IDeviceSleepMode> sleepOf(const DeviceControllerPtr& controller)
{
    return featureOf<IDeviceSleepMode>(controller, "IDeviceSleepMode");
}

std::shared_ptr<Lightings_Evision_Base> lightingOf(const DeviceControllerPtr& controller, bool side)
{
    return featureOf<Lightings_Evision_Base>(controller, side ? "SideLightings_Evision" : "Lightings_Evision");
}

bool ready(const std::shared_ptr<IDeviceFeature>& feature)
{
    return feature && feature->available() && !feature->initInProgress();
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

int u16At(const QByteArray& bytes, int at)
{
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at)) : -1;
}

QByteArray modesOf(const Emu::EvisionTableDevice& keyboard)
{
    return keyboard.tableBlock(ModeTable::kReadCommand, 0, kProfiles * ModeTable::kBlockSize);
}

template <class E>
QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// Findings of one feature, each led by the model's name.
class Findings
{
public:
    explicit Findings(const QString& name) : m_name(name) {}
    void add(const QString& text) { m_list << QStringLiteral("%1: %2").arg(m_name, text); }
    // The program against the keyboard.
    void differ(const QString& what, const QString& program, const QString& device)
    {
        if (program != device)
            add(QStringLiteral("%1: the program shows %2, the keyboard holds %3").arg(what, program, device));
    }
    // A record of the selected profile against the keyboard.
    void stored(const QString& what, const QString& kept, const QString& device)
    {
        if (kept != device)
            add(QStringLiteral("%1: the selected profile keeps %2, the keyboard holds %3").arg(what, kept, device));
    }
    template <class T>
    std::optional<T> record(const Stored<T>& kept, const QString& what)
    {
        if (const auto* error = std::get_if<QString>(&kept))
            add(QStringLiteral("%1 record %2").arg(what, *error));
        if (const auto* value = std::get_if<T>(&kept))
            return *value;
        return std::nullopt;
    }
    QStringList list() const { return m_list; }
    // For helpers that lead their findings with the name themselves.
    QStringList& raw() { return m_list; }

private:
    QString m_name;
    QStringList m_list;
};

QString blockText(int block)
{
    return QStringLiteral(" (block %1)").arg(block);
}

// ---- key actions ----------------------------------------------------------------

// The keys the user binds actions to, and what they bind.
const QVector<Key> kBoundKeys{Key::Key_A, Key::Key_S, Key::Key_Escape, Key::Key_F1, Key::Key_Space, Key::Key_Tab};
const QVector<Key> kMappedKeys{Key::Key_B, Key::Key_Return, Key::Key_LeftCtrl, Key::Key_F5};
const QVector<DeviceKeys::MediaKey> kMediaKeys{DeviceKeys::MediaKey::VolumeIncrease, DeviceKeys::MediaKey::Mute,
                                               DeviceKeys::MediaKey::Next, DeviceKeys::MediaKey::Calculator};
enum ActionChange { Remap, Macro, Media, Remove, ActionChanges };

KeySequence tap(Key key, int taps, qint32 delay)
{
    KeySequence sequence;
    for (int i = 0; i < taps; ++i) {
        sequence << KeySequenceEvent{delay, ActionParameters::KeyPress, key}
                 << KeySequenceEvent{delay, ActionParameters::KeyRelease, key};
    }
    return sequence;
}

bool isFn(Layers layer)
{
    return layer == LayersParameters::WinFn || layer == LayersParameters::MacFn;
}

// The record of a block's actions; none stored is none made.
std::optional<ActionsSettings_v0_3_11_1> actionsRecord(const Checked& checked, Findings& findings, int block, bool array)
{
    const std::optional<ActionsSettings_v0_3_11_1> kept = findings.record(
        storedRecord<ActionsSettings_v0_3_11_1>(*checked.profiles, checked.uid, Category::Actions, block, array),
        QStringLiteral("key actions") + blockText(block));
    return kept ? kept : std::optional<ActionsSettings_v0_3_11_1>(ActionsSettings_v0_3_11_1{});
}

// The record a key's macro number points to in a macro table the keyboard holds; empty where none.
QByteArray macroRecord(const QByteArray& table, int number)
{
    if (u16At(table, 0) != MacroTable::kMagic || number >= u16At(table, 4))
        return {};
    const int at = u16At(table, MacroTable::kHeaderSize + MacroTable::kIndexEntrySize * number);
    const int events = u16At(table, at);
    if (at < 0 || events < 0)
        return {};
    return table.mid(at, MacroTable::kRecordHeaderSize + MacroTable::kEventSize * events);
}

// The record the macro of an action takes in a table, as the program builds one.
QByteArray expectedRecord(const ActionData& macro)
{
    const MacroTable alone = MacroTable::build({macro}, MacroTable::kMaxUsedSize);
    const int at = MacroTable::kHeaderSize + MacroTable::kIndexEntrySize;
    return alone.image.mid(at, alone.usedSize - at);
}

// hwProfiles: none on a device that keeps one set of actions (a mouse), in block 0.
void checkActionsBlock(const Checked& checked, const ActionConfiguration_Evision& actions, const IHwProfiles* hwProfiles,
                       const ActionsSettings_v0_3_11_1& record, int block, Findings& findings)
{
    const QJsonObject config = checked.config(QStringLiteral("ActionConfiguration_Evision")).toObject();
    const auto offset = [&config](const char* key) {
        const QJsonValue value = config.value(QLatin1String(key));
        return value.isUndefined() ? 0u : JsonSerialization::readUInt32(value);
    };
    MappingPlacement where;
    where.profileStride = hwProfiles ? hwProfiles->mappingOffset() : 0;
    where.profileIndex = block;
    where.layered = !actions.layers().isEmpty();
    where.layerOffset = offset("mappingLayerOffset");
    where.fnOffset = offset("mappingFnOffset");
    const LayersParameters::LayersList layers =
        actions.layers().isEmpty() ? LayersParameters::LayersList{record.activeLayer} : actions.layers();
    const int entries = actions.mappingTableSize();
    Emu::EvisionActionMemory memory(const_cast<Emu::EvisionTableDevice&>(*checked.keyboard));
    const QByteArray macros =
        memory.macros(hwProfiles ? int(hwProfiles->macroTableOffset()) * block : 0, MacroTable::kImageSize);
    for (const Layers layer : layers) {
        const QString where_ = QStringLiteral("key actions, layer %1%2").arg(enumName(layer), blockText(block));
        const QByteArray held = memory.mapping(where.offsetOf(0, layer), entries * MappingCommand::kSize);
        QByteArray expected = toBytes(isFn(layer) ? actions.defaultFnLayout() : actions.defaultLayout());
        expected.resize(entries * MappingCommand::kSize);
        QHash<int, ActionData> byIndex;
        for (const ActionData& action : record.actionMap.value(layer)) {
            if (action.isCompleted() && action.keyIndex < entries)
                byIndex.insert(action.keyIndex, action);
        }
        QStringList wrong;
        for (int key = 0; key < entries; ++key) {
            const QByteArray entry = held.mid(key * MappingCommand::kSize, MappingCommand::kSize);
            const auto action = byIndex.constFind(key);
            if (action == byIndex.constEnd()) {
                const QByteArray wanted = expected.mid(key * MappingCommand::kSize, MappingCommand::kSize);
                if (entry != wanted)
                    wrong << QStringLiteral("key #%1 holds %2, not its default %3").arg(key).arg(hex(entry), hex(wanted));
                continue;
            }
            const QByteArray wanted = actions.mappingCommandFor(*action).toBytes();
            if (action->type != ActionParameters::Macro) {
                if (entry != wanted)
                    wrong << QStringLiteral("key #%1 (%2) holds %3, not %4")
                                 .arg(key)
                                 .arg(DeviceKeys::keyName(action->boundKey), hex(entry), hex(wanted));
                continue;
            }
            // A macro entry plays the record its number points to: the action's own events.
            const QByteArray played = macroRecord(macros, quint8(entry.at(1)));
            if (entry.at(0) != wanted.at(0) || entry.at(2) != wanted.at(2) || played != expectedRecord(*action))
                wrong << QStringLiteral("key #%1 (%2) holds %3, which plays %4, not the macro %5")
                             .arg(key)
                             .arg(DeviceKeys::keyName(action->boundKey), hex(entry),
                                  played.isEmpty() ? QStringLiteral("no macro") : hex(played.left(24)),
                                  hex(expectedRecord(*action).left(24)));
        }
        if (!wrong.isEmpty())
            findings.add(QStringLiteral("%1 against the selected profile's record: %2%3")
                             .arg(where_, wrong.mid(0, 3).join(QStringLiteral("; ")),
                                  wrong.size() > 3 ? QStringLiteral(" (and %1 more)").arg(wrong.size() - 3) : QString()));
    }
}

void checkActions(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto actions = actionsOf(controller);
    const auto hwProfiles = featureOf<IHwProfiles>(controller, "IHwProfiles");
    if (!actions)
        return;
    for (const int block : checked.blocks) {
        const std::optional<ActionsSettings_v0_3_11_1> record = actionsRecord(checked, findings, block, hwProfiles != nullptr);
        if (!record)
            continue;
        if (block == checked.current && *record != actions->current())
            findings.add(QStringLiteral("key actions%1: the program's differ from the selected profile's record")
                             .arg(blockText(block)));
        checkActionsBlock(checked, *actions, hwProfiles.get(), *record, block, findings);
    }
}

// ---- sleep timers ------------------------------------------------------------------

int sleepValue(const IDeviceSleepMode& sleep)
{
    return sleep.sleepModeEnabled() ? sleep.sleepDelay() : 0;
}

int hibernationValue(const IDeviceSleepMode& sleep)
{
    return sleep.hibernateModeEnabled() ? sleep.hibernateDelay() : ModeTable::kHibernationOff;
}

void checkSleep(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto sleep = sleepOf(controller);
    if (!sleep)
        return;
    const QByteArray modes = modesOf(*checked.keyboard);
    // Every block holds the timers, whichever profile the keyboard runs.
    for (int block = 0; block < kProfiles; ++block) {
        const int at = block * ModeTable::kBlockSize;
        findings.differ(QStringLiteral("sleep delay") + blockText(block), QString::number(sleepValue(*sleep)),
                        QString::number(u16At(modes, at + ModeTable::kSleepDelay.offset)));
        findings.differ(QStringLiteral("hibernation delay") + blockText(block), QString::number(hibernationValue(*sleep)),
                        QString::number(u16At(modes, at + ModeTable::kHibernationDelay.offset)));
    }
    const bool array = sleep->settings() && sleep->settings()->isArray();
    const std::optional<IDeviceSleepMode::StoredSettings> kept =
        findings.record(storedRecord<IDeviceSleepMode::StoredSettings>(*Settings::instance(), checked.uid,
                                                                       Category::SleepMode, 0, array),
                        QStringLiteral("sleep timers"));
    if (!kept)
        return;
    const auto text = [](int delay, bool on) { return QStringLiteral("%1 %2").arg(delay).arg(on ? "on" : "off"); };
    findings.stored(QStringLiteral("sleep timer"), text(kept->sleepDelay, kept->sleepModeEnabled),
                    text(sleep->sleepDelay(), sleep->sleepModeEnabled()));
    findings.stored(QStringLiteral("hibernation timer"), text(kept->hibernateDelay, kept->hibernateModeEnabled),
                    text(sleep->hibernateDelay(), sleep->hibernateModeEnabled()));
}

// ---- lighting on/off and the side lighting ------------------------------------------------

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString onOffByte(const QByteArray& modes, int at)
{
    return at < modes.size() ? onOff(modes.at(at) == 0) : QStringLiteral("nothing");
}

void checkOnOff(const Checked& checked, const Lightings_Evision_Base& lighting, Category category, const QString& what,
                Findings& findings)
{
    if (!lighting.hasLightingsEnabled())
        return;
    const QByteArray modes = modesOf(*checked.keyboard);
    const auto address = [&lighting](int block) {
        return block * ModeTable::kBlockSize + lighting.lightingsEnabledOffset();
    };
    findings.differ(what, onOff(lighting.getLightingsEnabled()), onOffByte(modes, address(checked.current)));
    for (const int block : checked.blocks) {
        const LightingsSettings_v0_3_9 record = lightingRecord(checked, category, block, findings.raw());
        findings.stored(what + blockText(block), onOff(record.lightingsEnabled), onOffByte(modes, address(block)));
    }
}

void checkSide(const Checked& checked, const Lightings_Evision_Base& side, Findings& findings)
{
    // One header serves every block: the one the keyboard runs holds it.
    const QByteArray header = modesOf(*checked.keyboard).mid(ModeTable::kSideLightingHeader.offset, LightingsHeader::kSize);
    const bool on = side.getLightingsEnabled();
    findings.differ(QStringLiteral("side lighting header"), hex(comparable(headerOf(side), on)),
                    hex(comparable(header, on)));
    const LightingsSettings_v0_3_9 record =
        lightingRecord(checked, Category::SideLightings, checked.current, findings.raw());
    findings.stored(QStringLiteral("side lighting header") + blockText(checked.current),
                    hex(comparable(LightingsHeader::fromSettings(record, side.mappingTable(), false).toBytes(),
                                   record.lightingsEnabled)),
                    hex(comparable(header, record.lightingsEnabled)));
    checkOnOff(checked, side, Category::SideLightings, QStringLiteral("side lighting"), findings);
}

// ---- the polling rate through the dongle ------------------------------------------------------

void checkDongleRate(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto performance = featureOf<KeyboardPerformance_Evision>(controller, "IKeyboardPerformance");
    if (!performance || performance->pollingRatesDongle().isEmpty())
        return;
    const QByteArray modes = modesOf(*checked.keyboard);
    const auto held = [&modes](int block) {
        return QString::number(quint8(modes.at(block * ModeTable::kBlockSize + ModeTable::kPollingRateDongle.offset)));
    };
    findings.differ(QStringLiteral("polling rate through the dongle"),
                    QString::number(performance->pollingRateDongleIndex()), held(checked.current));
    for (const int block : checked.blocks) {
        const auto kept = storedContent(*checked.profiles, checked.uid, Category::KeyboardPerformance, block, true);
        if (kept)
            findings.stored(QStringLiteral("polling rate through the dongle") + blockText(block),
                            QString::number(kept->value(QLatin1String("pollingRateDongleIndex")).toInt()), held(block));
    }
}

// ---- the V65's key sounds, conflict keys and layer switch ------------------------------------

// One byte of a block per feature: what the program shows against the keyboard
// in the block it runs, and each stored record against its block.
struct BlockByte
{
    QString what;
    int offset = 0;
    Category category = Category::None;
    std::function<QString(const QJsonObject& stored)> kept; // the stored record's value, as the keyboard's byte
};

void checkBlockByte(const Checked& checked, const BlockByte& byte, const QString& shown, Findings& findings)
{
    const QByteArray modes = modesOf(*checked.keyboard);
    const auto held = [&](int block) {
        return QString::number(quint8(modes.at(block * ModeTable::kBlockSize + byte.offset)));
    };
    findings.differ(byte.what, shown, held(checked.current));
    for (const int block : checked.blocks) {
        if (const auto kept = storedContent(*checked.profiles, checked.uid, byte.category, block, true))
            findings.stored(byte.what + blockText(block), byte.kept(*kept), held(block));
    }
}

void checkVorlan(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    if (const auto modTap = featureOf<ModTap_Vorlan>(controller, "ModTap_Vorlan")) {
        const BlockByte byte{QStringLiteral("conflict-key mode"), ModeTable::kModTap.offset, Category::ModTap,
                             [](const QJsonObject& kept) {
                                 const QJsonValue mode = kept.value(QLatin1String("mode"));
                                 const int value =
                                     mode.isString() ? QMetaEnum::fromType<ModTap_Vorlan::Mode>().keyToValue(
                                                           mode.toString().toLatin1().constData())
                                                     : mode.toInt();
                                 return QString::number(value);
                             }};
        checkBlockByte(checked, byte, QString::number(int(modTap->mode())), findings);
    }
    if (const auto osSwitcher = featureOf<OsSwitcher_Vorlan>(controller, "OsSwitcher_Vorlan")) {
        const BlockByte byte{QStringLiteral("Mac layer"), ModeTable::kMacLayer.offset, Category::OsSwitcher,
                             [](const QJsonObject& kept) {
                                 return QString::number(kept.value(QLatin1String("macLayerEnabled")).toBool() ? 1 : 0);
                             }};
        checkBlockByte(checked, byte, QString::number(osSwitcher->isMacLayerEnabled() ? 1 : 0), findings);
    }
    if (const auto sound = featureOf<KeyboardSound_Vorlan>(controller, "KeyboardSound_Vorlan")) {
        const QByteArray modes = modesOf(*checked.keyboard);
        const auto held = [&modes](int block) {
            return hex(modes.mid(block * ModeTable::kBlockSize + ModeTable::kKeySound.offset, ModeTable::kKeySound.size));
        };
        const auto bytes = [](const KeyboardSoundSettings& settings) {
            return hex(KeyboardSound_Vorlan::AudioModeTable{settings.playedSound(), quint8(settings.volume)}.toBytes());
        };
        KeyboardSoundSettings shown;
        shown.soundsEnabled = sound->soundsEnabled();
        shown.selectedSound = sound->selectedSound();
        shown.volume = sound->volume() / 25;
        findings.differ(QStringLiteral("key sound"), bytes(shown), held(checked.current));
        for (const int block : checked.blocks) {
            const std::optional<KeyboardSoundSettings> kept = findings.record(
                storedRecord<KeyboardSoundSettings>(*checked.profiles, checked.uid, Category::KeyboardSound, block, true),
                QStringLiteral("key sound") + blockText(block));
            if (kept)
                findings.stored(QStringLiteral("key sound") + blockText(block), bytes(*kept), held(block));
        }
    }
}

// ---- the V65's SOCD ------------------------------------------------------------------------

// Opposing keys; a pair set takes keys no other pair of its list holds, so
// that each key's entries belong to one pair.
const QVector<std::pair<Key, Key>> kOpposingKeys{{Key::Key_A, Key::Key_D},    {Key::Key_W, Key::Key_S},
                                                 {Key::Key_Left, Key::Key_Right}, {Key::Key_Up, Key::Key_Down},
                                                 {Key::Key_Q, Key::Key_E},    {Key::Key_Z, Key::Key_C}};

std::shared_ptr<SOCD_Vorlan> socdOf(const DeviceControllerPtr& controller)
{
    return featureOf<SOCD_Vorlan>(controller, "SOCD_Vorlan");
}

bool isMac(Layers layer)
{
    return layer == LayersParameters::MacDefault || layer == LayersParameters::MacFn;
}

QString pairText(const SOCDPair& pair)
{
    return QStringLiteral("%1/%2 %3")
        .arg(DeviceKeys::keyName(pair.firstKey), DeviceKeys::keyName(pair.secondKey), enumName(pair.mode));
}

// The flag byte of each key's entry under a pair's rule (Last, First, Second,
// Neutral): the first key's, the second key's.
constexpr char kSocdFlags[4][2] = {{0x00, 0x00}, {0x10, 0x20}, {0x20, 0x10}, {0x30, 0x30}};

// Each complete pair of a layer group's list against the two tables of the
// block: both keys marked, each key's entry naming its partner and the rule.
void checkSocdLayer(const Checked& checked, const IDeviceInfo& info, const QList<SOCDPair>& pairs,
                    std::pair<int, int> bases, const QString& where, Findings& findings)
{
    constexpr int kEntry = SOCD_Vorlan::kPairEntrySize;
    QStringList wrong;
    for (const SOCDPair& pair : pairs) {
        const int keys[] = {info.keyIndexOf(pair.firstKey), info.keyIndexOf(pair.secondKey)};
        if (!pair.isComplete() || keys[0] < 0 || keys[1] < 0)
            continue;
        const char* flags = kSocdFlags[int(pair.mode) & 3];
        for (int i = 0; i < 2; ++i) {
            const QByteArray marked = checked.keyboard->tableBlock(SOCD_Vorlan::kEnablingTable, bases.first + keys[i], 1);
            const QByteArray entry =
                checked.keyboard->tableBlock(SOCD_Vorlan::kPairsTable, bases.second + kEntry * keys[i], kEntry);
            QByteArray wanted(kEntry, '\0');
            wanted[0] = char(keys[1 - i]);
            wanted[1] = flags[i];
            if (marked != QByteArray(1, '\1') || entry != wanted)
                wrong << QStringLiteral("key #%1 of %2 is marked %3 and holds %4, not 01 and %5")
                             .arg(keys[i])
                             .arg(pairText(pair), hex(marked), hex(entry), hex(wanted));
        }
    }
    if (!wrong.isEmpty())
        findings.add(QStringLiteral("%1 against the selected profile's record: %2").arg(where, wrong.join(QStringLiteral("; "))));
}

void checkSocd(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto socd = socdOf(controller);
    const auto hwProfiles = featureOf<IHwProfiles>(controller, "IHwProfiles");
    const auto info = featureOf<IDeviceInfo>(controller, "IDeviceInfo");
    if (!socd || !hwProfiles || !info)
        return;
    const BlockByte switchByte{QStringLiteral("SOCD switch"), ModeTable::kSocdEnabled.offset, Category::SOCD,
                               [](const QJsonObject& kept) {
                                   return QString::number(kept.value(QLatin1String("enabled")).toBool() ? 1 : 0);
                               }};
    checkBlockByte(checked, switchByte, QString::number(socd->enabled() ? 1 : 0), findings);
    const QJsonObject config = checked.config(QStringLiteral("SOCD_Vorlan")).toObject();
    const auto layerOffset = [&config](const char* key) {
        const QJsonValue value = config.value(QLatin1String(key));
        return value.isUndefined() ? 0 : int(JsonSerialization::readUInt32(value));
    };
    for (const int block : checked.blocks) {
        const Stored<SOCD_VorlanSettings_v0_3_11_1> stored =
            storedRecord<SOCD_VorlanSettings_v0_3_11_1>(*checked.profiles, checked.uid, Category::SOCD, block, true);
        const std::optional<SOCD_VorlanSettings_v0_3_11_1> kept =
            std::holds_alternative<std::monostate>(stored) ? SOCD_VorlanSettings_v0_3_11_1::defaults(block)
                                                           : findings.record(stored, QStringLiteral("SOCD") + blockText(block));
        if (!kept)
            continue;
        if (block == checked.current) {
            QList<SOCDPair> shown;
            for (int i = 0; i < socd->pairCount(); ++i)
                shown << socd->at(i);
            if (socd->activeLayer() != kept->activeLayer || shown != kept->pairs.value(kept->activeLayer))
                findings.add(QStringLiteral("SOCD%1: the program shows layer %2 with %3 pairs, the selected profile "
                                            "keeps layer %4 with %5")
                                 .arg(blockText(block), enumName(socd->activeLayer()))
                                 .arg(shown.size())
                                 .arg(enumName(kept->activeLayer))
                                 .arg(kept->pairs.value(kept->activeLayer).size()));
        }
        for (const Layers layer : socd->layers()) {
            const int enabling = block * int(hwProfiles->SOCDEnablingOffset()) +
                                 (isMac(layer) ? layerOffset("SOCDEnablingLayerOffset") : 0);
            const int pairs =
                block * int(hwProfiles->SOCDPairsOffset()) + (isMac(layer) ? layerOffset("SOCDPairsLayerOffset") : 0);
            // A layer group the program has not written whole holds what the keyboard kept from before.
            if (!checked.socdImages || !checked.socdImages->tookAt(enabling))
                continue;
            checkSocdLayer(checked, *info, kept->pairs.value(layer), {enabling, pairs},
                           QStringLiteral("SOCD pairs, layer %1%2").arg(enumName(layer), blockText(block)), findings);
        }
    }
}

// ---- the V65's Audio Sync --------------------------------------------------------------------

std::shared_ptr<IMusicReactive> musicOf(const DeviceControllerPtr& controller)
{
    return featureOf<IMusicReactive>(controller, "IMusicReactive");
}

QString audioSyncText(bool on, int mode)
{
    return QStringLiteral("%1, %2").arg(onOff(on), enumName(IMusicReactive::Mode(mode)));
}

void checkAudioSync(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto music = musicOf(controller);
    if (!music)
        return;
    // No sound plays: the keyboard runs its own effect, never the stream.
    if (music->musicModeActive())
        findings.add(QStringLiteral("Audio Sync is in its music mode, though no sound played"));
    const QByteArray modes = modesOf(*checked.keyboard);
    const int header = checked.current * ModeTable::kBlockSize + ModeTable::kLightingHeader.offset;
    if (header < modes.size() && (quint8(modes.at(header)) & LightingsDeviceFormat::kAudioOverlayBit))
        findings.add(QStringLiteral("the keyboard runs the audio stream in place of its effect (header %1), though "
                                    "no sound played")
                         .arg(hex(modes.mid(header, LightingsHeader::kSize))));
    if (const auto lighting = lightingOf(controller, false); lighting && lighting->audioReactiveOverlay())
        findings.add(QStringLiteral("the lighting carries the audio overlay, though no sound played"));
    // Nothing stored is off, the first effect.
    const auto storedIn = [&checked](int block) {
        const QJsonObject kept =
            storedContent(*checked.profiles, checked.uid, Category::MusicReactive, block, true).value_or(QJsonObject());
        return audioSyncText(kept.value(QLatin1String("enabled")).toBool(), kept.value(QLatin1String("mode")).toInt());
    };
    const QString shown = audioSyncText(music->enabled(), music->mode());
    if (storedIn(checked.current) != shown)
        findings.add(QStringLiteral("Audio Sync%1: the selected profile keeps %2, the program shows %3")
                         .arg(blockText(checked.current), storedIn(checked.current), shown));
    for (auto set = checked.audioSyncSet.cbegin(); set != checked.audioSyncSet.cend(); ++set) {
        if (checked.blocks.contains(set.key()) && storedIn(set.key()) != set.value())
            findings.add(QStringLiteral("Audio Sync%1: the user set %2, the selected profile keeps %3")
                             .arg(blockText(set.key()), set.value(), storedIn(set.key())));
    }
}

// ---- the V65's display ------------------------------------------------------------------

std::shared_ptr<DeviceDisplay_Evision> displayOf(const DeviceControllerPtr& controller)
{
    return featureOf<DeviceDisplay_Evision>(controller, "DeviceDisplay_Evision");
}

// The background the display shows: the selected picture's pixels with its
// selector byte set, or its own picture (the byte clear) where none is selected.
void checkDisplay(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    const auto display = displayOf(controller);
    const ImagesSettings* images = ImagesSettings::instance();
    if (!display || !images)
        return;
    const int selected = display->selectedBackgroundImage();
    const QByteArray shows =
        checked.keyboard->tableBlock(DeviceDisplay_Evision::kSelectBackgroundTable, 0, 1);
    const auto shown = [](bool picture) { return picture ? QStringLiteral("a picture") : QStringLiteral("its own picture"); };
    findings.differ(QStringLiteral("display background"), shown(selected >= 0), shown(shows == QByteArray(1, '\1')));
    if (selected >= 0) {
        const std::optional<QImage> picture = ImageUtils::imageFromBase64(
            images->backgroundImages().value(selected), QString::fromLatin1(FeatureLibrary::kDisplayImageFormat), true);
        const QByteArray pixels = picture ? ImageUtils::imageToRgb565(*picture, display->displaySize()) : QByteArray();
        if (pixels.isEmpty() ||
            checked.keyboard->tableBlock(DeviceDisplay_Evision::kBackgroundTable, 0, pixels.size()) != pixels)
            findings.add(QStringLiteral("display background: the keyboard does not hold the pixels of picture #%1")
                             .arg(selected));
    }
    const Stored<DeviceDisplaySettings_v0_3_8_1> stored = storedRecord<DeviceDisplaySettings_v0_3_8_1>(
        *checked.profiles, checked.uid, Category::Display, 0, false);
    const std::optional<DeviceDisplaySettings_v0_3_8_1> kept =
        std::holds_alternative<std::monostate>(stored) ? DeviceDisplaySettings_v0_3_8_1{}
                                                       : findings.record(stored, QStringLiteral("display"));
    if (kept && images->indexOfBackgroundImage(kept->selectedBackgroundImageId) != selected)
        findings.add(QStringLiteral("display background: the selected profile keeps picture #%1, the program shows #%2")
                         .arg(images->indexOfBackgroundImage(kept->selectedBackgroundImageId))
                         .arg(selected));
}

// ---- the V65's boot choice --------------------------------------------------------------

// The frames of a boot animation's data; -1 where it does not decode.
int framesOf(const QString& data)
{
    const DecodedPicturePtr picture = ImageUtils::pictureFromBase64(data, ImageUtils::kAnimationFormat, true);
    return picture ? int(picture->frames.size()) : -1;
}

QString bootText(int frames)
{
    return frames == 0 ? QStringLiteral("its own animation") : QStringLiteral("an animation of %1 frames").arg(frames);
}

void checkBootChoice(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    if (!checked.bootChosen || !displayOf(controller))
        return;
    const bool custom = checked.keyboard->tableBlock(DeviceDisplay_Evision::kSelectBootAnimationTable, 0, 1) ==
                        QByteArray(1, DeviceDisplay_Evision::kCustom);
    const int plays = custom ? quint8(checked.keyboard->tableBlock(DeviceDisplay_Evision::kFramesCountTable, 0, 1).at(0)) : 0;
    if (plays != *checked.bootChosen)
        findings.add(QStringLiteral("display boot: the user chose %1, the keyboard plays %2")
                         .arg(bootText(*checked.bootChosen), bootText(plays)));
}

// ---- the K87W's clock --------------------------------------------------------------------

// The time a clock packet says; invalid where a digit or the weekday is no time's.
QDateTime timeIn(const QByteArray& packet)
{
    if (packet.size() != DeviceTime_Evision::kPacketSize)
        return {};
    int values[DeviceTime_Evision::kPacketSize];
    for (int i = 0; i < packet.size(); ++i) {
        const int high = quint8(packet.at(i)) >> 4;
        const int low = quint8(packet.at(i)) & 0x0F;
        if (high > 9 || low > 9)
            return {};
        values[i] = 10 * high + low;
    }
    const QDate date(2000 + values[6], values[5], values[4]);
    const QTime time(values[2], values[1], values[0]);
    if (!date.isValid() || !time.isValid() || date.dayOfWeek() != values[3])
        return {};
    return QDateTime(date, time);
}

void checkClock(const Checked& checked, const DeviceControllerPtr& controller, Findings& findings)
{
    if (!featureOf<DeviceTime_Evision>(controller, "DeviceTime_Evision") || !checked.clockWrites)
        return;
    const QByteArray held = checked.keyboard->tableBlock(DeviceTime_Evision::kWriteTime, 0, DeviceTime_Evision::kPacketSize);
    // The last time sent on each path: the keyboard holds one of them (each path's entry sets it while it serves).
    QStringList last;
    for (const QList<QByteArray>& sent : checked.sentOnPaths) {
        for (auto report = sent.crbegin(); report != sent.crend(); ++report) {
            if (report->size() > 8 && quint8(report->at(3)) == DeviceTime_Evision::kWriteTime) {
                last << hex(report->mid(8, quint8(report->at(4))));
                break;
            }
        }
    }
    if (last.isEmpty()) {
        findings.add(QStringLiteral("clock: the program never set it"));
        return;
    }
    if (!last.contains(hex(held)))
        findings.add(QStringLiteral("clock: the keyboard holds %1, the program last sent %2")
                         .arg(hex(held), last.join(QStringLiteral(" or "))));
    if (!timeIn(held).isValid())
        findings.add(QStringLiteral("clock: the keyboard holds %1, which is no time").arg(hex(held)));
    if (checked.clockDue >= 0 && checked.clockWrites->count() == checked.clockDue)
        findings.add(QStringLiteral("clock: not set again since the keyboard became reachable"));
}

} // namespace

const QVector<DeviceKeys::Key>& boundKeys()
{
    return kBoundKeys;
}

QStringList checkKeyActions(const Checked& checked, const DeviceControllerPtr& controller)
{
    Findings findings(checked.name);
    checkActions(checked, controller, findings);
    return findings.list();
}

LightingsSettings_v0_3_9 recordOf(const Lightings_Evision_Base& lighting)
{
    LightingsSettings_v0_3_9 record;
    record.mode = lighting.getMode();
    record.brightness = lighting.getBrightness();
    record.delay = lighting.getDelay();
    record.random = lighting.getRandom();
    record.direction = lighting.getDirection();
    record.color = lighting.getColor();
    record.customColors = lighting.getCustomColors();
    record.lightingsEnabled = lighting.getLightingsEnabled();
    return record;
}

QByteArray headerOf(const Lightings_Evision_Base& lighting)
{
    return LightingsHeader::fromSettings(recordOf(lighting), lighting.mappingTable(), lighting.audioReactiveOverlay())
        .toBytes();
}

QByteArray comparable(QByteArray header, bool on)
{
    if (!on && header.size() > 1)
        header[1] = '\0';
    return header;
}

LightingsSettings_v0_3_9 lightingRecord(const Checked& checked, Settings::Category category, int block,
                                        QStringList& findings)
{
    const auto kept = storedRecord<LightingsSettings_v0_3_9>(*checked.profiles, checked.uid, category, block, true);
    if (const auto* error = std::get_if<QString>(&kept))
        findings << QStringLiteral("%1: %2 record %3").arg(checked.name, Settings::categoryKey(category), *error);
    if (const auto* record = std::get_if<LightingsSettings_v0_3_9>(&kept))
        return *record;
    const QString feature =
        category == Category::SideLightings ? QStringLiteral("SideLightings_Evision") : QStringLiteral("Lightings_Evision");
    const QVector<LightingsSettings_v0_3_9> defaults = LightingsSettings_v0_3_9::loadDefaults(
        checked.config(feature).toObject().value(QLatin1String("defaults")).toArray());
    return block < defaults.size() ? defaults.at(block) : LightingsSettings_v0_3_9{};
}

bool settled(const DeviceControllerPtr& controller)
{
    const auto actions = actionsOf(controller);
    if (actions && (!ready(actions) || actions->pendingWrites() > 0))
        return false;
    const IDeviceFeaturePtr optional[] = {sleepOf(controller), lightingOf(controller, true),
                                          featureOf<ModTap_Vorlan>(controller, "ModTap_Vorlan"),
                                          featureOf<OsSwitcher_Vorlan>(controller, "OsSwitcher_Vorlan"),
                                          featureOf<KeyboardSound_Vorlan>(controller, "KeyboardSound_Vorlan"),
                                          socdOf(controller), musicOf(controller),
                                          featureOf<DeviceTime_Evision>(controller, "DeviceTime_Evision"),
                                          displayOf(controller)};
    for (const IDeviceFeaturePtr& feature : optional) {
        if (feature && !ready(feature))
            return false;
    }
    if (const auto display = displayOf(controller);
        display && (display->imageProcessingInProgress() || display->imageUploadInProgress()))
        return false;
    return true;
}

std::optional<Made> changeKeyAction(const DeviceControllerPtr& controller, int draw)
{
    const auto actions = actionsOf(controller);
    if (!ready(actions))
        return std::nullopt;
    LayersParameters::LayersList layers = actions->layers();
    if (layers.isEmpty())
        layers << actions->activeLayer();
    const Layers layer = layers.at(draw % layers.size());
    draw /= layers.size();
    const auto change = ActionChange(draw % ActionChanges);
    draw /= ActionChanges;
    const Key key = kBoundKeys.at(draw % kBoundKeys.size());
    draw /= kBoundKeys.size();

    // The screen shows the layer's list; a key carries one action at most.
    actions->setActiveLayer(layer);
    int row = -1;
    for (int i = 0; i < actions->size() && row < 0; ++i) {
        if (actions->at(i).boundKey == key)
            row = i;
    }
    Made made;
    const QString on = QStringLiteral("key %1 in layer %2").arg(DeviceKeys::keyName(key), enumName(layer));
    if (change == Remove) {
        made.text = row < 0 ? QStringLiteral("no action to remove from %1").arg(on)
                            : QStringLiteral("the action of %1 removed").arg(on);
        if (row >= 0)
            actions->removeAction(row);
        return made;
    }
    if (row < 0) {
        actions->addAction(qvariant_cast<ActionData>(actions->newAction()));
        row = actions->size() - 1;
    }
    ActionData action = actions->at(row);
    const bool wasMacro = action.type == ActionParameters::Macro && action.isCompleted();
    const std::shared_ptr<IDeviceInfo> info = featureOf<IDeviceInfo>(controller, "IDeviceInfo");
    action.boundKey = key;
    // The screen binds a key of the layout; one the layout lacks gets an index of its own.
    action.keyIndex = info ? info->keyIndexOf(key) : -1;
    if (action.keyIndex < 0)
        action.keyIndex = 40 + kBoundKeys.indexOf(key);
    switch (change) {
    case Remap: {
        const Key mapped = kMappedKeys.at(draw % kMappedKeys.size());
        action.type = ActionParameters::Map;
        action.setMappedKey(mapped);
        made.text = QStringLiteral("%1 remapped to %2").arg(on, DeviceKeys::keyName(mapped));
        break;
    }
    case Macro: {
        const Key played = kMappedKeys.at(draw % kMappedKeys.size());
        const KeySequence sequence = tap(played, 1 + (draw / kMappedKeys.size()) % 3, 1 + draw % 40);
        action.macroChanged = !wasMacro || action.keySequence() != sequence;
        action.type = ActionParameters::Macro;
        action.setKeySequence(sequence);
        made.text = QStringLiteral("%1 plays a macro of %2 events").arg(on).arg(sequence.size());
        break;
    }
    default: {
        const DeviceKeys::MediaKey media = kMediaKeys.at(draw % kMediaKeys.size());
        action.type = ActionParameters::Media;
        action.setMediaKey(media);
        made.text = QStringLiteral("%1 plays the media key %2").arg(on, enumName(media));
        break;
    }
    }
    if (!actions->editAction(row, action))
        made.text += QStringLiteral(" (as it was)");
    return made;
}

std::optional<Made> changeSleep(const DeviceControllerPtr& controller, int draw)
{
    const auto sleep = sleepOf(controller);
    if (!ready(sleep))
        return std::nullopt;
    Made made;
    // One value for every block: a newer change replaces what an older one promised, whatever block ran then.
    made.record = 0;
    const bool hibernation = draw % 2;
    const bool onOrOff = (draw / 2) % 3 == 0; // mostly a delay
    draw /= 6;
    bool unchanged = false;
    if (!hibernation) {
        const int delay = sleep->sleepDelayMin() + draw % (sleep->sleepDelayMax() - sleep->sleepDelayMin() + 1);
        const bool on = onOrOff ? !sleep->sleepModeEnabled() : sleep->sleepModeEnabled();
        unchanged = onOrOff ? false : delay == sleep->sleepDelay();
        made.result = onOrOff ? sleep->setSleepModeEnabled(on) : sleep->setSleepDelay(delay);
        made.text = onOrOff ? QStringLiteral("sleep %1").arg(onOff(on)) : QStringLiteral("sleep after %1 s").arg(delay);
        made.field = writtenField(unchanged, QStringLiteral("sleep.sleep"));
        made.deviceBytes = littleEndian16(sleepValue(*sleep));
    } else {
        const int delay =
            sleep->hibernateDelayMin() + draw % (sleep->hibernateDelayMax() - sleep->hibernateDelayMin() + 1);
        const bool on = onOrOff ? !sleep->hibernateModeEnabled() : sleep->hibernateModeEnabled();
        unchanged = onOrOff ? false : delay == sleep->hibernateDelay();
        made.result = onOrOff ? sleep->setHibernateModeEnabled(on) : sleep->setHibernateDelay(delay);
        made.text = onOrOff ? QStringLiteral("hibernation %1").arg(onOff(on))
                            : QStringLiteral("hibernation after %1 min").arg(delay);
        made.field = writtenField(unchanged, QStringLiteral("sleep.hibernate"));
        made.deviceBytes = littleEndian16(hibernationValue(*sleep));
    }
    return made;
}

std::optional<Made> changeLightingOnOff(const DeviceControllerPtr& controller, bool side, int record)
{
    const auto lighting = lightingOf(controller, side);
    if (!ready(lighting) || !lighting->hasLightingsEnabled())
        return std::nullopt;
    const bool on = !lighting->getLightingsEnabled();
    Made made;
    made.result = lighting->setLightingsEnabled(on);
    made.text = QStringLiteral("%1 %2").arg(side ? "side lighting" : "lighting", onOff(on));
    made.field = side ? QStringLiteral("side.enabled") : QStringLiteral("lighting.enabled");
    made.record = record;
    made.deviceBytes = QByteArray(1, char(on ? 0 : 1));
    return made;
}

std::optional<Made> changeSideLighting(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto side = lightingOf(controller, true);
    if (!ready(side))
        return std::nullopt;
    static const LightingChange changes[] = {LightingChange::Mode, LightingChange::Brightness, LightingChange::Colour,
                                             LightingChange::Speed};
    Made made = changeLighting(*side, changes[draw % 4], draw / 4);
    made.text = QStringLiteral("side ") + made.text;
    made.field = QStringLiteral("side.header");
    made.record = record;
    made.deviceBytes = headerOf(*side);
    return made;
}

std::optional<Made> changeDongleRate(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto performance = featureOf<KeyboardPerformance_Evision>(controller, "IKeyboardPerformance");
    if (!ready(performance) || performance->pollingRatesDongle().isEmpty())
        return std::nullopt;
    const int index = draw % performance->pollingRatesDongle().size();
    const bool unchanged = index == performance->pollingRateDongleIndex();
    Made made;
    made.result = performance->setPollingRateDongleIndex(index);
    made.text = QStringLiteral("polling rate through the dongle #%1").arg(index);
    made.field = writtenField(unchanged, QStringLiteral("perf.dongleRate"));
    made.record = record;
    made.deviceBytes = QByteArray(1, char(index));
    return made;
}

std::optional<Made> changeKeySound(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto sound = featureOf<KeyboardSound_Vorlan>(controller, "KeyboardSound_Vorlan");
    if (!ready(sound))
        return std::nullopt;
    Made made;
    made.record = record;
    switch (draw % 3) {
    case 0:
        sound->setSoundsEnabled(!sound->soundsEnabled());
        made.text = QStringLiteral("key sounds %1").arg(onOff(sound->soundsEnabled()));
        break;
    case 1: {
        // The built-in sounds; a custom slot holds nothing uploaded.
        const auto chosen = SoundParameters::Sound(SoundParameters::SilkTone + (draw / 3) % 8);
        sound->setSelectedSound(chosen);
        made.text = QStringLiteral("key sound %1").arg(enumName(chosen));
        break;
    }
    default: {
        const int volume = 25 * ((draw / 3) % 5);
        sound->setVolume(volume);
        made.text = QStringLiteral("key sound volume %1").arg(volume);
        break;
    }
    }
    return made;
}

std::optional<Made> changeModTap(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto modTap = featureOf<ModTap_Vorlan>(controller, "ModTap_Vorlan");
    if (!ready(modTap))
        return std::nullopt;
    const auto mode = ModTap_Vorlan::Mode(draw % 3);
    modTap->setMode(mode);
    Made made;
    made.record = record;
    made.text = QStringLiteral("conflict keys as %1").arg(enumName(mode));
    return made;
}

std::optional<Made> changeOsLayer(const DeviceControllerPtr& controller, int record)
{
    const auto osSwitcher = featureOf<OsSwitcher_Vorlan>(controller, "OsSwitcher_Vorlan");
    if (!ready(osSwitcher))
        return std::nullopt;
    const bool mac = !osSwitcher->isMacLayerEnabled();
    osSwitcher->enableMacLayer(mac);
    Made made;
    made.record = record;
    made.text = QStringLiteral("the %1 layer").arg(mac ? "Mac" : "Windows");
    return made;
}

std::optional<Made> changeSocd(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto socd = socdOf(controller);
    if (!ready(socd))
        return std::nullopt;
    Made made;
    made.record = record;
    enum { Switch, Layer, Remove, Set }; // a pair set most often
    const int change = std::min(draw % 6, int(Set));
    draw /= 6;
    const LayersParameters::LayersList layers = socd->layers();
    if (change == Switch) {
        const bool on = !socd->enabled();
        socd->setEnabled(on);
        made.text = QStringLiteral("SOCD %1").arg(onOff(on));
        return made;
    }
    if (change == Layer && layers.size() > 1) {
        const Layers layer = layers.at((layers.indexOf(socd->activeLayer()) + 1) % layers.size());
        socd->setActiveLayer(layer);
        made.text = QStringLiteral("SOCD pairs of layer %1 edited").arg(enumName(layer));
        return made;
    }
    const int count = socd->pairCount();
    if (change == Remove && count > 0) {
        const int row = draw % count;
        made.text = QStringLiteral("SOCD pair #%1 (%2) removed").arg(row).arg(pairText(socd->at(row)));
        socd->removePair(row);
        return made;
    }
    // A row, or the next one while there is room.
    const int row = std::min(draw % (count + 1), socd->maxPairCount() - 1);
    draw /= count + 1;
    QSet<int> taken;
    for (int i = 0; i < count; ++i) {
        if (i != row)
            taken << int(socd->at(i).firstKey) << int(socd->at(i).secondKey);
    }
    QVector<std::pair<Key, Key>> free;
    for (const auto& keys : kOpposingKeys) {
        if (!taken.contains(int(keys.first)) && !taken.contains(int(keys.second)))
            free << keys;
    }
    if (free.isEmpty())
        return std::nullopt;
    const auto keys = free.at(draw % free.size());
    draw /= free.size();
    SOCDPair pair;
    pair.mode = SOCDPair::Mode(draw % 4);
    pair.firstKey = (draw / 4) % 2 ? keys.second : keys.first;
    pair.secondKey = (draw / 4) % 2 ? keys.first : keys.second;
    const bool changed = socd->editPair(row, pair);
    made.text = QStringLiteral("SOCD pair #%1 of layer %2: %3%4")
                    .arg(row)
                    .arg(enumName(socd->activeLayer()), pairText(pair), changed ? QString() : QStringLiteral(" (as it was)"));
    return made;
}

std::optional<Made> changeAudioSync(const DeviceControllerPtr& controller, int draw, int record)
{
    const auto music = musicOf(controller);
    if (!ready(music))
        return std::nullopt;
    // The switch only: the program hears nothing.
    music->setSpectrumSource([] { return std::shared_ptr<AudioSpectrumService>(); });
    Made made;
    made.record = record;
    if (draw % 3 == 0) {
        const bool on = !music->enabled();
        music->setEnabled(on);
        made.text = QStringLiteral("Audio Sync %1").arg(onOff(on));
    } else {
        const auto mode = IMusicReactive::Mode((draw / 3) % 4);
        music->setMode(mode);
        made.text = QStringLiteral("Audio Sync effect %1").arg(enumName(mode));
    }
    return made;
}

QString audioSyncShown(const DeviceControllerPtr& controller)
{
    const auto music = musicOf(controller);
    return music ? audioSyncText(music->enabled(), music->mode()) : QString();
}

std::optional<Made> changeDisplay(const DeviceControllerPtr& controller, int draw, const QVector<QUrl>& pictures)
{
    const auto display = displayOf(controller);
    const ImagesSettings* images = ImagesSettings::instance();
    if (!ready(display) || !images || pictures.isEmpty() || display->imageProcessingInProgress() ||
        display->imageUploadInProgress())
        return std::nullopt;
    const int count = images->backgroundImages().size();
    Made made;
    // Pictures are added seldom once there are some: each is a conversion and an upload.
    const int change = count == 0 ? 0 : 1 + draw % 6;
    draw /= 6;
    if (change == 0 || (change == 1 && count < 3)) {
        const QUrl picture = pictures.at(draw % pictures.size());
        display->addBackgroundImage(picture);
        made.text = QStringLiteral("display background: %1 added").arg(picture.fileName());
        return made;
    }
    made.field = QStringLiteral("display.selected");
    if (change == 2) {
        made.result = display->setDefaultBackgroundImageImpl(true, false);
        made.text = QStringLiteral("display background: its own picture");
        made.deviceBytes = QByteArray(1, DeviceDisplay_Evision::kDefault);
        return made;
    }
    const int index = draw % count;
    made.field = writtenField(index == display->selectedBackgroundImage(), made.field);
    made.result = display->setSelectedBackgroundImage(index);
    made.text = QStringLiteral("display background: picture #%1").arg(index);
    made.deviceBytes = QByteArray(1, DeviceDisplay_Evision::kCustom);
    return made;
}

bool bootImageKept(int frames)
{
    const ImagesSettings* images = ImagesSettings::instance();
    if (!images)
        return false;
    const QStringList list = images->bootImages();
    return std::any_of(list.cbegin(), list.cend(), [frames](const QString& data) { return framesOf(data) == frames; });
}

std::optional<Made> changeBootChoice(const DeviceControllerPtr& controller, int draw, const QVector<QUrl>& animations,
                                     std::optional<int>& chosen)
{
    const auto display = displayOf(controller);
    const ImagesSettings* images = ImagesSettings::instance();
    if (!ready(display) || !images || animations.isEmpty() || display->imageProcessingInProgress() ||
        display->imageUploadInProgress())
        return std::nullopt;
    const QStringList list = images->bootImages();
    Made made;
    enum { Add, Choose, Own };
    // Each animation is added once (a conversion and an upload); the device's
    // own is chosen only where the profile does not say so already, as
    // choosing it again writes nothing.
    int change = list.size() < animations.size() ? draw % 3 : Choose + draw % 2;
    draw /= 3;
    if (change == Own && display->defaultBootImage())
        change = Choose;
    if (change == Choose && list.isEmpty())
        change = Add;
    if (change == Add) {
        const int next = list.size() % animations.size();
        display->addBootImage(animations.at(next));
        chosen = 2 + next; // the files' frame counts (TableKeyboards.cpp)
        made.text = QStringLiteral("display boot: %1 added").arg(animations.at(next).fileName());
        return made;
    }
    if (change == Own) {
        made.result = display->setDefaultBootImageImpl(true, false);
        chosen = 0;
        made.text = QStringLiteral("display boot: its own animation");
        return made;
    }
    const int index = draw % list.size();
    display->selectBootImage(index);
    chosen = framesOf(list.at(index));
    made.text = QStringLiteral("display boot: animation #%1 (%2 frames)").arg(index).arg(*chosen);
    return made;
}

std::pair<int, char> modTapOnKeyboard(const QByteArray& modes, int record)
{
    // Fn + M steps through the modes.
    const int at = record * ModeTable::kBlockSize + ModeTable::kModTap.offset;
    return {at, char(at < modes.size() ? (quint8(modes.at(at)) + 1) % 3 : 0)};
}

std::pair<int, char> osLayerOnKeyboard(const QByteArray& modes, int record)
{
    const int at = record * ModeTable::kBlockSize + ModeTable::kMacLayer.offset;
    return {at, char(at < modes.size() && modes.at(at) == 0 ? 1 : 0)};
}

int lightingOnOffAddress(int record)
{
    return record * ModeTable::kBlockSize + LightingsDeviceFormat::kDefaultLightingsEnabledOffset;
}

std::optional<QByteArray> fieldOnDevice(const Emu::EvisionTableDevice& keyboard, const QString& field, int record)
{
    const QByteArray modes = modesOf(keyboard);
    const int block = record * ModeTable::kBlockSize;
    if (field == QLatin1String("sleep.sleep"))
        return modes.mid(block + ModeTable::kSleepDelay.offset, 2);
    if (field == QLatin1String("sleep.hibernate"))
        return modes.mid(block + ModeTable::kHibernationDelay.offset, 2);
    if (field == QLatin1String("lighting.enabled"))
        return modes.mid(lightingOnOffAddress(record), 1);
    if (field == QLatin1String("side.enabled"))
        return modes.mid(block + ModeTable::kLightingsOff.offset, 1);
    if (field == QLatin1String("side.header")) {
        // One header for every block: it holds the block's values only while the keyboard runs it.
        if (modes.isEmpty() || quint8(modes.at(0)) != record)
            return std::nullopt;
        return modes.mid(ModeTable::kSideLightingHeader.offset, LightingsHeader::kSize);
    }
    if (field == QLatin1String("display.selected"))
        return keyboard.tableBlock(DeviceDisplay_Evision::kSelectBackgroundTable, 0, 1);
    if (field == QLatin1String("perf.dongleRate"))
        return modes.mid(block + ModeTable::kPollingRateDongle.offset, 1);
    return std::nullopt;
}

QStringList check(const Checked& checked, const DeviceControllerPtr& controller)
{
    Findings findings(checked.name);
    checkActions(checked, controller, findings);
    checkSleep(checked, controller, findings);
    if (const auto main = lightingOf(controller, false))
        checkOnOff(checked, *main, Category::Lightings, QStringLiteral("lighting"), findings);
    if (const auto side = lightingOf(controller, true))
        checkSide(checked, *side, findings);
    checkDongleRate(checked, controller, findings);
    checkVorlan(checked, controller, findings);
    checkSocd(checked, controller, findings);
    checkAudioSync(checked, controller, findings);
    checkClock(checked, controller, findings);
    checkDisplay(checked, controller, findings);
    checkBootChoice(checked, controller, findings);
    return findings.list();
}

} // namespace Sim::KeyboardFeatures
