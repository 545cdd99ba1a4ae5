#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Remaps.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

#include <QJsonObject>
#include <QMetaEnum>

LOG_MODULE(FeatureModuleNames::kLightings_Tessora);

namespace {

constexpr char kInitializeContext[] = "Lightings_Tessora::initialize";
constexpr char kHeaderTag[] = "Lightings_Tessora::writeHeader";
constexpr char kSystemLightingTag[] = "Lightings_Tessora::writeSystemLighting";
constexpr char kFailurePrefix[] = "Failed to initialize Lightings_Tessora: ";

constexpr int kHeaderSize = 11;
constexpr ModeTable::RequestForm kWriteForm = ModeTable::kLightings_Tessora.write;

LightingParameters::MappingTable mappingTableOf(const QJsonValue& config)
{
    const QJsonValue name = config.toObject().value(QLatin1String("mappingTable"));
    bool known = false;
    const int value = QMetaEnum::fromType<LightingParameters::MappingTable>().keyToValue(
        name.toString().toLatin1().constData(), &known);
    return known && name.isString() ? static_cast<LightingParameters::MappingTable>(value)
                                    : LightingParameters::Regular;
}

} // namespace

Lightings_Tessora::Lightings_Tessora(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                     const QList<std::any>& transports, std::chrono::milliseconds idleDelay)
    : ILightings(controller, config), m_settings([](int) { return TessoraSettings{}; })
{
    LOG_DEBUG << "Lightings_Tessora";
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleDelay);
    connect(&m_idleTimer, &QTimer::timeout, this, &Lightings_Tessora::onIdle);
    // moved comes from the hook thread: the receiver context makes it a queued call here.
    connect(&m_mouseListener, &GlobalMouseListener::moved, lifetimeContext(), [this] { onPointerMoved(); });
    connect(this, &IDeviceFeature::availableChanged, this, &Lightings_Tessora::updateInteractiveEffect);

    m_memory = findMemoryController(transports);
    m_dependencyWatcher.propagateInvalidationTo(this);
    m_mappingTable = mappingTableOf(config);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                     [this](const DeviceControllerPtr& device) { setUpDependencies(device); });
}

Lightings_Tessora::~Lightings_Tessora()
{
    LOG_DEBUG << "~Lightings_Tessora";
    stopListening();
}

QStringList Lightings_Tessora::names() const
{
    return ILightings::names() << QStringLiteral("Lightings_Tessora");
}

void Lightings_Tessora::setUpDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_deviceInfo = device->getFeature<IDeviceInfo>(true);
    m_deviceUid = device->getFeature<IDeviceUid>(true);
    for (const auto& [name, present] : {std::pair("IDeviceInfo", bool(m_deviceInfo)),
                                        std::pair("IDeviceUid", bool(m_deviceUid))}) {
        if (!present) {
            LOG_WARNING << "Required feature " << name << " is missing: Lightings_Tessora stays unavailable";
            return;
        }
    }
    m_deviceUid->propagateInvalidationTo(this);

    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IDeviceUid"), QStringLiteral("available"), {true},
                                           false);
    m_dependencyWatcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_dependencyWatcher.isSatisfied())
        initialize();

    if (ProfilesController* profiles = ProfilesController::instance()) {
        // While an initialisation runs (the pad just came back), a switch starts
        // it again: the one running loaded the profile selected before.
        connect(profiles, &ProfilesController::selectedProfileChanged, lifetimeContext(), [this] {
            if (available() || m_dependencyWatcher.isSatisfied())
                initialize();
        });
    } else {
        LOG_WARNING << "No profiles controller: profile switches will not reach Lightings_Tessora";
    }
}

void Lightings_Tessora::initialize()
{
    LOG_DEBUG << "initialize";
    if (!lifetimeContext() || !m_deviceUid)
        return;
    m_settings.setup(QStringLiteral("Lightings_Tessora"), m_deviceUid->uid(), settingsCategory());
    const TessoraSettings before = m_settings.reload();

    QObject* context = initContext();
    const quint64 generation = ++m_initializeGeneration;
    const QFuture<bool> header = writeAllSettings();
    const QFuture<bool> flag = writeSystemLighting();
    const auto both = UtilsQt::mergeFuturesAll(context, header, flag);
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    UtilsQt::onFinished(both, context, [this, before, generation](const QFuture<Both>& finished) {
        if (generation != m_initializeGeneration)
            return; // a newer initialisation has started and will conclude
        const std::optional<Both> results = UtilsQt::resultOf(finished);
        const BoolOperationResult outcome =
            results ? BoolOperationResult::fromBoolList(kInitializeContext, {std::get<0>(*results), std::get<1>(*results)})
                    : BoolOperationResult::canceled(kInitializeContext);
        onInitializeFinished(outcome, before);
    });
}

