#include "simulation/Mice.h"

#include "Brask/BraskDevice.h"
#include "Brask/BraskMouseFirmware.h"
#include "Evision/EvisionMouse.h"
#include "L01-base-types/VendorIds.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/Haptics/IHaptics.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/BatterySettings.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_BraskSettings.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Brask.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_6.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseSettings_v0_3_6.h"
#include "L06-device-features/FeatureLibrary/BraskCodeTables.h"
#include "Settings/Settings.h"
#include "hid/FakeHidBackend.h"
#include "simulation/KeyActions.h"
#include "simulation/Random.h"
#include "simulation/StoredRecords.h"
#include "simulation/TableKeyboardFeatures.h"

#include <QJsonDocument>

namespace Sim {

namespace {

using P = LightingParameters;

template <class T>
std::shared_ptr<T> featureOf(const DeviceControllerPtr& controller, const char* name)
{
    return controller ? std::dynamic_pointer_cast<T>(controller->getFeature(QString::fromLatin1(name))) : nullptr;
}

bool ready(const std::shared_ptr<IDeviceFeature>& feature)
{
    return feature && feature->available() && !feature->initInProgress();
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A DPI value the configuration allows, from a draw.
int dpiFrom(const IMousePerformance& performance, int draw)
{
    const int steps = (performance.dpiMax() - performance.dpiMin()) / performance.dpiStep() + 1;
    return performance.dpiMin() + performance.dpiStep() * (draw % steps);
}

void disagree(QStringList& findings, const QString& device, const QString& what, const QString& program,
              const QString& held, const char* holder = "the device holds")
{
    if (program != held)
        findings << QStringLiteral("%1: %2: %3 %4, %5 %6").arg(device, what, QStringLiteral("the program shows"), program,
                                                                QString::fromLatin1(holder), held);
}

} // namespace

// ---- M5 ------------------------------------------------------------------------------

namespace {

// Changes made on the mouse: its preset button.
enum M5DeviceOp { M5PresetButton };
// The record the program writes, up to the byte the wheel's preset owns.
constexpr int kM5RecordBytes = 9;

} // namespace

namespace {

// A value within [low, high] from a draw.
int within(int low, int high, int draw)
{
    return low + draw % std::max(1, high - low + 1);
}

// One preset edited (one of its values drawn) or set back to its default. The
// feature says only whether it took the edit, not whether the mouse did: the
// end's check holds every record to the mouse.
Made changePreset(IHaptics& haptics, const Step& step)
{
    const HapticsProperties limits = haptics.properties();
    const int index = step.value % std::max(1, limits.presetsCount);
    const int draw = step.value / std::max(1, limits.presetsCount);
    Made made;
    if (step.op == M5ResetPreset) {
        const bool taken = haptics.resetPreset(index);
        made.text = QStringLiteral("haptic preset %1 back to its default (%2)").arg(index).arg(taken ? "taken" : "unchanged");
        return made;
    }
    HapticsPreset preset = haptics.at(index);
    // One value of the record, between its limits.
    struct Value
    {
        const char* name;
        int HapticsPreset::*field;
        int low;
        int high;
    };
    const Value values[] = {
        {"tick force", &HapticsPreset::tickForce, limits.tickForceMin, limits.tickForceMax},
        {"tick length", &HapticsPreset::tickLength, limits.tickLengthMin, limits.tickLengthMax},
        {"tick distance", &HapticsPreset::tickDistance, limits.tickDistanceMin, limits.tickDistanceMax},
        {"speed compensation", &HapticsPreset::speedCompensation, limits.speedCompensationMin, limits.speedCompensationMax},
        {"free-wheeling threshold", &HapticsPreset::freeWheelingThreshold, limits.freeWheelingThresholdMin,
         limits.freeWheelingThresholdMax},
    };
    const Value& value = values[draw % 6 % 5];
    preset.*value.field = within(value.low, value.high, draw / 6);
    QString what = QStringLiteral("%1 %2").arg(QString::fromLatin1(value.name)).arg(preset.*value.field);
    if (draw % 6 == 5) {
        preset.freeWheelingEnabled = !preset.freeWheelingEnabled;
        what += QStringLiteral(", free wheeling %1").arg(preset.freeWheelingEnabled ? "on" : "off");
    }
    const bool taken = haptics.editPreset(index, preset);
    made.text = QStringLiteral("haptic preset %1: %2 (%3)").arg(index).arg(what, taken ? "taken" : "unchanged");
    return made;
}

} // namespace

M5::M5() = default;
M5::~M5() = default;

Draw M5::drawUserChange(Random& random) const
{
    return {random.below(M5HapticPreset + 1), random.below(1 << 20)};
}

Draw M5::drawLaterUserChange(Random& random) const
{
    return {random.between(M5SelectedSlot, M5ResetPreset), random.below(1 << 20)};
}

Draw M5::drawFurtherUserChange(Random& random) const
{
    return {random.percent(60) ? M5ButtonAction : M5MacroRecorded, random.below(1 << 20)};
}

Draw M5::drawLaterDeviceChange(Random& random) const
{
    return {M5PresetButton, random.below(1 << 20)};
}

QString M5::describe(const Step& step) const
{
    static const QStringList user{"polling rate", "one slot's DPI", "the wheel's haptic preset",
                                  "the selected DPI slot", "one haptic preset's record", "one haptic preset back to its default",
                                  "a button's action", "a macro recorded"};
    if (step.kind == Step::Kind::User && step.op >= 0 && step.op < user.size())
        return QStringLiteral("M5: set %1 (draw %2)").arg(user.at(step.op)).arg(step.value);
    if (step.kind == Step::Kind::Device && step.op == M5PresetButton)
        return QStringLiteral("M5: the wheel's preset button (draw %1)").arg(step.value);
    return SimDevice::describe(step);
}

void M5::plug(FakeHid::FakeHidBackend& hid)
{
    m_hid = &hid;
    Emu::EvisionMouse::Options options;
    options.firmware = Emu::EvisionMouse::Firmware::Evision;
    options.productId = productId();
    options.containerId = QStringLiteral("sim-m5");
    m_mouse = std::make_unique<Emu::EvisionMouse>(hid, options);
    m_others << m_mouse->rawNode() << hid.node("/dev/hidraw-sim-m5-0");
}

void M5::leave()
{
    m_mouse->table().vanish();
    for (const auto& node : m_others)
        m_hid->unplug(node->info().path);
}

void M5::comeBack()
{
    m_mouse->table().replug();
    for (auto& node : m_others)
        node = m_hid->replug(node);
    // Its events come on the raw collection plugged now.
    m_mouse->setRawNode(m_others.constFirst());
}

FakeHid::EmulatedInterface& M5::requestsArrive()
{
    return m_mouse->table();
}

bool PlainTableDevice::inClass(const QByteArray& report, RequestClass requestClass) const
{
    if (report.size() < 4)
        return false;
    const bool read = quint8(report.at(3)) == ModeTable::kReadCommand;
    if (requestClass == RequestClass::LightingHeader)
        return false;
    if (requestClass == RequestClass::ProfileIndex || requestClass == RequestClass::ProfileIndexWrite) // it keeps none
        requestClass = requestClass == RequestClass::ProfileIndex ? RequestClass::Read : RequestClass::Write;
    return requestClass == RequestClass::Any || (requestClass == RequestClass::Read) == read;
}

bool M5::settled(const DeviceControllerPtr& controller) const
{
    return ready(featureOf<IDeviceFeature>(controller, "IMousePerformance")) &&
           ready(featureOf<IDeviceFeature>(controller, "IHaptics")) &&
           ready(featureOf<IDeviceFeature>(controller, "IDeviceUid")) && KeyActions::settled(controller);
}

std::optional<Made> M5::makeUserChange(const Step& step, const DeviceControllerPtr& controller)
{
    const auto performance = featureOf<MousePerformance_Evision>(controller, "IMousePerformance");
    if (!settled(controller) || !performance)
        return std::nullopt;
    Made made;
    if (step.op == M5ButtonAction)
        return KeyActions::changeButton(controller, step.value);
    if (step.op == M5MacroRecorded)
        return KeyActions::recordMacro(controller, step.value);
    if (step.op == M5EditPreset || step.op == M5ResetPreset)
        return changePreset(*featureOf<IHaptics>(controller, "IHaptics"), step);
    if (step.op == M5HapticPreset) {
        const auto haptics = featureOf<IHaptics>(controller, "IHaptics");
        const int preset = step.value % std::max(1, haptics->properties().presetsCount);
        const bool unchanged = preset == haptics->selectedPreset();
        made.result = haptics->setSelectedPreset(preset);
        made.text = QStringLiteral("haptic preset %1").arg(preset);
        made.field = writtenField(unchanged, QStringLiteral("haptic"));
        made.deviceBytes = QByteArray(1, char(preset));
        return made;
    }
    if (step.op == M5PollingRate) {
        const int index = step.value % performance->pollingRates().size();
        made.result = performance->setPollingRateIndex(index);
        made.text = QStringLiteral("polling rate #%1").arg(index);
    } else if (step.op == M5SelectedSlot) {
        const int slot = step.value % performance->dpiSlotCount();
        made.result = performance->setSelectedDpi(slot);
        made.text = QStringLiteral("selected DPI slot %1").arg(slot);
    } else {
        QVector<int> dpis = performance->dpis();
        const int slot = step.value % dpis.size();
        dpis[slot] = dpiFrom(*performance, step.value / dpis.size());
        made.result = performance->setDpis(dpis);
        made.text = QStringLiteral("DPI of slot %1: %2").arg(slot).arg(dpis.at(slot));
    }
    made.field = QStringLiteral("record");
    made.deviceBytes = performance->prepareMouseSettingsHeader().toBytes().left(kM5RecordBytes);
    return made;
}

QString M5::makeDeviceChange(const Step& step, const DeviceControllerPtr&)
{
    const int index = step.value % Emu::EvisionMouse::kHapticsPresetCount;
    m_mouse->switchHapticsPreset(quint8(index));
    return QStringLiteral("the wheel's preset button: preset %1").arg(index);
}

std::optional<Field> M5::fieldTouched(const Step&) const
{
    return Field{QStringLiteral("haptic"), 0};
}

std::optional<QByteArray> M5::fieldOnDevice(const QString& field, int) const
{
    if (field == QLatin1String("haptic"))
        return m_mouse->modeTable().mid(ModeTable::kHapticPreset.offset, 1);
    return m_mouse->modeTable().mid(ModeTable::kMouseRecord.offset, kM5RecordBytes);
}

QStringList M5::check(const Program& program) const
{
    QStringList findings;
    const auto performance = featureOf<MousePerformance_Evision>(program.controller, "IMousePerformance");
    const auto uid = featureOf<IDeviceUid>(program.controller, "IDeviceUid");
    if (!performance || !uid)
        return {QStringLiteral("M5: the features are not all there")};
    const QByteArray device = *fieldOnDevice({}, 0);
    disagree(findings, name(), QStringLiteral("performance record"),
             hex(performance->prepareMouseSettingsHeader().toBytes().left(kM5RecordBytes)), hex(device));
    if (const auto kept = storedContent(*program.profiles, uid->uid(), Settings::Category::MousePerfomance, 0, false)) {
        disagree(findings, name(), QStringLiteral("polling rate"),
                 QString::number(performance->pollingRateIndex()),
                 QString::number(kept->value(QLatin1String("pollingRateIndex")).toInt()), "the selected profile keeps");
        QStringList shown;
        QStringList stored;
        for (const int dpi : performance->dpis())
            shown << QString::number(dpi);
        for (const int dpi : IMousePerformance::readDpiSlots(kept->value(QLatin1String("dpiSlots"))))
            stored << QString::number(dpi);
        disagree(findings, name(), QStringLiteral("DPI slots"), shown.join(','), stored.join(','),
                 "the selected profile keeps");
        // The mouse keeps its wheel's preset in the slot's byte: the slot is the program's alone.
        disagree(findings, name(), QStringLiteral("selected DPI slot"), QString::number(performance->selectedDpi()),
                 QString::number(kept->value(QLatin1String("selectedDpi")).toInt()), "the selected profile keeps");
    }
    if (const auto haptics = featureOf<IHaptics>(program.controller, "IHaptics")) {
        const QByteArray held = *fieldOnDevice(QStringLiteral("haptic"), 0);
        disagree(findings, name(), QStringLiteral("haptic preset"), QString::number(haptics->selectedPreset()),
                 QString::number(quint8(held.at(0))));
        const auto kept = storedRecord<Haptics_EvisionSettings>(*program.profiles, uid->uid(), Settings::Category::Haptics, 0, false);
        if (const auto* error = std::get_if<QString>(&kept))
            findings << QStringLiteral("M5: haptics record %1").arg(*error);
        // Where none was stored the program keeps its first preset.
        const int stored = std::holds_alternative<Haptics_EvisionSettings>(kept)
                               ? std::get<Haptics_EvisionSettings>(kept).currentIndex
                               : 0;
        if (stored != quint8(held.at(0)))
            findings << QStringLiteral("M5: haptic preset: the selected profile keeps %1, the mouse holds %2")
                            .arg(stored)
                            .arg(quint8(held.at(0)));
        // Every preset's record; where the profile keeps fewer, the program wrote its defaults for the rest.
        const QList<HapticsPreset> keptPresets = std::holds_alternative<Haptics_EvisionSettings>(kept)
                                                     ? std::get<Haptics_EvisionSettings>(kept).presets
                                                     : QList<HapticsPreset>();
        for (int i = 0; i < haptics->properties().presetsCount; ++i) {
            const QString onMouse = hex(m_mouse->hapticsPreset(i));
            disagree(findings, name(), QStringLiteral("haptic preset %1's record").arg(i),
                     hex(Haptics_Evision::presetRecord(haptics->at(i))), onMouse);
            const QString keptRecord = i < keptPresets.size() ? hex(Haptics_Evision::presetRecord(keptPresets.at(i))) : onMouse;
            if (keptRecord != onMouse)
                findings << QStringLiteral("M5: haptic preset %1's record: the selected profile keeps %2, the mouse holds %3")
                                .arg(i)
                                .arg(keptRecord, onMouse);
        }
    }
    // The buttons' actions, in the one set of mapping tables the mouse keeps.
    KeyboardFeatures::Checked actions;
    actions.name = name();
    actions.keyboard = &m_mouse->table();
    actions.profiles = program.profiles;
    actions.uid = uid->uid();
    actions.blocks = {0};
    actions.config = program.config;
    return findings << KeyboardFeatures::checkKeyActions(actions, program.controller);
}

// ---- B7 ------------------------------------------------------------------------------

namespace {

constexpr int kB7Profiles = 5;

struct B7Features
{
    std::shared_ptr<HwProfiles_Brask> hwProfiles;
    std::shared_ptr<Lightings_Brask> lighting;
    std::shared_ptr<MousePerformance_Brask> performance;
    std::shared_ptr<IDeviceUid> uid;
    std::shared_ptr<DeviceSleepMode_Brask> sleep;
    std::shared_ptr<DeviceBattery_Brask> battery;

