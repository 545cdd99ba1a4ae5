#include "simulation/DeskPad.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"
#include "hid/FakeHidBackend.h"
#include "simulation/Random.h"
#include "simulation/StoredRecords.h"

#include <QMetaEnum>

namespace Sim {

namespace {

// The mode table write that carries the header, and the system-lighting flag's command.
constexpr quint8 kHeaderCommand = 0x06;
constexpr quint8 kFlagCommand = 0x3D;
constexpr int kHeaderBytes = 11;
// The header's speed byte: while the effect follows the pointer, the pad runs
// at the speed of the pointer's last move or rest instead of the record's.
constexpr int kSpeedByte = 3;

// Up to system lighting the later stream's; the pointer-following effect's switch came after.
enum PadOp { PadMode, PadBrightness, PadColour, PadSpeed, PadRandomColour, PadSystemLighting, PadInteractive };

// The header without its speed, which the pointer drives while the effect follows it.
QByteArray withoutSpeed(QByteArray header)
{
    if (header.size() > kSpeedByte)
        header[kSpeedByte] = '-';
    return header;
}

std::shared_ptr<Lightings_Tessora> lightingOf(const DeviceControllerPtr& controller)
{
    return controller ? std::dynamic_pointer_cast<Lightings_Tessora>(
                            controller->getFeature(QStringLiteral("Lightings_Tessora")))
                      : nullptr;
}

std::shared_ptr<IDeviceUid> uidOf(const DeviceControllerPtr& controller)
{
    return controller ? std::dynamic_pointer_cast<IDeviceUid>(controller->getFeature(QStringLiteral("IDeviceUid")))
                      : nullptr;
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QString text(const char* enumerator, int value, const QMetaEnum& meta)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(enumerator), QString::fromLatin1(meta.valueToKey(value)));
}

} // namespace

DeskPad::DeskPad() = default;
DeskPad::~DeskPad() = default;

Draw DeskPad::drawUserChange(Random& random) const
{
    return {random.below(PadSystemLighting + 1), random.below(1 << 20)};
}

Draw DeskPad::drawNewerUserChange(Random& random) const
{
    return {PadInteractive, random.below(1 << 20)};
}

QString DeskPad::describe(const Step& step) const
{
    static const QStringList user{"lighting mode",  "lighting brightness", "lighting colour",          "lighting speed",
                                  "random colour", "system lighting",     "the pointer-following effect"};
    if (step.kind == Step::Kind::User && step.op >= 0 && step.op < user.size())
        return QStringLiteral("P1: set %1 (draw %2)").arg(user.at(step.op)).arg(step.value);
    return SimDevice::describe(step);
}

bool DeskPad::inClass(const QByteArray& report, RequestClass requestClass) const
{
    // A step meant to land inside a read, or a fault on one, meets a write here rather than nothing.
    if (requestClass == RequestClass::Read || requestClass == RequestClass::LightingHeader ||
        requestClass == RequestClass::ProfileIndex)
        requestClass = RequestClass::Any;
    return PlainTableDevice::inClass(report, requestClass);
}

void DeskPad::plug(FakeHid::FakeHidBackend& hid)
{
    m_hid = &hid;
    Emu::EvisionTableDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId();
    options.containerId = QStringLiteral("sim-p1");
    options.usagePage = 0xFF13;
    // The pad's firmware takes its header and flag checksummed only.
    options.formRules = {{kHeaderCommand, 0, 1 << 24, true, {}}, {kFlagCommand, 0, 1 << 24, true, {}}};
    m_pad = std::make_unique<Emu::EvisionTableDevice>(hid, "/dev/hidraw-sim-p1-1", options);
    // Its bootloader's collection, which the catalogue entry names too.
    m_bootloader = hid.addInterface(
        FakeHid::interfaceInfo("/dev/hidraw-sim-p1-2", VendorIds::kMaker, productId(), 2, 0xFF0B, 0x0104, 0x0100),
        options.containerId);
}

void DeskPad::leave()
{
    m_pad->vanish();
    m_hid->unplug(m_bootloader->info().path);
}

void DeskPad::comeBack()
{
    m_pad->replug();
    m_bootloader = m_hid->replug(m_bootloader);
}

FakeHid::EmulatedInterface& DeskPad::requestsArrive()
{
    return *m_pad;
}

bool DeskPad::settled(const DeviceControllerPtr& controller) const
{
    const auto lighting = lightingOf(controller);
    const auto uid = uidOf(controller);
    return lighting && lighting->available() && !lighting->initInProgress() && uid && uid->available();
}