void Lightings_Tessora::onInitializeFinished(const OperationResult<quint8>& outcome, const TessoraSettings& before)
{
    if (!concludeInitialization(outcome, zelModuleLogger, kFailurePrefix))
        return;
    setAvailable(true);
    emitChanges(before);
    // Another profile may switch the effect or system lighting: follow it, as for the switches.
    updateInteractiveEffect();
}

void Lightings_Tessora::emitChanges(const TessoraSettings& before)
{
    const TessoraSettings& now = m_settings.current();
    if (before.brightness != now.brightness)
        emit brightnessChanged(now.brightness);
    if (before.delay != now.delay)
        emit delayChanged(now.delay);
    if (before.mode != now.mode)
        emit modeChanged(now.mode);
    if (before.random != now.random)
        emit isRandomChanged(now.random);
    if (before.color != now.color)
        emit colorChanged(now.color);
    if (before.interactiveEffect != now.interactiveEffect)
        emit interactiveEffectChanged(now.interactiveEffect);
    if (before.systemLighting != now.systemLighting)
        emit systemLightingChanged(now.systemLighting);
}

// ---- device writes --------------------------------------------------------------

quint8 Lightings_Tessora::settingsSpeed() const
{
    return quint8(getMaxDelay() - m_settings.current().delay);
}

QByteArray Lightings_Tessora::headerBytes(quint8 speed) const
{
    const TessoraSettings& record = m_settings.current();
    const bool randomApplies = randomColorsAvailability().contains(record.mode);
    QByteArray header(kHeaderSize, '\0');
    header[1] = char(remapMode(record.mode, m_mappingTable));
    header[2] = char(quint8(record.brightness));
    header[3] = char(speed);
    header[5] = char(randomApplies ? remapRandomFlag(record.random) : 0);
    header[6] = char(record.color.red());
    header[7] = char(record.color.green());
    header[8] = char(record.color.blue());
    header[10] = char(record.interactiveEffect ? 1 : 0);
    return header;
}

QFuture<bool> Lightings_Tessora::writeAllSettings()
{
    LOG_DEBUG << "writeAllSettings";
    m_settings.save();
    return writeHeader(settingsSpeed(), true);
}

QFuture<bool> Lightings_Tessora::writeHeader(quint8 speed, bool inSession)
{
    LOG_DEBUG << "writeHeader";
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const QByteArray header = headerBytes(speed);
    const auto write =
        inSession ? m_memory->writeTableWithSession(Protocol::CmdId::ModeTableWrite, header, 0,
                                                    kWriteForm.extendedAddressing, kWriteForm.forceChecksum)
                  : m_memory->writeTable(Protocol::CmdId::ModeTableWrite, header, 0, kWriteForm.extendedAddressing,
                                         kWriteForm.forceChecksum);
    return ProtocolUtilities::toBoolFuture(write, context, kHeaderTag);
}

QFuture<bool> Lightings_Tessora::writeSystemLighting()
{
    LOG_DEBUG << "writeSystemLighting";
    m_settings.save();
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const QByteArray flag(1, char(m_settings.current().systemLighting ? 1 : 0));
    const auto write = m_memory->writeTableWithSession(Protocol::CmdId::SystemEffectControl, flag, 0, false, true);
    return ProtocolUtilities::toBoolFuture(write, context, kSystemLightingTag);
}

// ---- the interactive effect -----------------------------------------------------

void Lightings_Tessora::updateInteractiveEffect()
{
    LOG_DEBUG << "updateInteractiveEffect";
    const TessoraSettings& record = m_settings.current();
    const bool active = available() && record.interactiveEffect && !record.systemLighting;
    if (active && !m_listening) {
        startListening();
        writeHeader(quint8(getMinDelay()), false);
    } else if (!active && m_listening) {
        stopListening();
    }
}

void Lightings_Tessora::startListening()
{
    m_listening = true;
    if (GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance())
        monitor->addMouseListener(&m_mouseListener);
    else
        LOG_WARNING << "No global events monitor: the interactive effect cannot follow the pointer";
}

void Lightings_Tessora::stopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_idleTimer.stop();
    if (GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance())
        monitor->removeMouseListener(&m_mouseListener);
}

void Lightings_Tessora::onPointerMoved()
{
    // Positions queued before the listener was removed arrive afterwards.
    if (!m_listening)
        return;
    if (!m_idleTimer.isActive())
        writeHeader(quint8(getMaxDelay()), false);
    m_idleTimer.start();
}

