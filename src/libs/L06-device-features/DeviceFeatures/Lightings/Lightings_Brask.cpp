#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/FeatureLibrary/BraskCodeTables.h"
#include "L06-device-features/FeatureLibrary/BraskUsbModeWatch.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kLightings_Brask);

namespace {

constexpr quint8 kLightingCommand = 0x07;
constexpr quint8 kLightingGroup = 0x03;
constexpr char kInitializeContext[] = "Lightings_Brask::initialize";
constexpr char kFailurePrefix[] = "Failed to initialize Lightings_Brask: ";

} // namespace

Lightings_Brask::Lightings_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                 const QList<std::any>& transports)
    : ILightings(controller, config), m_settings([](int) { return LightingsSettings_v0_3_6{}; })
{
    LOG_DEBUG << "Lightings_Brask";
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);
    m_dependencyWatcher.propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                     [this](const DeviceControllerPtr& device) { setUpDependencies(device); });
}

Lightings_Brask::~Lightings_Brask()
{
    LOG_DEBUG << "~Lightings_Brask";
}

QStringList Lightings_Brask::names() const
{
    return ILightings::names() << QStringLiteral("Lightings_Brask");
}

void Lightings_Brask::setUpDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_hwProfiles = device->getFeature<IHwProfiles>(true);
    m_deviceInfo = device->getFeature<IDeviceInfo>(true);
    m_deviceUid = device->getFeature<IDeviceUid>(true);
    for (const auto& [name, present] : {std::pair("IHwProfiles", bool(m_hwProfiles)),
                                        std::pair("IDeviceInfo", bool(m_deviceInfo)),
                                        std::pair("IDeviceUid", bool(m_deviceUid))}) {
        if (!present) {
            LOG_WARNING << "Required feature " << name << " is missing: Lightings_Brask stays unavailable";
            return;
        }
    }
    m_settings.setProfilesCount(m_hwProfiles->profilesCount());
    m_hwProfiles->propagateInvalidationTo(this);
    m_deviceUid->propagateInvalidationTo(this);

    const QString availableProperty = QStringLiteral("available");
    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IDeviceUid"), availableProperty, {true}, false);
    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IHwProfiles"), availableProperty, {true}, false);
    watchPairingLink(m_dependencyWatcher, device);
    watchBraskUsbModeOnWireless(m_dependencyWatcher, device);
    m_dependencyWatcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_dependencyWatcher.isSatisfied())
        initialize();

    // While an initialisation runs (the mouse just came back or linked again), a
    // switch starts it again: the one running loaded the record selected before.
    const auto reinitialize = [this] {
        if (available() || m_dependencyWatcher.isSatisfied())
            initialize();
    };
    if (ProfilesController* profiles = ProfilesController::instance())
        connect(profiles, &ProfilesController::selectedProfileChanged, lifetimeContext(), reinitialize);
    else
        LOG_WARNING << "No profiles controller: profile switches will not reach Lightings_Brask";
    connect(m_hwProfiles.get(), &IHwProfiles::currentIndexChanged, lifetimeContext(), reinitialize);
    m_switchWait.follow(m_hwProfiles, lifetimeContext(), reinitialize);
}

void Lightings_Brask::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* context = initContext();
    if (!context || !m_deviceUid || !m_hwProfiles)
        return;
    if (m_switchWait.holdBack(m_hwProfiles.get(), &m_settings, featureName()))
        return;
    m_settings.setup(QStringLiteral("Lightings_Brask"), m_deviceUid->uid(), settingsCategory());
    const LightingsSettings_v0_3_6 before = m_settings.reload();
    m_settings.setCurrentIndex(m_hwProfiles->currentIndex());

    const LightingsSettings_v0_3_6& record = m_settings.current();
    const QList<QFuture<bool>> writes{send(brightnessCommand(record.brightness)), send(colorCommand(record.color)),
                                      send(modeCommand(record.mode)), send(delayCommand(record.delay))};
    const quint64 generation = ++m_initializeGeneration;
    UtilsQt::onFinished(UtilsQt::mergeFutures(context, writes), context,
                        [this, generation, before](const auto& finished) {
                            if (generation != m_initializeGeneration)
                                return; // a newer initialisation has started and will conclude
                            const auto results = UtilsQt::resultOf(finished);
                            const BoolOperationResult outcome =
                                results ? BoolOperationResult::combine(kInitializeContext, *results)
                                        : BoolOperationResult::canceled(kInitializeContext);
                            onInitializeFinished(outcome, before);
                        });
}

void Lightings_Brask::onInitializeFinished(const BoolOperationResult& outcome, const LightingsSettings_v0_3_6& before)
{
    // Failed or not, the record and hardware profile loaded stay: they are the
    // selected profile's and the one the mouse runs, so a change made before the
    // next attempt goes there, and that attempt writes it too. The program shows
    // them from now on.
    if (concludeInitialization(outcome, zelModuleLogger, kFailurePrefix))
        setAvailable(true);
    const LightingsSettings_v0_3_6& now = m_settings.current();
    if (before.brightness != now.brightness)
        emit brightnessChanged(now.brightness);
    if (before.delay != now.delay)
        emit delayChanged(now.delay);
    if (before.mode != now.mode)
        emit modeChanged(now.mode);
    if (before.color != now.color)
        emit colorChanged(now.color);
}

// ---- device commands ------------------------------------------------------------

Lightings_Brask::Command Lightings_Brask::brightnessCommand(int brightness)
{
    return {0x01, QByteArray(1, char(quint8(brightness))), "Lightings_Brask::setBrightnessImpl"};
}