std::optional<Made> DeskPad::makeUserChange(const Step& step, const DeviceControllerPtr& controller)
{
    const auto lighting = lightingOf(controller);
    if (!settled(controller))
        return std::nullopt;
    // The switches give no outcome: the end's check holds the flag and the header to the pad.
    if (step.op == PadSystemLighting) {
        Made made;
        const bool on = !lighting->systemLighting();
        lighting->setSystemLighting(on);
        made.text = QStringLiteral("system lighting %1").arg(on ? "on" : "off");
        return made;
    }
    if (step.op == PadInteractive) {
        Made made;
        const bool on = !lighting->interactiveEffect();
        lighting->setInteractiveEffect(on);
        made.text = QStringLiteral("the pointer-following effect %1").arg(on ? "on" : "off");
        // It rewrites the header: what an older change promised there is no longer expected.
        made.field = QStringLiteral("header");
        return made;
    }
    static const LightingChange changes[] = {LightingChange::Mode, LightingChange::Brightness, LightingChange::Colour,
                                             LightingChange::Speed, LightingChange::RandomColour};
    Made made = changeLighting(*lighting, changes[step.op % 5], step.value);
    made.field = QStringLiteral("header");
    made.deviceBytes = withoutSpeed(lighting->headerBytes(lighting->settingsSpeed()));
    return made;
}

std::optional<QByteArray> DeskPad::fieldOnDevice(const QString&, int) const
{
    return withoutSpeed(m_pad->table(kHeaderCommand).left(kHeaderBytes));
}

QStringList DeskPad::check(const Program& program) const
{
    const auto lighting = lightingOf(program.controller);
    const auto uid = uidOf(program.controller);
    if (!lighting || !uid)
        return {QStringLiteral("P1: the features are not all there")};
    QStringList findings;
    const auto disagree = [&](const QString& what, const QString& shown, const QString& held, const char* holder) {
        if (shown != held)
            findings << QStringLiteral("P1: %1: the program shows %2, %3 %4").arg(what, shown, QString::fromLatin1(holder), held);
    };
    // The end moved the pointer and let it rest: a pad that follows it runs at
    // the slowest speed. With system lighting on it keeps what it last ran at.
    const QByteArray held = m_pad->table(kHeaderCommand).left(kHeaderBytes);
    const quint8 heldSpeed = held.size() > kSpeedByte ? quint8(held.at(kSpeedByte)) : 0;
    quint8 speed = lighting->settingsSpeed();
    if (lighting->isListening()) {
        speed = quint8(lighting->getMinDelay());
    } else if (lighting->interactiveEffect() && lighting->systemLighting()) {
        for (const int followed : {lighting->getMinDelay(), lighting->getMaxDelay()}) {
            if (heldSpeed == quint8(followed))
                speed = heldSpeed;
        }
    }
    disagree(QStringLiteral("lighting header"), hex(lighting->headerBytes(speed)), hex(held), "the pad holds");
    const bool follows = lighting->available() && lighting->interactiveEffect() && !lighting->systemLighting();
    if (follows != lighting->isListening())
        findings << QStringLiteral("P1: the pointer-following effect is %1 and system lighting %2, but the program %3 the pointer")
                        .arg(lighting->interactiveEffect() ? "on" : "off", lighting->systemLighting() ? "on" : "off",
                             lighting->isListening() ? "follows" : "does not follow");
    disagree(QStringLiteral("system lighting"), lighting->systemLighting() ? QStringLiteral("01") : QStringLiteral("00"),
             hex(m_pad->table(kFlagCommand).left(1)), "the pad holds");

    const auto stored = storedRecord<TessoraSettings>(*program.profiles, uid->uid(), Settings::Category::Lightings, 0, false);
    if (const auto* error = std::get_if<QString>(&stored))
        return findings << QStringLiteral("P1: lighting record %1").arg(*error);
    // Where nothing was stored, the program starts from the defaults.
    const TessoraSettings kept =
        std::holds_alternative<TessoraSettings>(stored) ? std::get<TessoraSettings>(stored) : TessoraSettings{};
    const QMetaEnum modes = QMetaEnum::fromType<LightingParameters::Mode>();
    const QMetaEnum flags = QMetaEnum::fromType<LightingParameters::RandomFlag>();
    const char* keeps = "the selected profile keeps";
    disagree(QStringLiteral("lighting"), text("mode", lighting->getMode(), modes), text("mode", kept.mode, modes), keeps);
    disagree(QStringLiteral("lighting"), text("random", lighting->getRandom(), flags), text("random", kept.random, flags), keeps);
    disagree(QStringLiteral("lighting brightness"), QString::number(lighting->getBrightness()),
             QString::number(kept.brightness), keeps);
    disagree(QStringLiteral("lighting delay"), QString::number(lighting->getDelay()), QString::number(kept.delay), keeps);
    disagree(QStringLiteral("lighting colour"), lighting->getColor().name(), kept.color.name(), keeps);
    disagree(QStringLiteral("system lighting"), QString::number(lighting->systemLighting()),
             QString::number(kept.systemLighting), keeps);
    disagree(QStringLiteral("pointer-following effect"), QString::number(lighting->interactiveEffect()),
             QString::number(kept.interactiveEffect), keeps);
    return findings;
}

} // namespace Sim
