#include "simulation/TableKeyboards.h"

#include "Evision/EvisionActionMemory.h"
#include "Evision/EvisionTableDevice.h"
#include "Evision/EvisionWirelessPair.h"
#include "L01-base-types/VendorIds.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformanceParameters.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsDeviceFormat.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "L08-devices-collection/DevicesList.h"
#include "Settings/ImagesSettings.h"
#include "audio/WavWriter.h"
#include "common/GifEncoder.h"
#include "simulation/KeyActions.h"
#include "simulation/KeySounds.h"
#include "simulation/MusicPlays.h"
#include "simulation/Random.h"
#include "simulation/StoredRecords.h"
#include "simulation/TableKeyboardFeatures.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QMetaEnum>

#include <algorithm>

namespace Sim {

namespace {

using LightingsDeviceFormat::kCustomColorsCount;
using P = LightingParameters;
using KeyboardFeatures::headerOf;


constexpr int kProfiles = 3;
// The catalogue's "customLightingsOffset" of every keyboard here.
constexpr int kCustomColorsStride = 0x200;
const QVector<QColor> kPalette{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::white};

struct Features
{
    std::shared_ptr<HwProfiles_Evision> hwProfiles;
    std::shared_ptr<Lightings_Evision_Base> lighting;
    std::shared_ptr<KeyboardPerformance_Evision> performance;
    std::shared_ptr<IDeviceUid> uid;

    static Features of(const DeviceControllerPtr& controller)
    {
        Features found;
        if (!controller)
            return found;
        found.hwProfiles = std::dynamic_pointer_cast<HwProfiles_Evision>(controller->getFeature(QStringLiteral("IHwProfiles")));
        found.lighting =
            std::dynamic_pointer_cast<Lightings_Evision_Base>(controller->getFeature(QStringLiteral("Lightings_Evision")));
        found.performance = std::dynamic_pointer_cast<KeyboardPerformance_Evision>(
            controller->getFeature(QStringLiteral("IKeyboardPerformance")));
        found.uid = std::dynamic_pointer_cast<IDeviceUid>(controller->getFeature(QStringLiteral("IDeviceUid")));
        return found;
    }

    bool complete() const { return hwProfiles && lighting && performance && uid; }