Lightings_Brask::Command Lightings_Brask::modeCommand(LightingParameters::Mode mode)
{
    return {0x02, QByteArray(1, char(BraskCodeTables::lightingModeByte(mode))), "Lightings_Brask::setModeImpl"};
}

Lightings_Brask::Command Lightings_Brask::delayCommand(int delay)
{
    const auto value = quint16(delay);
    QByteArray payload;
    payload.append(char(value & 0xFF));
    payload.append(char(value >> 8));
    return {0x03, payload, "Lightings_Brask::setDelayImpl"};
}

Lightings_Brask::Command Lightings_Brask::colorCommand(const QColor& color)
{
    QByteArray payload;
    payload.append(char(color.red()));
    payload.append(char(color.green()));
    payload.append(char(color.blue()));
    return {0x04, payload, "Lightings_Brask::setColorImpl"};
}

Lightings_Brask::Command Lightings_Brask::directionCommand(LightingParameters::Direction direction)
{
    return {0x06, QByteArray(1, char(quint8(direction))), "Lightings_Brask::setDirectionImpl"};
}

QFuture<bool> Lightings_Brask::send(const Command& command)
{
    QObject* context = lifetimeContext();
    if (!m_queue || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const char subHeader[] = {char(kLightingGroup), char(command.setting)};
    return ProtocolUtilities::toBoolFuture(m_queue->setData(kLightingCommand, QByteArray(subHeader, sizeof subHeader), command.payload), context,
                                           command.tag);
}

// ---- settings -------------------------------------------------------------------

template <typename T, typename Notify>
QFuture<bool> Lightings_Brask::changeSetting(T LightingsSettings_v0_3_6::*field, const T& value, Notify notify,
                                             const Command& command)
{
    if (m_settings.current().*field == value)
        return UtilsQt::createReadyFuture(true);
    m_settings.current().*field = value;
    m_settings.save();
    notify();
    return resyncOnFailure(HwProfileSwitchWait::writeIntoProfile(m_hwProfiles, m_settings.currentIndex(), lifetimeContext(),
                                                                 featureName(), [this, command] { return send(command); }));
}

QFuture<bool> Lightings_Brask::setMode(LightingParameters::Mode mode)
{
    LOG_DEBUG << "setMode";
    // The lighting adapter announces mode changes itself.
    return changeSetting(&LightingsSettings_v0_3_6::mode, mode, [] {}, modeCommand(mode));
}

LightingParameters::Mode Lightings_Brask::getMode() const
{
    LOG_DEBUG << "getMode";
    return m_settings.current().mode;
}

QFuture<bool> Lightings_Brask::setBrightness(int brightness)
{
    LOG_DEBUG << "setBrightness";
    return changeSetting(&LightingsSettings_v0_3_6::brightness, brightness,
                         [&] { emit brightnessChanged(brightness); }, brightnessCommand(brightness));
}

int Lightings_Brask::getBrightness() const
{
    LOG_DEBUG << "getBrightness";
    return m_settings.current().brightness;
}

QFuture<bool> Lightings_Brask::setDirection(LightingParameters::Direction direction)
{
    LOG_DEBUG << "setDirection";
    return changeSetting(&LightingsSettings_v0_3_6::direction, direction,
                         [&] { emit directionChanged(direction); }, directionCommand(direction));
}

LightingParameters::Direction Lightings_Brask::getDirection() const
{
    LOG_DEBUG << "getDirection";
    return m_settings.current().direction;
}

QFuture<bool> Lightings_Brask::setDelay(int delay)
{
    LOG_DEBUG << "setDelay";
    return changeSetting(&LightingsSettings_v0_3_6::delay, delay, [&] { emit delayChanged(delay); },
                         delayCommand(delay));
}

int Lightings_Brask::getDelay() const
{
    LOG_DEBUG << "getDelay";
    return m_settings.current().delay;
}

QFuture<bool> Lightings_Brask::setColor(const QColor& color)
{
    LOG_DEBUG << "setColor";
    return changeSetting(&LightingsSettings_v0_3_6::color, color, [&] { emit colorChanged(color); },
                         colorCommand(color));
}

QColor Lightings_Brask::getColor() const
{
    LOG_DEBUG << "getColor";
    return m_settings.current().color;
}

QFuture<bool> Lightings_Brask::setRandom(LightingParameters::RandomFlag)
{
    LOG_WARNING << "setRandom is not implemented!";
    return UtilsQt::createReadyFuture(true);
}

// The interface reads every lighting's random flag and custom colours, this
// one's too: a read is no fault, only a write would be.
LightingParameters::RandomFlag Lightings_Brask::getRandom() const
{
    LOG_DEBUG << "getRandom is not implemented!";
    return LightingParameters::Off;
}

QFuture<bool> Lightings_Brask::setCustomColors(const QVector<QColor>&)
{
    if (!available()) {
        LOG_CRITICAL << "Assertion failed: " << "available()";
    }
    LOG_WARNING << "setCustomColors is not implemented!";
    return UtilsQt::createReadyFuture(true);
}

QVector<QColor> Lightings_Brask::getCustomColors() const
{
    LOG_DEBUG << "getCustomColors is not implemented!";
    return {};
}

void Lightings_Brask::releaseReferences()
{
    m_dependencyWatcher.invalidate();
    m_hwProfiles.reset();
    m_deviceInfo.reset();
    m_deviceUid.reset();
    m_queue.reset();
}