void Lightings_Tessora::onIdle()
{
    if (m_listening)
        writeHeader(quint8(getMinDelay()), false);
}

// ---- settings -------------------------------------------------------------------

template <typename T, typename Signal>
QFuture<bool> Lightings_Tessora::changeSetting(T TessoraSettings::*field, const T& value, Signal notify)
{
    if (m_settings.current().*field == value)
        return UtilsQt::createReadyFuture(true);
    m_settings.current().*field = value;
    notify();
    // A write the pad did not take would leave it on the old lighting while the program shows the new one.
    return resyncOnFailure(writeAllSettings());
}

QFuture<bool> Lightings_Tessora::setMode(LightingParameters::Mode mode)
{
    LOG_DEBUG << "setMode";
    // The lighting adapter announces mode changes itself.
    return changeSetting(&TessoraSettings::mode, mode, [] {});
}

LightingParameters::Mode Lightings_Tessora::getMode() const
{
    LOG_DEBUG << "getMode";
    return m_settings.current().mode;
}

QFuture<bool> Lightings_Tessora::setBrightness(int brightness)
{
    LOG_DEBUG << "setBrightness";
    return changeSetting(&TessoraSettings::brightness, brightness, [&] { emit brightnessChanged(brightness); });
}

int Lightings_Tessora::getBrightness() const
{
    LOG_DEBUG << "getBrightness";
    return m_settings.current().brightness;
}

QFuture<bool> Lightings_Tessora::setDirection(LightingParameters::Direction)
{
    LOG_DEBUG << "setDirection";
    return UtilsQt::createReadyFuture(true);
}

LightingParameters::Direction Lightings_Tessora::getDirection() const
{
    LOG_DEBUG << "getDirection";
    return LightingParameters::Left;
}

QFuture<bool> Lightings_Tessora::setDelay(int delay)
{
    LOG_DEBUG << "setDelay";
    return changeSetting(&TessoraSettings::delay, delay, [&] { emit delayChanged(delay); });
}

int Lightings_Tessora::getDelay() const
{
    LOG_DEBUG << "getDelay";
    return m_settings.current().delay;
}

QFuture<bool> Lightings_Tessora::setRandom(LightingParameters::RandomFlag flag)
{
    LOG_DEBUG << "setRandom";
    return changeSetting(&TessoraSettings::random, flag, [&] { emit isRandomChanged(flag); });
}

LightingParameters::RandomFlag Lightings_Tessora::getRandom() const
{
    LOG_DEBUG << "getRandom";
    return m_settings.current().random;
}

QFuture<bool> Lightings_Tessora::setColor(const QColor& color)
{
    LOG_DEBUG << "setColor";
    return changeSetting(&TessoraSettings::color, color, [&] { emit colorChanged(color); });
}

QColor Lightings_Tessora::getColor() const
{
    LOG_DEBUG << "getColor";
    return m_settings.current().color;
}

QFuture<bool> Lightings_Tessora::setCustomColors(const QVector<QColor>&)
{
    return UtilsQt::createReadyFuture(true);
}

QVector<QColor> Lightings_Tessora::getCustomColors() const
{
    return {};
}

bool Lightings_Tessora::getLightingsEnabled() const
{
    return true;
}

bool Lightings_Tessora::interactiveEffect() const
{
    return m_settings.current().interactiveEffect;
}

void Lightings_Tessora::setInteractiveEffect(bool enabled)
{
    LOG_DEBUG << "setInteractiveEffect";
    if (enabled == m_settings.current().interactiveEffect)
        return;
    m_settings.current().interactiveEffect = enabled;
    emit interactiveEffectChanged(enabled);
    resyncOnFailure(writeAllSettings());
    updateInteractiveEffect();
}

bool Lightings_Tessora::systemLighting() const
{
    return m_settings.current().systemLighting;
}

void Lightings_Tessora::setSystemLighting(bool enabled)
{
    LOG_DEBUG << "setSystemLighting";
    if (enabled == m_settings.current().systemLighting)
        return;
    m_settings.current().systemLighting = enabled;
    emit systemLightingChanged(enabled);
    resyncOnFailure(writeSystemLighting());
    updateInteractiveEffect();
}

void Lightings_Tessora::releaseReferences()
{
    stopListening();
    m_dependencyWatcher.invalidate();
    m_deviceUid.reset();
    m_deviceInfo.reset();
    m_memory.reset();
}

QVector<ModeTable::Field> Lightings_Tessora::modeTableFields() const
{
    return {ModeTable::kTessoraHeader};
}