    bool ready() const
    {
        return complete() && hwProfiles->available() && !hwProfiles->indexUpdateInProgress() && lighting->available() &&
               !lighting->initInProgress() && performance->available() && !performance->initInProgress() &&
               uid->available();
    }
};

// The lock byte the program writes.
quint8 lockByteOf(const KeyboardPerformance_Evision& performance)
{
    return quint8(performance.locksEnabled() ? performance.selectedLocks() & 0xFF : 0);
}

int blockOf(int record, const ModeTable::Field& field)
{
    return record * ModeTable::kBlockSize + field.offset;
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A long byte dump from where it first differs from the other one, cut short.
QString shortened(const QString& text, const QString& other)
{
    constexpr int kLongest = 48;
    if (text.size() <= kLongest)
        return text;
    int from = 0;
    while (from < text.size() && from < other.size() && text.at(from) == other.at(from))
        ++from;
    from -= from % 3; // to the start of a byte
    return QStringLiteral("(byte %1 on) %2...").arg(from / 3).arg(text.mid(from, kLongest));
}

QString modeName(P::Mode mode)
{
    return QString::fromLatin1(QMetaEnum::fromType<P::Mode>().valueToKey(mode));
}

} // namespace

Draw TableKeyboard::drawUserChange(Random& random) const
{
    // Every change, the key locks only where the keyboard has them.
    const int op = random.below(hasLocks() ? LightingRandom + 1 : LightingRandom);
    return {!hasLocks() && op >= Locks ? op + 1 : op, random.below(1 << 20)};
}

Draw TableKeyboard::drawDeviceChange(Random& random) const
{
    return {random.below(hasLocks() ? FnLocks + 1 : FnLocks), random.below(1 << 20)};
}

Draw TableKeyboard::drawDeviceLightingChange(Random& random) const
{
    // Brightness or effect with Fn.
    return {random.below(2), random.below(1 << 20)};
}

Draw TableKeyboard::drawUserLightingChange(Random& random) const
{
    // Mode, brightness, colour or one key's colour.
    return {random.below(4), random.below(1 << 20)};
}

QVector<int> TableKeyboard::laterUserOps() const
{
    // Key actions first: remaps, macros and media keys in every layer.
    return {KeyAction, KeyAction, KeyAction, SleepTimer, SleepTimer, LightingOnOff};
}

QVector<int> K75::laterUserOps() const
{
    return TableKeyboard::laterUserOps() << SideLighting << SideLighting << SideLightingOnOff;
}

QVector<int> V65::laterUserOps() const
{
    return TableKeyboard::laterUserOps() << KeySound << ModTapMode << OsLayer << Socd << Socd << AudioSync
                                         << DisplayPicture;
}

QVector<int> D87::laterUserOps() const
{
    QVector<int> ops = TableKeyboard::laterUserOps();
    ops.removeAll(LightingOnOff);
    return ops << DonglePollingRate << DonglePollingRate;
}

QVector<int> TableKeyboard::owedOps() const
{
    QVector<int> ops{LightingMode, LightingBrightness, LightingColour, CustomColours, CustomColours, PollingRate, KeyAction};
    if (hasLocks())
        ops << Locks;
    return ops;
}

QVector<int> V65::owedOps() const
{
    return TableKeyboard::owedOps() << Socd << Socd << Socd << DisplayBoot << DisplayBoot << ModTapMode << OsLayer;
}

QVector<int> D87::owedOps() const
{
    return TableKeyboard::owedOps() << DonglePollingRate;
}

Draw TableKeyboard::drawOwedChange(Random& random) const
{
    return {random.pick(owedOps()), random.below(1 << 20)};
}

Draw TableKeyboard::drawLeavingChange(Random& random) const
{
    // The SOCD's other layer group (draw 1 turns the layer), or another hardware profile.
    if (owedOps().contains(Socd) && random.percent(25))
        return {Socd, 1};
    return {HwProfile, random.below(1 << 20)};
}

Draw TableKeyboard::drawLaterUserChange(Random& random) const
{
    const QVector<int> ops = laterUserOps();
    return {random.pick(ops), random.below(1 << 20)};
}

QVector<int> V65::furtherUserOps() const
{
    return TableKeyboard::furtherUserOps() << MusicPlays << MusicPlays << CustomSound;
}

Draw TableKeyboard::drawFurtherUserChange(Random& random) const
{
    const QVector<int> ops = furtherUserOps();
    return {random.pick(ops), random.below(1 << 20)};
}

Draw TableKeyboard::drawLaterDeviceChange(Random& random) const
{
    const QVector<int> ops = laterDeviceOps();
    if (ops.isEmpty())
        return {};
    return {random.pick(ops), random.below(1 << 20)};
}

QString TableKeyboard::describe(const Step& step) const
{
    static const QStringList user{"lighting mode",   "lighting brightness", "lighting colour",
                                  "one key's colour", "hardware profile",    "polling rate",
                                  "key locks",       "lighting speed",      "lighting direction",
                                  "random colour",   "a key's action",      "sleep timers",
                                  "lighting on/off", "side lighting",       "side lighting on/off",
                                  "polling rate through the dongle", "key sounds", "conflict-key mode",
                                  "Windows/Mac layer", "SOCD", "Audio Sync", "display background",
                                  "a key's text action", "a macro recorded", "music playing", "a custom key sound"};
    static const QStringList device{"brightness with Fn", "effect with Fn",    "hardware profile with Fn",
                                    "key locks with Fn",  "lighting on/off with Fn", "conflict-key mode with Fn",
                                    "Windows/Mac layer"};
    if (step.kind == Step::Kind::User && step.op >= 0 && step.op < user.size())
        return QStringLiteral("%1: set %2 (draw %3)").arg(name(), user.at(step.op)).arg(step.value);
    if (step.kind == Step::Kind::Device && step.op >= 0 && step.op < device.size())
        return QStringLiteral("%1: the keyboard changes %2 (draw %3)").arg(name(), device.at(step.op)).arg(step.value);
    return SimDevice::describe(step);
}

namespace {

// The battery and the dongle's own commands come on their timers or not at all.
bool onTimer(const QByteArray& report)
{
    static const QList<quint8> others{0x1A, 0x9A, 0xAA, 0xEE};
    return report.size() >= 4 && others.contains(quint8(report.at(3)));
}

} // namespace

bool TableKeyboard::isPoll(const QByteArray& report) const
{
    // The battery's; the dongle answers its own state at once, which settling leaves out already.
    return report.size() >= 4 && (quint8(report.at(3)) == 0x1A || quint8(report.at(3)) == 0x9A);
}

bool TableKeyboard::actsEachTime(const QByteArray& report) const
{
    // The write session's brackets, in either family's command set.
    static const QList<quint8> brackets{0x01, 0x02, 0x81, 0x82};
    return report.size() >= 4 && brackets.contains(quint8(report.at(3)));
}

bool TableKeyboard::inClass(const QByteArray& report, RequestClass requestClass) const
{
    if (report.size() < 4 || onTimer(report))
        return false;
    const quint8 command = quint8(report.at(3));
    static const QList<quint8> reads{0x05, 0x07, 0x08, 0x0A, 0x14, 0x83, 0x87, 0x88, 0x8A, 0x94, 0x9B};
    const bool read = reads.contains(command);
    if (requestClass == RequestClass::LightingHeader || requestClass == RequestClass::LightingHeaderWrite) {
        const quint8 wanted =
            requestClass == RequestClass::LightingHeader ? ModeTable::kReadCommand : ModeTable::kWriteCommand;
        // The read-back's reads alternate between the header's length and one byte more.
        const int length = report.size() < 7 ? 0 : quint8(report.at(4));
        const bool header = length == LightingsHeader::kSize ||
                            (requestClass == RequestClass::LightingHeader && length == LightingsHeader::kSize + 1);
        if (command != wanted || !header)
            return false;
        const int offset = quint8(report.at(5)) | (quint8(report.at(6)) << 8);
        return offset % ModeTable::kBlockSize == ModeTable::kLightingHeader.offset ||
               offset == ModeTable::kSideLightingHeader.offset;
    }
    switch (requestClass) {
    case RequestClass::Any:
        return true;
    case RequestClass::Read:
        return read;
    case RequestClass::Write:
        return !read;
    case RequestClass::DataWrite:
        return !read && command != memory().stxCommand() && command != memory().etxCommand();
    case RequestClass::CustomColoursWrite:
        // Either family's command (Protocol::CmdId::CustomColorsWrite).
        return command == 0x0B || command == 0x8B;
    case RequestClass::ProfileIndex:
    case RequestClass::ProfileIndexWrite:
        // The reads of the index alternate between its length and one byte more.
        return command == (requestClass == RequestClass::ProfileIndex ? ModeTable::kReadCommand : ModeTable::kWriteCommand) &&
               report.size() >= 7 &&
               (quint8(report.at(4)) == ModeTable::kProfileIndex.size ||
                (requestClass == RequestClass::ProfileIndex && quint8(report.at(4)) == ModeTable::kProfileIndex.size + 1)) &&
               (quint8(report.at(5)) | (quint8(report.at(6)) << 8)) == ModeTable::kProfileIndex.offset;
    case RequestClass::LightingHeader:
    case RequestClass::LightingHeaderWrite:
        break;
    }
    return false;
}

bool TableKeyboard::settled(const DeviceControllerPtr& controller) const
{
    return Features::of(controller).ready() && KeyboardFeatures::settled(controller) && KeySounds::settled(controller);
}

std::optional<Made> TableKeyboard::makeUserChange(const Step& step, const DeviceControllerPtr& controller)
{
    std::optional<Made> made = makeChange(step, controller);
    // The block the program writes the change into is held to its record at the end, as one it ran.
    // While a switch picked meanwhile is on its way, that block is the one the switch ends on,
    // which the keyboard runs once all settled: the index shown until then may never be taken.
    static const QSet<int> notOfABlock{HwProfile, SleepTimer, DisplayPicture, DisplayBoot};
    if (made && !notOfABlock.contains(step.op)) {
        const IHwProfiles& hw = *Features::of(controller).hwProfiles;
        if (!hw.indexUpdateInProgress())
            m_ran.insert(hw.currentIndex());
    }
    return made;
}

std::optional<Made> TableKeyboard::makeChange(const Step& step, const DeviceControllerPtr& controller)
{
    const Features features = Features::of(controller);
    if (!features.ready())
        return std::nullopt;
    Lightings_Evision_Base& lighting = *features.lighting;
    const int record = features.hwProfiles->currentIndex();
    Made made;
    switch (step.op) {
    case LightingMode:
        made = changeLighting(lighting, LightingChange::Mode, step.value);
        made.field = QStringLiteral("lighting.mode");
        made.record = record;
        made.deviceBytes = headerOf(lighting).left(1);
        break;
    case LightingBrightness:
        made = changeLighting(lighting, LightingChange::Brightness, step.value);
        made.field = QStringLiteral("lighting.brightness");
        made.record = record;
        made.deviceBytes = headerOf(lighting).mid(1, 1);
        break;
    case LightingColour:
        made = changeLighting(lighting, LightingChange::Colour, step.value);
        made.field = QStringLiteral("lighting.colour");
        made.record = record;
        made.deviceBytes = headerOf(lighting).mid(5, 3);
        break;
    case LightingSpeed:
    case LightingDirection:
    case LightingRandom: {
        // One header byte each: speed 2, direction 3, random colour 4.
        static const QHash<int, std::pair<LightingChange, const char*>> changes{
            {LightingSpeed, {LightingChange::Speed, "lighting.speed"}},
            {LightingDirection, {LightingChange::Direction, "lighting.direction"}},
            {LightingRandom, {LightingChange::RandomColour, "lighting.random"}}};
        const auto [change, field] = changes.value(step.op);
        made = changeLighting(lighting, change, step.value);
        made.field = QString::fromLatin1(field);
        made.record = record;
        made.deviceBytes = headerOf(lighting).mid(2 + step.op - LightingSpeed, 1);
        break;
    }
    case CustomColours: {
        QVector<QColor> colours = lighting.getCustomColors();
        colours.resize(kCustomColorsCount);
        const int key = step.value % kCustomColorsCount;
        const QColor colour = kPalette.at((step.value / kCustomColorsCount) % kPalette.size());
        colours[key] = colour;
        made.result = lighting.setCustomColors(colours);
        made.record = record;
        made.text = QStringLiteral("custom colour of key %1: %2").arg(key).arg(colour.name());
        made.field = QStringLiteral("lighting.custom");
        made.deviceBytes = LightingsDeviceFormat::customColorsBlock(lighting.getCustomColors(), std::nullopt);
        break;
    }
    case HwProfile: {
        const int index = step.value % features.hwProfiles->profilesCount();
        const bool unchanged = index == features.hwProfiles->currentIndex();
        made.result = features.hwProfiles->setCurrentIndex(index);
        made.text = QStringLiteral("hardware profile %1").arg(index);
        made.field = writtenField(unchanged, QStringLiteral("hw.index"));
        made.deviceBytes = QByteArray(1, char(index));
        break;
    }
    case PollingRate: {
        const int index = step.value % features.performance->pollingRatesWired().size();
        const bool unchanged = index == features.performance->pollingRateWiredIndex();
        made.result = features.performance->setPollingRateWiredIndex(index);
        made.record = record;
        made.text = QStringLiteral("wired polling rate #%1").arg(index);
        made.field = writtenField(unchanged, QStringLiteral("perf.rate"));
        made.deviceBytes = QByteArray(1, char(index));
        break;
    }
    case Locks: {
        // The master switch, or one lock (the setters report no outcome).
        KeyboardPerformance_Evision& performance = *features.performance;
        if (step.value % 2 == 0) {
            const bool on = !performance.locksEnabled();
            performance.setLocksEnabled(on);
            made.text = QStringLiteral("key locks %1").arg(on ? "on" : "off");
            break;
        }
        static const QVector<KeyboardPerformanceParameters::Lock> locks{
            KeyboardPerformanceParameters::AltTab, KeyboardPerformanceParameters::AltF4,
            KeyboardPerformanceParameters::CtrlAltDel, KeyboardPerformanceParameters::AltEsc};
        const auto lock = locks.at((step.value / 2) % locks.size());
        const bool locked = !performance.isLocked(lock);
        performance.setLocked(lock, locked);
        made.text = QStringLiteral("key lock %1 %2")
                        .arg(QString::fromLatin1(QMetaEnum::fromType<KeyboardPerformanceParameters::Lock>().valueToKey(lock)),
                             locked ? "on" : "off");
        break;
    }
    case KeyAction:
        return KeyboardFeatures::changeKeyAction(controller, step.value);
    case SleepTimer:
        return KeyboardFeatures::changeSleep(controller, step.value);
    case LightingOnOff:
    case SideLightingOnOff:
        return KeyboardFeatures::changeLightingOnOff(controller, step.op == SideLightingOnOff, record);
    case SideLighting:
        return KeyboardFeatures::changeSideLighting(controller, step.value, record);
    case DonglePollingRate:
        return KeyboardFeatures::changeDongleRate(controller, step.value, record);
    case KeySound:
        return KeyboardFeatures::changeKeySound(controller, step.value, record);
    case ModTapMode:
        return KeyboardFeatures::changeModTap(controller, step.value, record);
    case OsLayer:
        return KeyboardFeatures::changeOsLayer(controller, record);
    case Socd:
        return KeyboardFeatures::changeSocd(controller, step.value, record);
    case DisplayPicture:
        return KeyboardFeatures::changeDisplay(controller, step.value, m_pictures);
    case DisplayBoot:
        return KeyboardFeatures::changeBootChoice(controller, step.value, m_bootAnimations, m_bootChosen);
    case AudioSync: {
        std::optional<Made> set = KeyboardFeatures::changeAudioSync(controller, step.value, record);
        if (set)
            m_audioSyncSet[record] = KeyboardFeatures::audioSyncShown(controller);
        return set;
    }
    case MusicPlays: {
        if (!m_sound)
            return std::nullopt;
        // Audio Sync as the user set it in the block before anything done meanwhile moves to another.
        bool moved = false;
        std::optional<Made> set = playMusic(controller, step.value, *m_sound, [&](int draw) {
            m_audioSyncSet[record] = KeyboardFeatures::audioSyncShown(controller);
            return whileMusicPlays(controller, draw, moved);
        });
        // The block Audio Sync was switched on in was written, as one the program ran.
        if (set && moved)
            m_ran.insert(record);
        if (set && !moved)
            m_audioSyncSet[record] = KeyboardFeatures::audioSyncShown(controller);
        return set;
    }
    case TextAction:
        return KeyActions::changeText(controller, step.value);
    case MacroRecorded:
        return KeyActions::recordMacro(controller, step.value);
    case CustomSound:
        return KeySounds::uploadSound(controller, step.value, m_soundFile);
    default:
        return std::nullopt;
    }
    return made;
}

std::optional<Made> TableKeyboard::whileMusicPlays(const DeviceControllerPtr& controller, int draw, bool& moved)
{
    // Mostly nothing; else the keyboard's or the program's hardware profile,
    // the lighting's brightness or effect, or Audio Sync switched off.
    enum { HwOnKeyboard, HwInProgram, Brightness, Effect, AudioSyncOff, Nothing };
    const int what = std::min(draw % 10, int(Nothing));
    draw /= 10;
    const Features features = Features::of(controller);
    if (what == Nothing || !features.ready())
        return std::nullopt;
    Made made;
    switch (what) {
    case HwOnKeyboard: {
        // The program promised nothing of it, and its index promise no longer holds.
        const int index = draw % kProfiles;
        moved = true;
        memory().switchProfileOnKeyboard(index);
        made.text = QStringLiteral("the keyboard's hardware profile %1").arg(index);
        made.field = QStringLiteral("hw.index");
        return made;
    }
    case HwInProgram: {
        const int index = draw % features.hwProfiles->profilesCount();
        const bool unchanged = index == features.hwProfiles->currentIndex();
        moved = !unchanged;
        made.result = features.hwProfiles->setCurrentIndex(index);
        made.text = QStringLiteral("hardware profile %1 picked").arg(index);
        made.field = writtenField(unchanged, QStringLiteral("hw.index"));
        made.deviceBytes = QByteArray(1, char(index));
        return made;
    }
    case Brightness:
    case Effect: {
        Lightings_Evision_Base& lighting = *features.lighting;
        made = changeLighting(lighting, what == Brightness ? LightingChange::Brightness : LightingChange::Mode, draw);
        made.record = features.hwProfiles->currentIndex();
        // What the keyboard holds once the music stopped: its own effect, without the audio stream.
        const QByteArray header =
            LightingsHeader::fromSettings(KeyboardFeatures::recordOf(lighting), lighting.mappingTable(), false).toBytes();
        made.field = what == Brightness ? QStringLiteral("lighting.brightness") : QStringLiteral("lighting.mode");
        made.deviceBytes = what == Brightness ? header.mid(1, 1) : header.left(1);
        return made;
    }
    default: {
        const auto music =
            std::dynamic_pointer_cast<IMusicReactive>(controller->getFeature(QStringLiteral("IMusicReactive")));
        if (!music)
            return std::nullopt;
        music->setEnabled(false);
        made.text = QStringLiteral("Audio Sync switched off");
        return made;
    }
    }
}

QString TableKeyboard::makeDeviceChange(const Step& step, const DeviceControllerPtr& controller)
{
    Emu::EvisionTableDevice& keyboard = memory();
    const QByteArray modes = keyboard.table(ModeTable::kReadCommand);
    const int record = modes.isEmpty() ? 0 : quint8(modes.at(0)) % kProfiles;
    if (step.op != HwSwitch)
        m_changedUnseen.insert(record);
    switch (step.op) {
    case FnBrightness: {
        const int brightness = step.value % 5;
        keyboard.changeOnKeyboard(blockOf(record, ModeTable::kLightingHeader) + 1, QByteArray(1, char(brightness)));
        return QStringLiteral("the keyboard's brightness %1 (profile %2)").arg(brightness).arg(record);
    }
    case FnMode: {
        const Features features = Features::of(controller);
        if (!features.lighting)
            return QStringLiteral("no effect change: the program has no lighting to name effects");
        const LightingModes available = features.lighting->availableModes();
        LightingsSettings_v0_3_9 settings;
        settings.mode = available.at(step.value % available.size());
        const quint8 byte = LightingsHeader::fromSettings(settings, features.lighting->mappingTable(), false).mode;
        keyboard.changeOnKeyboard(blockOf(record, ModeTable::kLightingHeader), QByteArray(1, char(byte)));
        return QStringLiteral("the keyboard's effect %1 (profile %2)").arg(modeName(settings.mode)).arg(record);
    }
    case HwSwitch: {
        const int index = step.value % kProfiles;
        keyboard.switchProfileOnKeyboard(index);
        return QStringLiteral("the keyboard's hardware profile %1").arg(index);
    }
    case FnLocks: {
        const int at = blockOf(record, ModeTable::kKeyLocks);
        const bool on = at >= modes.size() || (quint8(modes.at(at)) & 0x01) == 0;
        keyboard.changeOnKeyboard(at, QByteArray(1, char(on ? 0x01 : 0x00)));
        return QStringLiteral("the keyboard's key locks %1 (profile %2)").arg(on ? "on" : "off").arg(record);
    }
    case FnLightingOnOff: {
        const int at = KeyboardFeatures::lightingOnOffAddress(record);
        const bool on = at < modes.size() && modes.at(at) != 0;
        keyboard.changeOnKeyboard(at, QByteArray(1, char(on ? 0 : 1)));
        return QStringLiteral("the keyboard's lighting %1 (profile %2)").arg(on ? "on" : "off").arg(record);
    }
    case FnModTap:
    case FnOsLayer: {
        const auto [at, value] = step.op == FnModTap ? KeyboardFeatures::modTapOnKeyboard(modes, record)
                                                     : KeyboardFeatures::osLayerOnKeyboard(modes, record);
        keyboard.changeOnKeyboard(at, QByteArray(1, value));
        return QStringLiteral("the keyboard's %1 %2 (profile %3)")
            .arg(step.op == FnModTap ? "conflict-key mode" : "Mac layer")
            .arg(int(value))
            .arg(record);
    }
    default:
        return {};
    }
}

void TableKeyboard::forgetSettled()
{
    m_ran.clear();
    m_audioSyncSet.clear();
    if (m_socdImages)
        m_socdImages->forgetOffsets();
}

void TableKeyboard::programRestarted(StoreKept kept)
{
    SimDevice::programRestarted(kept);
    // The new entry sets the clock.
    if (m_clockWrites)
        m_clockDue = m_clockWrites->count();
    // The boot choice the user made lives in the record of what the display owes,
    // and in nothing else; an animation added whose frames were not made when
    // the program ended was never kept.
    if (kept != StoreKept::All || (m_bootChosen && *m_bootChosen > 0 && !KeyboardFeatures::bootImageKept(*m_bootChosen)))
        m_bootChosen.reset();
}

void TableKeyboard::leavesUnseen()
{
    m_ran -= m_changedUnseen;
    m_changedUnseen.clear();
}

void TableKeyboard::noteSettled()
{
    m_changedUnseen.clear();
    const QByteArray modes = memory().table(ModeTable::kReadCommand);
    if (!modes.isEmpty())
        m_ran.insert(quint8(modes.at(0)));
}

std::optional<Field> TableKeyboard::fieldTouched(const Step& step) const
{
    const QByteArray modes = memory().table(ModeTable::kReadCommand);
    const int record = modes.isEmpty() ? 0 : quint8(modes.at(0)) % kProfiles;
    switch (step.op) {
    case FnBrightness:
        return Field{QStringLiteral("lighting.brightness"), record};
    case FnMode:
        return Field{QStringLiteral("lighting.mode"), record};
    case HwSwitch:
        return Field{QStringLiteral("hw.index"), 0};
    case FnLocks:
        return Field{QStringLiteral("perf.locks"), record};
    case FnLightingOnOff:
        return Field{QStringLiteral("lighting.enabled"), record};
    case FnModTap:
    case FnOsLayer:
        return Field{QStringLiteral("vorlan"), record}; // no user change holds the keyboard to them
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> TableKeyboard::fieldOnDevice(const QString& field, int record) const
{
    const Emu::EvisionTableDevice& keyboard = memory();
    const QByteArray modes = keyboard.tableBlock(ModeTable::kReadCommand, 0, kProfiles * ModeTable::kBlockSize);
    const int header = blockOf(record, ModeTable::kLightingHeader);
    if (field == QLatin1String("lighting.mode"))
        return modes.mid(header, 1);
    if (field == QLatin1String("lighting.brightness"))
        return modes.mid(header + 1, 1);
    if (field == QLatin1String("lighting.colour"))
        return modes.mid(header + 5, 3);
    if (field == QLatin1String("lighting.speed"))
        return modes.mid(header + 2, 1);
    if (field == QLatin1String("lighting.direction"))
        return modes.mid(header + 3, 1);
    if (field == QLatin1String("lighting.random"))
        return modes.mid(header + 4, 1);
    if (field == QLatin1String("lighting.custom"))
        return keyboard.customColors(record, kCustomColorsStride);
    if (field == QLatin1String("hw.index"))
        return modes.left(1);
    if (field == QLatin1String("perf.rate"))
        return modes.mid(blockOf(record, ModeTable::kPollingRateCable), 1);
    return KeyboardFeatures::fieldOnDevice(keyboard, field, record);
}

QStringList TableKeyboard::check(const Program& program) const
{
    QStringList findings;
    const Features features = Features::of(program.controller);
    if (!features.complete())
        return {QStringLiteral("%1: the features are not all there").arg(name())};
    const auto differ = [&](const QString& what, const QString& program, const QString& device) {
        if (program != device)
            findings << QStringLiteral("%1: %2: the program shows %3, the keyboard holds %4")
                            .arg(name(), what, shortened(program, device), shortened(device, program));
    };
    const auto stored = [&](const QString& what, const QString& kept, const QString& device) {
        if (kept != device)
            findings << QStringLiteral("%1: %2: the selected profile keeps %3, the keyboard holds %4")
                            .arg(name(), what, shortened(kept, device), shortened(device, kept));
    };

    const Emu::EvisionTableDevice& keyboard = memory();
    const QByteArray modes = keyboard.tableBlock(ModeTable::kReadCommand, 0, kProfiles * ModeTable::kBlockSize);
    const int deviceIndex = quint8(modes.at(0));
    differ(QStringLiteral("hardware profile"), QString::number(features.hwProfiles->currentIndex()),
           QString::number(deviceIndex));
    const UniqueDeviceId uid = features.uid->uid();
    const ProfilesController& profiles = *program.profiles;
    {
        const auto kept = storedRecord<HwProfiles_EvisionSettings>(profiles, uid, Settings::Category::HwProfiles, 0, false);
        if (const auto* error = std::get_if<QString>(&kept))
            findings << QStringLiteral("%1: hardware profile record %2").arg(name(), *error);
        const int index = std::holds_alternative<HwProfiles_EvisionSettings>(kept)
                              ? std::get<HwProfiles_EvisionSettings>(kept).currentIndex
                              : 0;
        stored(QStringLiteral("hardware profile"), QString::number(index), QString::number(deviceIndex));
    }
    if (deviceIndex >= kProfiles)
        return findings << QStringLiteral("%1: the keyboard is on hardware profile %2").arg(name()).arg(deviceIndex);

    // The block the keyboard runs.
    const int record = deviceIndex;
    const Lightings_Evision_Base& lighting = *features.lighting;
    const QByteArray header = modes.mid(blockOf(record, ModeTable::kLightingHeader), LightingsHeader::kSize);
    differ(QStringLiteral("lighting header"), hex(KeyboardFeatures::comparable(headerOf(lighting), lighting.getLightingsEnabled())),
           hex(KeyboardFeatures::comparable(header, lighting.getLightingsEnabled())));
    const bool perKey = lighting.availableModes().contains(P::Custom);
    if (perKey) {
        differ(QStringLiteral("custom colours"),
               hex(LightingsDeviceFormat::customColorsBlock(lighting.getCustomColors(), std::nullopt)),
               hex(keyboard.customColors(record, kCustomColorsStride)));
    }
    const KeyboardPerformance_Evision& performance = *features.performance;
    differ(QStringLiteral("wired polling rate"), QString::number(performance.pollingRateWiredIndex()),
           QString::number(quint8(modes.at(blockOf(record, ModeTable::kPollingRateCable)))));
    if (hasLocks()) {
        differ(QStringLiteral("key locks"), QString::number(lockByteOf(performance)),
               QString::number(quint8(modes.at(blockOf(record, ModeTable::kKeyLocks)))));
    }

    // Every block the keyboard ran since the last software-profile step against
    // the selected profile's record of it: a block it does not run now is the
    // one it runs after a switch made on it.
    KeyboardFeatures::Checked checked;
    checked.name = name();
    checked.keyboard = &keyboard;
    checked.profiles = &profiles;
    checked.uid = uid;
    checked.current = record;
    checked.config = program.config;
    checked.socdImages = m_socdImages.get();
    checked.clockWrites = m_clockWrites.get();
    checked.clockDue = m_clockDue;
    checked.audioSyncSet = m_audioSyncSet;
    checked.bootChosen = m_bootChosen;
    if (m_clockWrites) {
        // What the program sent, faults or not: the paths only hand it on.
        for (const FakeHid::EmulatedInterface* path : const_cast<TableKeyboard*>(this)->requestPaths())
            checked.sentOnPaths << path->outputReports();
    }
    for (const int block : m_ran + QSet<int>{record}) {
        if (block < kProfiles)
            checked.blocks.insert(block);
    }
    for (const int block : qAsConst(checked.blocks)) {
        const QString of = QStringLiteral(" (block %1)").arg(block);
        const QByteArray blockHeader = modes.mid(blockOf(block, ModeTable::kLightingHeader), LightingsHeader::kSize);
        const LightingsSettings_v0_3_9 settings =
            KeyboardFeatures::lightingRecord(checked, Settings::Category::Lightings, block, findings);
        stored(QStringLiteral("lighting header") + of,
               hex(KeyboardFeatures::comparable(
                   LightingsHeader::fromSettings(settings, lighting.mappingTable(), false).toBytes(), settings.lightingsEnabled)),
               hex(KeyboardFeatures::comparable(blockHeader, settings.lightingsEnabled)));
        if (perKey) {
            stored(QStringLiteral("custom colours") + of,
                   hex(LightingsDeviceFormat::customColorsBlock(settings.customColors, std::nullopt)),
                   hex(keyboard.customColors(block, kCustomColorsStride)));
        }
        const auto kept = storedContent(profiles, uid, Settings::Category::KeyboardPerformance, block, true);
        if (!kept)
            continue;
        const quint8 rate = quint8(modes.at(blockOf(block, ModeTable::kPollingRateCable)));
        stored(QStringLiteral("wired polling rate") + of,
               QString::number(kept->value(QLatin1String("pollingRateWiredIndex")).toInt()), QString::number(rate));
        if (hasLocks()) {
            // The lock names; Win among them is the locks' master switch: without it the keyboard holds none.
            const QJsonArray names = kept->value(QLatin1String("selectedLocks"))[QLatin1String("content")]
                                                                            [QLatin1String("content")][QLatin1String("content")]
                                         .toArray();
            const QMetaEnum lockNames = QMetaEnum::fromType<KeyboardPerformanceParameters::Lock>();
            int byte = 0;
            for (const QJsonValue& lock : names)
                byte |= std::max(0, lockNames.keyToValue(lock.toString().toLatin1().constData()));
            if (!(byte & KeyboardPerformanceParameters::Win))
                byte = 0;
            stored(QStringLiteral("key locks") + of, QString::number(byte & 0xFF),
                   QString::number(quint8(modes.at(blockOf(block, ModeTable::kKeyLocks)))));
        }
    }
    return findings << KeyboardFeatures::check(checked, program.controller);
}

// ---- wired keyboards -----------------------------------------------------------------

WiredTableKeyboard::WiredTableKeyboard() = default;
WiredTableKeyboard::~WiredTableKeyboard() = default;

QString WiredTableKeyboard::container() const
{
    return QStringLiteral("sim-") + name().toLower().replace(QLatin1Char('/'), QLatin1Char('-'));
}

DeviceControllerPtr WiredTableKeyboard::entryIn(const DevicesList& list) const
{
    const QString where = QStringLiteral(" at ") + container();
    for (const DeviceControllerPtr& controller : list.devicesByPid(productId())) {
        if (controller->ownIdentity().endsWith(where))
            return controller;
    }
    return nullptr;
}

FakeHid::EmulatedInterface& WiredTableKeyboard::requestsArrive()
{
    return *m_table;
}

void WiredTableKeyboard::leave()
{
    leavesUnseen();
    m_table->vanish();
    for (const auto& node : m_others)
        m_hid->unplug(node->info().path);
}

void WiredTableKeyboard::comeBack()
{
    m_table->replug();
    for (auto& node : m_others) {
        const bool raw = node == m_raw;
        node = m_hid->replug(node);
        if (raw) {
            m_raw = node;
            m_table->attachRawEndpoint(node);
        }
    }
}

namespace {

Emu::EvisionTableDevice::Options keyboardOptions(quint16 productId, quint16 release, const QString& container,
                                                 int interfaceNumber, quint16 usagePage)
{
    Emu::EvisionTableDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId;
    options.releaseNumber = release;
    options.containerId = container;
    options.interfaceNumber = interfaceNumber;
    options.usagePage = usagePage;
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(kProfiles);
    return options;
}

// Consumer keys with the raw collection of the key events behind them.
std::shared_ptr<FakeHid::Node> plugRawEndpoint(FakeHid::FakeHidBackend& hid, const QByteArray& path, quint16 productId,
                                               quint16 release, const QString& container)
{
    auto raw = hid.addInterface(FakeHid::interfaceInfo(path, VendorIds::kMaker, productId, 1, 0x000C, 0x0001, release),
                                container);
    hid.addCollection(FakeHid::interfaceInfo(path, VendorIds::kMaker, productId, 1, 0xFF60, 0x0061, release));
    return raw;
}

} // namespace

void K75::plug(FakeHid::FakeHidBackend& hid)
{
    constexpr quint16 kRelease = 0x0105;
    m_hid = &hid;
    const QByteArray path = "/dev/hidraw-" + container().toLatin1();
    m_table = std::make_unique<Emu::EvisionTableDevice>(
        hid, path + "-2", keyboardOptions(productId(), kRelease, container(), 2, 0xFF13));
    m_table->setTable(ModeTable::kReadCommand, QByteArray(kProfiles * ModeTable::kBlockSize, '\0'));
    Emu::EvisionActionMemory(*m_table).presetDefaultLayout(mappingEntries());
    m_raw = plugRawEndpoint(hid, path + "-1", productId(), kRelease, container());
    m_table->attachRawEndpoint(m_raw);
    m_others << m_raw
             << hid.addInterface(FakeHid::interfaceInfo(path + "-0", VendorIds::kMaker, productId(), 0, 0x0001, 0x0006,
                                                        kRelease),
                                 container());
}

V65::V65() = default;
V65::~V65() = default;

void V65::plug(FakeHid::FakeHidBackend& hid)
{
    m_sound = std::make_shared<DesktopSound>();
    m_soundFile = m_picturesFolder.filePath(QStringLiteral("click.wav"));
    if (!TestAudio::writeWav(m_soundFile, TestAudio::pattern(1500)))
        m_soundFile.clear();
    // Small pictures of one colour each, as a user picks them for the display.
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage picture(48, 27, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = m_picturesFolder.filePath(colour.name().mid(1) + QStringLiteral(".png"));
        if (picture.save(file))
            m_pictures << QUrl::fromLocalFile(file);
    }
    // Boot animations of two to four frames, told apart by their frame count.
    for (int frames = 2; frames <= 4; ++frames) {
        QList<QImage> images;
        for (int i = 0; i < frames; ++i) {
            QImage frame(24, 16, QImage::Format_RGB32);
            frame.fill(QColor::fromHsv(i * 90, 255, 255));
            images << frame;
        }
        QFile file(m_picturesFolder.filePath(QStringLiteral("boot%1.gif").arg(frames)));
        if (file.open(QIODevice::WriteOnly) && file.write(encodeGif(images, std::chrono::milliseconds(100), false)) > 0)
            m_bootAnimations << QUrl::fromLocalFile(file.fileName());
    }
    constexpr quint16 kRelease = 0x0200;
    constexpr int kKeyCount = 96; // above every key index of its layouts
    m_hid = &hid;
    const QByteArray path = "/dev/hidraw-" + container().toLatin1();
    auto options = keyboardOptions(productId(), kRelease, container(), 3, 0xFF14);
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.requireChecksum = true;
    m_table = std::make_unique<Emu::EvisionTableDevice>(hid, path + "-3", options);
    m_table->setTable(ModeTable::kReadCommand, QByteArray(256, '\0'));
    m_table->setKeyCount(kKeyCount);
    m_socdImages = std::make_shared<KeyboardFeatures::TakenWrites>(*m_table, SOCD_Vorlan::kEnablingTable);
    Emu::EvisionActionMemory(*m_table).presetDefaultLayout(mappingEntries());
    // Position i of the custom colours lights LED i.
    QByteArray ledSlots(kCustomColorsCount, '\0');
    for (int i = 0; i < ledSlots.size(); ++i)
        ledSlots[i] = char(i);
    m_table->setIndexTable(ledSlots);
    m_others << hid.addInterface(FakeHid::interfaceInfo(path + "-2", VendorIds::kMaker, productId(), 2, 0xFF13, 0x0001,
                                                        kRelease),
                                 container());
    m_raw = plugRawEndpoint(hid, path + "-1", productId(), kRelease, container());
    m_table->attachRawEndpoint(m_raw);
    m_others << m_raw;
}

// ---- the K87W through its D87 -----------------------------------------------------------

D87::D87() = default;
D87::~D87() = default;

quint16 D87::productId() const
{
    return Emu::EvisionWirelessDevice::kDonglePid;
}

void D87::plugPair(FakeHid::FakeHidBackend& hid, bool cablePlugged, const QString& prefix)
{
    Emu::EvisionWirelessPair::Options options;
    options.cablePlugged = cablePlugged;
    options.keyboardName = prefix + QStringLiteral("k87w");
    options.dongleName = prefix + QStringLiteral("d87");
    m_pair = std::make_unique<Emu::EvisionWirelessPair>(hid, options);
    m_pair->memory().setBattery(80, 1);
    m_clockWrites = std::make_shared<KeyboardFeatures::TakenWrites>(m_pair->memory(), DeviceTime_Evision::kWriteTime);
    Emu::EvisionActionMemory(m_pair->memory()).presetDefaultLayout(mappingEntries());
}

void D87::plug(FakeHid::FakeHidBackend& hid)
{
    plugPair(hid, false, QStringLiteral("sim-"));
}

void D87::leave()
{
    leavesUnseen();
    m_pair->unplugDongle();
}

void D87::comeBack()
{
    // The dongle's new entry sets the clock.
    m_clockDue = m_clockWrites->count();
    m_pair->plugDongle();
}

void D87::setLinked(bool linked)
{
    if (linked) {
        m_pair->restoreLink();
    } else {
        leavesUnseen();
        m_pair->dropLink();
    }
}

FakeHid::EmulatedInterface& D87::requestsArrive()
{
    return m_pair->dongle.tables();
}

Emu::EvisionTableDevice& D87::memory() const
{
    return m_pair->memory();
}

// ---- the K87W on its cable and through its D87 at once ------------------------------------

namespace {

// The features of an entry that write the keyboard's tables, by the names the interface asks for.
const QStringList kTableWriters{QStringLiteral("ILightings"),          QStringLiteral("IHwProfiles"),
                                QStringLiteral("IActionConfiguration"), QStringLiteral("IKeyboardPerformance"),
                                QStringLiteral("IDeviceSleepMode"),     QStringLiteral("DeviceTime_Evision")};

// The writers of the entry that say they are available.
QStringList availableWriters(const DeviceControllerPtr& controller)
{
    QStringList available;
    for (const QString& writer : kTableWriters) {
        const IDeviceFeaturePtr feature = controller->getFeature(writer);
        if (feature && feature->available())
            available << writer;
    }
    return available;
}

} // namespace

void K87WOnBothPaths::plug(FakeHid::FakeHidBackend& hid)
{
    plugPair(hid, true, QStringLiteral("sim-pair-"));
}

int K87WOnBothPaths::drawLeavingPath(Random& random) const
{
    return random.below(2);
}

void K87WOnBothPaths::leaveBy(int path)
{
    m_away = path;
    leavesUnseen();
    if (path == Cable)
        m_pair->keyboard.unplugCable();
    else
        m_pair->unplugDongle();
}

QString K87WOnBothPaths::pathName(int path) const
{
    return path == Cable ? QStringLiteral("%1: the keyboard's cable").arg(name())
                         : QStringLiteral("%1: the dongle").arg(name());
}

void K87WOnBothPaths::comeBack()
{
    if (m_away == Cable)
        m_pair->keyboard.plugCable();
    else if (m_away == Dongle)
        D87::comeBack();
    m_away = -1;
}

bool K87WOnBothPaths::dongleServes() const
{
    return m_away != Dongle && m_pair->linked();
}

FakeHid::EmulatedInterface& K87WOnBothPaths::requestsArrive()
{
    if (dongleServes() || m_away == Cable)
        return m_pair->dongle.tables();
    return m_pair->keyboard.tables();
}

QList<FakeHid::EmulatedInterface*> K87WOnBothPaths::requestPaths()
{
    return {&m_pair->dongle.tables(), &m_pair->keyboard.tables()};
}

QList<FakeHid::EmulatedInterface*> K87WOnBothPaths::settlingPaths(bool linked)
{
    if (!linked)
        return {&m_pair->keyboard.tables()};
    return requestPaths();
}

bool K87WOnBothPaths::reachable(bool, bool) const
{
    return m_away != Cable || dongleServes();
}

std::optional<Made> K87WOnBothPaths::makeUserChange(const Step& step, const DeviceControllerPtr& controller)
{
    std::optional<Made> made = TableKeyboard::makeUserChange(step, controller);
    if (made)
        made->text += dongleServes() ? QStringLiteral(" through the dongle") : QStringLiteral(" on the cable");
    return made;
}

DeviceControllerPtr K87WOnBothPaths::entryOf(const DevicesList& list, Path path) const
{
    const QList<DeviceControllerPtr> found = list.devicesByPid(
        path == Cable ? Emu::EvisionWirelessDevice::kKeyboardPid : Emu::EvisionWirelessDevice::kDonglePid);
    return found.isEmpty() ? nullptr : found.constFirst();
}

DeviceControllerPtr K87WOnBothPaths::entryIn(const DevicesList& list) const
{
    return entryOf(list, dongleServes() || m_away == Cable ? Dongle : Cable);
}

DeviceControllerPtr K87WOnBothPaths::entryLeavingBy(const DevicesList& list, int path) const
{
    return entryOf(list, path == Cable ? Cable : Dongle);
}

QString K87WOnBothPaths::unsettled(const DevicesList& list, bool, bool) const
{
    QStringList waiting;
    const DeviceControllerPtr dongle = entryOf(list, Dongle);
    const DeviceControllerPtr cable = entryOf(list, Cable);
    const std::pair<Path, DeviceControllerPtr> entries[] = {{Dongle, dongle}, {Cable, cable}};
    for (const auto& [path, entry] : entries) {
        if (m_away == path && entry)
            waiting << QStringLiteral("%1 is still listed").arg(pathName(path));
        else if (m_away != path && !entry)
            waiting << QStringLiteral("%1 is not listed").arg(pathName(path));
    }
    if (m_away != Dongle && !m_pair->linked() && dongle) {
        const IDeviceFeaturePtr pairing = dongle->getFeature(QStringLiteral("IPairing_Dongle"));
        if (!pairing || pairing->property("isConnected").toBool())
            waiting << QStringLiteral("%1 still says it is linked").arg(pathName(Dongle));
    }
    const DeviceControllerPtr writer = dongleServes() ? dongle : m_away != Cable ? cable : nullptr;
    if (writer && !settled(writer))
        waiting << QStringLiteral("%1 has not settled (not available or busy: %2)")
                       .arg(pathName(writer == dongle ? Dongle : Cable), busyFeatures(writer));
    // The cable entry waits while the dongle serves.
    if (dongleServes() && m_away != Cable && cable && !availableWriters(cable).isEmpty())
        waiting << QStringLiteral("%1 does not wait while the dongle serves (available: %2)")
                       .arg(pathName(Cable), availableWriters(cable).join(QStringLiteral(", ")));
    return waiting.join(QStringLiteral("; "));
}

QStringList K87WOnBothPaths::check(const Program& program) const
{
    QStringList findings = TableKeyboard::check(program);
    // Checked once everything came back: the dongle serves, the cable entry waits.
    const DeviceControllerPtr cable = program.list ? entryOf(*program.list, Cable) : nullptr;
    if (!cable)
        return findings << QStringLiteral("%1 is not listed").arg(pathName(Cable));
    // Both entries store the keyboard's records under its one identity.
    const Features dongleSide = Features::of(program.controller);
    const Features cableSide = Features::of(cable);
    if (dongleSide.uid && cableSide.uid && dongleSide.uid->uid() != cableSide.uid->uid())
        findings << QStringLiteral("%1 and %2 store under different identities")
                        .arg(pathName(Cable), pathName(Dongle));
    const QStringList available = availableWriters(cable);
    if (!available.isEmpty())
        findings << QStringLiteral("%1: %2 say available while the dongle writes the keyboard")
                        .arg(pathName(Cable), available.join(QStringLiteral(", ")));
    return findings;
}

} // namespace Sim