    static B7Features of(const DeviceControllerPtr& controller)
    {
        return {featureOf<HwProfiles_Brask>(controller, "IHwProfiles"),
                featureOf<Lightings_Brask>(controller, "Lightings_Brask"),
                featureOf<MousePerformance_Brask>(controller, "IMousePerformance"),
                featureOf<IDeviceUid>(controller, "IDeviceUid"),
                featureOf<DeviceSleepMode_Brask>(controller, "IDeviceSleepMode"),
                featureOf<DeviceBattery_Brask>(controller, "IDeviceBattery")};
    }
    bool complete() const { return hwProfiles && lighting && performance && uid && sleep && battery; }
    bool ready() const
    {
        return complete() && Sim::ready(hwProfiles) && !hwProfiles->indexUpdateInProgress() && Sim::ready(lighting) &&
               Sim::ready(performance) && Sim::ready(sleep) && uid->available();
    }
};

QByteArray lightingBytes(const std::optional<quint8>& effect, const std::optional<quint8>& brightness,
                         const std::optional<QByteArray>& colour, const std::optional<quint16>& delay)
{
    QByteArray bytes;
    bytes.append(effect ? char(*effect) : '-');
    bytes.append(brightness ? char(*brightness) : '-');
    bytes.append(colour ? *colour : QByteArray("---"));
    bytes.append(delay ? char(*delay & 0xFF) : '-');
    bytes.append(delay ? char(*delay >> 8) : '-');
    return bytes;
}

QByteArray lightingBytes(P::Mode mode, int brightness, const QColor& colour, int delay)
{
    QByteArray rgb;
    rgb.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    return lightingBytes(BraskCodeTables::lightingModeByte(mode), quint8(brightness), rgb, quint16(delay));
}

} // namespace

namespace {

// One of the two timers' delay or switch; both timers go to the mouse in one
// record, kept once per mouse whatever profile it runs.
Made changeSleep(DeviceSleepMode_Brask& sleep, int draw)
{
    Made made;
    bool unchanged = false;
    const int value = draw / 4;
    switch (draw % 4) {
    case 0: {
        const int delay = within(sleep.sleepDelayMin(), sleep.sleepDelayMax(), value);
        unchanged = delay == sleep.sleepDelay();
        made.result = sleep.setSleepDelay(delay);
        made.text = QStringLiteral("sleep after %1 min").arg(delay);
        break;
    }
    case 1:
        made.text = QStringLiteral("sleep %1").arg(sleep.sleepModeEnabled() ? "off" : "on");
        made.result = sleep.setSleepModeEnabled(!sleep.sleepModeEnabled());
        break;
    case 2: {
        const int delay = within(sleep.hibernateDelayMin(), sleep.hibernateDelayMax(), value);
        unchanged = delay == sleep.hibernateDelay();
        made.result = sleep.setHibernateDelay(delay);
        made.text = QStringLiteral("hibernation after %1 min").arg(delay);
        break;
    }
    default:
        made.text = QStringLiteral("hibernation %1").arg(sleep.hibernateModeEnabled() ? "off" : "on");
        made.result = sleep.setHibernateModeEnabled(!sleep.hibernateModeEnabled());
        break;
    }
    made.field = writtenField(unchanged, QStringLiteral("sleep"));
    made.deviceBytes = sleep.preparePayload();
    return made;
}

// The battery warning levels as the mouse takes them (0xF8, by header): the
// low level, its switch, the critical level, its switch; 0xff for one the
// mouse was never told.
QByteArray batteryBytes(int low, bool lowOn, int critical, bool criticalOn)
{
    QByteArray bytes;
    bytes.append(char(low)).append(char(lowOn ? 1 : 0)).append(char(critical)).append(char(criticalOn ? 1 : 0));
    return bytes;
}

// One warning level or switch, kept once per mouse whatever profile it runs.
Made changeBattery(DeviceBattery_Brask& battery, int draw)
{
    Made made;
    bool unchanged = false;
    const int value = draw / 4;
    switch (draw % 4) {
    case 0: {
        const int level = within(battery.lowLevelMin(), battery.lowLevelMax(), value);
        unchanged = level == battery.lowLevel();
        made.result = battery.setLowLevel(level);
        made.text = QStringLiteral("battery low warning at %1%").arg(level);
        break;
    }
    case 1:
        made.text = QStringLiteral("battery low warning %1").arg(battery.lowStateEnabled() ? "off" : "on");
        made.result = battery.setLowStateEnabled(!battery.lowStateEnabled());
        break;
    case 2: {
        const int level = within(battery.criticalLevelMin(), battery.criticalLevelMax(), value);
        unchanged = level == battery.criticalLevel();
        made.result = battery.setCriticalLevel(level);
        made.text = QStringLiteral("battery critical warning at %1%").arg(level);
        break;
    }
    default:
        made.text = QStringLiteral("battery critical warning %1").arg(battery.criticalStateEnabled() ? "off" : "on");
        made.result = battery.setCriticalStateEnabled(!battery.criticalStateEnabled());
        break;
    }
    made.field = writtenField(unchanged, QStringLiteral("battery"));
    made.deviceBytes = batteryBytes(battery.lowLevel(), battery.lowStateEnabled(), battery.criticalLevel(),
                                    battery.criticalStateEnabled());
    return made;
}

} // namespace

B7::B7() = default;
B7::~B7() = default;

Draw B7::drawUserChange(Random& random) const
{
    return {random.below(PollingRate + 1), random.below(1 << 20)};
}

Draw B7::drawDeviceChange(Random& random) const
{
    return {0, random.below(1 << 20)};
}

Draw B7::drawLaterUserChange(Random& random) const
{
    return {random.between(SlotDpi, Sleep), random.below(1 << 20)};
}

Draw B7::drawFurtherUserChange(Random& random) const
{
    return {random.percent(60) ? ButtonAction : MacroRecorded, random.below(1 << 20)};
}

Draw B7::drawLatestUserChange(Random& random) const
{
    return {BatteryWarning, random.below(1 << 20)};
}

QString B7::describe(const Step& step) const
{
    static const QStringList user{"lighting mode", "lighting brightness", "lighting colour", "onboard profile",
                                  "DPI slot", "polling rate", "one slot's DPI", "a sleep timer",
                                  "a button's action", "a macro recorded", "a battery warning"};
    if (step.kind == Step::Kind::User && step.op >= 0 && step.op < user.size())
        return QStringLiteral("%1: set %2 (draw %3)").arg(name(), user.at(step.op)).arg(step.value);
    if (step.kind == Step::Kind::Device)
        return QStringLiteral("%1: the profile button (draw %2)").arg(name()).arg(step.value);
    return SimDevice::describe(step);
}

void B7::plug(FakeHid::FakeHidBackend& hid)
{
    Emu::BraskDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId();
    options.usagePage = 0xFFA0;
    options.releaseNumber = 0x0103;
    options.containerId = QStringLiteral("sim-") + name().toLower();
    m_device = std::make_unique<Emu::BraskDevice>(hid, "/dev/hidraw-" + options.containerId.toLatin1(), options);
    m_firmware = std::make_unique<Emu::BraskMouseFirmware>(*m_device, kB7Profiles);
    m_firmware->setBattery(70);
}

void B7::leave()
{
    m_device->vanish();
}

void B7::comeBack()
{
    m_device->replug();
}

FakeHid::EmulatedInterface& B7::requestsArrive()
{
    return *m_device;
}

bool B7::isPoll(const QByteArray& report) const
{
    // The status record: battery and connection, on timers.
    return report.size() >= 2 && quint8(report.at(1)) == 0x02;
}

bool B7::inClass(const QByteArray& report, RequestClass requestClass) const
{
    if (report.size() < 2 || isPoll(report))
        return false;
    const quint8 command = quint8(report.at(1));
    const bool read = command == HwProfiles_Brask::kReadCommand;
    if (requestClass == RequestClass::LightingHeader)
        return false;
    if (requestClass == RequestClass::ProfileIndex) // its only read is the index's
        requestClass = RequestClass::Read;
    if (requestClass == RequestClass::ProfileIndexWrite)
        requestClass = RequestClass::Write;
    return requestClass == RequestClass::Any || (requestClass == RequestClass::Read) == read;
}

bool B7::settled(const DeviceControllerPtr& controller) const
{
    return B7Features::of(controller).ready() && KeyActions::settled(controller);
}

std::optional<Made> B7::makeUserChange(const Step& step, const DeviceControllerPtr& controller)
{
    const B7Features features = B7Features::of(controller);
    if (!features.ready())
        return std::nullopt;
    Lightings_Brask& lighting = *features.lighting;
    MousePerformance_Brask& performance = *features.performance;
    const int record = features.hwProfiles->currentIndex();
    Made made;
    made.record = record;
    switch (step.op) {
    case Mode:
        made = changeLighting(lighting, LightingChange::Mode, step.value);
        break;
    case Brightness:
        made = changeLighting(lighting, LightingChange::Brightness, step.value);
        break;
    case Colour:
        made = changeLighting(lighting, LightingChange::Colour, step.value);
        break;
    case Profile: {
        const int index = step.value % features.hwProfiles->profilesCount();
        const bool unchanged = index == features.hwProfiles->currentIndex();
        made.result = features.hwProfiles->setCurrentIndex(index);
        made.text = QStringLiteral("onboard profile %1").arg(index);
        made.field = writtenField(unchanged, QStringLiteral("profile"));
        made.deviceBytes = QByteArray(1, char(index));
        made.record = 0;
        return made;
    }
    case Slot: {
        const int slot = step.value % performance.dpiSlotCount();
        made.result = performance.setSelectedDpi(slot);
        made.text = QStringLiteral("DPI slot %1").arg(slot);
        made.field = QStringLiteral("slot");
        made.deviceBytes = QByteArray(1, char(slot + 1));
        return made;
    }
    case PollingRate: {
        const int index = step.value % performance.pollingRates().size();
        made.result = performance.setPollingRateIndex(index);
        made.text = QStringLiteral("polling rate #%1").arg(index);
        made.field = QStringLiteral("rate");
        made.deviceBytes = QByteArray(1, char(index));
        return made;
    }
    case SlotDpi: {
        QVector<int> dpis = performance.dpis();
        const int slot = step.value % dpis.size();
        const int dpi = dpiFrom(performance, step.value / dpis.size());
        const bool unchanged = dpis.at(slot) == dpi;
        dpis[slot] = dpi;
        made.result = performance.setDpis(dpis);
        made.text = QStringLiteral("DPI of slot %1: %2").arg(slot).arg(dpi);
        made.field = writtenField(unchanged, QStringLiteral("dpis"));
        made.deviceBytes = performance.prepareDpiHeader().mid(1);
        return made;
    }
    case Sleep:
        return changeSleep(*features.sleep, step.value);
    case ButtonAction:
        return KeyActions::changeButton(controller, step.value);
    case MacroRecorded:
        return KeyActions::recordMacro(controller, step.value);
    case BatteryWarning:
        // The warnings go to the mouse only once its battery answered (a poll failed: until one answers).
        if (!Sim::ready(features.battery))
            return std::nullopt;
        return changeBattery(*features.battery, step.value);
    default:
        return std::nullopt;
    }
    made.record = record;
    made.field = QStringLiteral("lighting");
    made.deviceBytes = lightingBytes(lighting.getMode(), lighting.getBrightness(), lighting.getColor(), lighting.getDelay());
    return made;
}

QString B7::makeDeviceChange(const Step& step, const DeviceControllerPtr&)
{
    const int index = step.value % kB7Profiles;
    m_firmware->switchProfileOnDevice(index);
    return QStringLiteral("the mouse's profile button: profile %1").arg(index);
}

std::optional<QByteArray> B7::fieldOnDevice(const QString& field, int record) const
{
    if (field == QLatin1String("profile"))
        return QByteArray(1, char(m_firmware->activeProfile()));
    if (field == QLatin1String("sleep"))
        return m_firmware->sleepPayload();
    if (field == QLatin1String("battery")) {
        using B = DeviceBattery_Brask;
        QByteArray held;
        for (const quint8 header : {B::LowLevel, B::LowStateEnabled, B::CriticalLevel, B::CriticalStateEnabled})
            held.append(char(m_firmware->threshold(header) & 0xFF));
        return held;
    }
    // Writes go to the active onboard profile: another profile's values reach
    // the mouse when that profile becomes active.
    if (record != m_firmware->activeProfile())
        return std::nullopt;
    const Emu::BraskMouseFirmware::ProfilePerformance performance = m_firmware->performance(record);
    if (field == QLatin1String("slot"))
        return performance.dpiRecord.left(1);
    if (field == QLatin1String("dpis"))
        return performance.dpiRecord.mid(1);
    if (field == QLatin1String("rate"))
        return QByteArray(1, char(performance.pollingRateIndex));
    const Emu::BraskMouseFirmware::Lighting lighting = m_firmware->lighting(record);
    return lightingBytes(lighting.effect, lighting.brightness, lighting.color, lighting.delay);
}

QStringList B7::check(const Program& program) const
{
    QStringList findings;
    const B7Features features = B7Features::of(program.controller);
    if (!features.complete())
        return {QStringLiteral("%1: the features are not all there").arg(name())};
    const ProfilesController& profiles = *program.profiles;
    const UniqueDeviceId uid = features.uid->uid();
    const int active = m_firmware->activeProfile();
    disagree(findings, name(), QStringLiteral("onboard profile"), QString::number(features.hwProfiles->currentIndex()),
             QString::number(active));
    const auto index = storedRecord<HwProfiles_BraskSettings>(profiles, uid, Settings::Category::HwProfiles, 0, false);
    const int keptIndex =
        std::holds_alternative<HwProfiles_BraskSettings>(index) ? std::get<HwProfiles_BraskSettings>(index).currentIndex : 0;
    disagree(findings, name(), QStringLiteral("onboard profile"), QString::number(keptIndex), QString::number(active));

    const Lightings_Brask& lighting = *features.lighting;
    const QByteArray device = *fieldOnDevice(QStringLiteral("lighting"), active);
    disagree(findings, name(), QStringLiteral("lighting"),
             hex(lightingBytes(lighting.getMode(), lighting.getBrightness(), lighting.getColor(), lighting.getDelay())),
             hex(device));
    // The selected profile's records against the mouse; where none was stored,
    // the defaults the program starts from.
    const auto stored = [&](const QString& what, const QString& kept, const QString& held) {
        if (kept != held)
            findings << QStringLiteral("%1: %2: the selected profile keeps %3, the mouse holds %4").arg(name(), what, kept, held);
    };
    const auto keptLighting =
        storedRecord<LightingsSettings_v0_3_6>(profiles, uid, Settings::Category::Lightings, active, true);
    if (const auto* error = std::get_if<QString>(&keptLighting))
        findings << QStringLiteral("%1: lighting record %2").arg(name(), *error);
    {
        const LightingsSettings_v0_3_6 record = std::holds_alternative<LightingsSettings_v0_3_6>(keptLighting)
                                                    ? std::get<LightingsSettings_v0_3_6>(keptLighting)
                                                    : LightingsSettings_v0_3_6{};
        stored(QStringLiteral("lighting"), hex(lightingBytes(record.mode, record.brightness, record.color, record.delay)),
               hex(device));
    }

    const MousePerformance_Brask& performance = *features.performance;
    const Emu::BraskMouseFirmware::ProfilePerformance held = m_firmware->performance(active);
    disagree(findings, name(), QStringLiteral("polling rate"), QString::number(performance.pollingRateIndex()),
             QString::number(held.pollingRateIndex));
    disagree(findings, name(), QStringLiteral("DPI slot (+1)"), QString::number(performance.selectedDpi() + 1),
             held.dpiRecord.isEmpty() ? QStringLiteral("none") : QString::number(quint8(held.dpiRecord.at(0))));
    const auto keptPerformance =
        storedRecord<MouseSettings_v0_3_6>(profiles, uid, Settings::Category::MousePerfomance, active, true);
    if (const auto* error = std::get_if<QString>(&keptPerformance))
        findings << QStringLiteral("%1: performance record %2").arg(name(), *error);
    {
        const MouseSettings_v0_3_6 record = std::holds_alternative<MouseSettings_v0_3_6>(keptPerformance)
                                                ? std::get<MouseSettings_v0_3_6>(keptPerformance)
                                                : MouseSettings_v0_3_6{};
        stored(QStringLiteral("DPI slot (+1)"), QString::number(record.selectedDpi + 1),
               held.dpiRecord.isEmpty() ? QStringLiteral("none") : QString::number(quint8(held.dpiRecord.at(0))));
        stored(QStringLiteral("polling rate"), QString::number(record.pollingRateIndex),
               QString::number(held.pollingRateIndex));
        // The codes are the mouse's; the program's record of the same DPIs is held to the mouse below.
        QStringList keptDpis;
        QStringList shownDpis;
        for (const int dpi : record.dpiSlots)
            keptDpis << QString::number(dpi);
        for (const int dpi : performance.dpis())
            shownDpis << QString::number(dpi);
        disagree(findings, name(), QStringLiteral("DPI slots"), shownDpis.join(','), keptDpis.join(','),
                 "the selected profile keeps");
    }
    disagree(findings, name(), QStringLiteral("DPI record"), hex(performance.prepareDpiHeader()), hex(held.dpiRecord));

    // The sleep timers: the mouse's own record, in the common settings.
    const DeviceSleepMode_Brask& sleep = *features.sleep;
    disagree(findings, name(), QStringLiteral("sleep timers"), hex(sleep.preparePayload()), hex(m_firmware->sleepPayload()));
    const BraskSleepModeSettings shown{sleep.sleepDelay(), sleep.hibernateDelay(), sleep.sleepModeEnabled(),
                                       sleep.hibernateModeEnabled()};
    const QJsonValue keptSleep = Settings::instance()->loadPerDevice(uid, Settings::Category::SleepMode);
    BraskSleepModeSettings kept = BraskSleepModeSettings::defaults(sleep.sleepConfig());
    try {
        if (!keptSleep.isUndefined() && !keptSleep.isNull())
            JsonSerialization::readVersioned(keptSleep, kept, true);
        if (!(kept == shown))
            findings << QStringLiteral("%1: sleep timers: the program shows %2, the settings keep %3")
                            .arg(name(), QString::fromUtf8(QJsonDocument(shown.writeJsonContent()).toJson(QJsonDocument::Compact)),
                                 QString::fromUtf8(QJsonDocument(kept.writeJsonContent()).toJson(QJsonDocument::Compact)));
    } catch (const std::exception& error) {
        findings << QStringLiteral("%1: sleep record unreadable: %2").arg(name(), QString::fromLocal8Bit(error.what()));
    }
    // The battery warning levels: the mouse's own, in the common settings.
    const DeviceBattery_Brask& battery = *features.battery;
    const QByteArray shownLevels = batteryBytes(battery.lowLevel(), battery.lowStateEnabled(), battery.criticalLevel(),
                                                battery.criticalStateEnabled());
    // Each initialisation writes them all, so while one runs the mouse may hold older ones.
    if (Sim::ready(features.battery))
        disagree(findings, name(), QStringLiteral("battery warnings"), hex(shownLevels),
                 hex(*fieldOnDevice(QStringLiteral("battery"), 0)));
    const QJsonValue keptBattery = Settings::instance()->loadPerDevice(uid, Settings::Category::BatteryState);
    BatterySettings keptLevels;
    try {
        if (!keptBattery.isUndefined() && !keptBattery.isNull())
            JsonSerialization::readVersioned(keptBattery, keptLevels, true);
        disagree(findings, name(), QStringLiteral("battery warnings"), hex(shownLevels),
                 hex(batteryBytes(keptLevels.lowLevel, keptLevels.lowStateEnabled, keptLevels.criticalLevel,
                                  keptLevels.criticalStateEnabled)),
                 "the settings keep");
    } catch (const std::exception& error) {
        findings << QStringLiteral("%1: battery record unreadable: %2").arg(name(), QString::fromLocal8Bit(error.what()));
    }
    return findings << KeyActions::checkBrask(name(), program.controller, profiles, uid, *m_firmware);
}

// ---- B7D -----------------------------------------------------------------------------

Draw B7D::drawNewerUserChange(Random& random) const
{
    return {random.below(Sleep + 1), random.below(1 << 20)};
}

Draw B7D::drawNewerDeviceChange(Random& random) const
{
    return drawDeviceChange(random);
}

void B7D::plug(FakeHid::FakeHidBackend& hid)
{
    B7::plug(hid);
    m_firmware->setMode(Emu::BraskMouseFirmware::kWifi);
}

void B7D::setLinked(bool linked)
{
    m_device->setPartnerInReach(linked);
    m_firmware->setMode(linked ? Emu::BraskMouseFirmware::kWifi : Emu::BraskMouseFirmware::kUsb);
    m_firmware->reportConnection(linked);
}

} // namespace Sim
