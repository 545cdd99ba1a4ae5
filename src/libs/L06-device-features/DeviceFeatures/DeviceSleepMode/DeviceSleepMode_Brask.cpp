#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/Futures.h"

#include <QCoreApplication>

LOG_MODULE(FeatureModuleNames::kDeviceSleepMode_Brask);

namespace {

const char* const kClassName = "DeviceSleepMode_Brask";

void putLittleEndian16(QByteArray& bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

} // namespace

struct DeviceSleepMode_Brask::Private
{
    std::shared_ptr<Brask::Queue> queue;
    FeatureSettings<BraskSleepModeSettings, Settings> settings;
};

DeviceSleepMode_Brask::DeviceSleepMode_Brask(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& transports)
    : IDeviceSleepMode(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "DeviceSleepMode_Brask";
    const Config record = sleepConfig();
    d->settings = FeatureSettings<BraskSleepModeSettings, Settings>(
        [record](int) { return BraskSleepModeSettings::defaults(record); });
    d->queue = TransportRules::atElement0<Brask::Queue>(transports);
    d->queue->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = false;
    flags.usesEventsMonitor = false;
    flags.reinitOnProfileChange = false;
    flags.reinitOnHwProfileChange = false;
    setDependencyFlags(flags);
}

DeviceSleepMode_Brask::~DeviceSleepMode_Brask()
{
    LOG_DEBUG << "~DeviceSleepMode_Brask";
}

QStringList DeviceSleepMode_Brask::names() const
{
    return IDeviceSleepMode::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* DeviceSleepMode_Brask::settings()
{
    return &d->settings;
}

QString DeviceSleepMode_Brask::sleepMeasurementUnit() const
{
    return QCoreApplication::translate("DeviceSleepMode_Brask", "min");
}

void DeviceSleepMode_Brask::initialize()
{
    LOG_DEBUG << "initialize";
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const BraskSleepModeSettings before = stored.reload();
    UtilsQt::onFinished(writeDelays(), initContext(), [this, before](const QFuture<bool>& written) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("DeviceSleepMode_Brask::initialize", UtilsQt::resultOf(written));
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize DeviceSleepMode_Brask: "))
            return;
        setAvailable(true);
        announceReloaded(before, d->settings.current());
    });
}

int DeviceSleepMode_Brask::sleepDelay() const
{
    return d->settings.current().sleepDelay;
}

QFuture<bool> DeviceSleepMode_Brask::setSleepDelay(int delay)
{
    LOG_DEBUG << "setSleepDelay";
    if (!store(&BraskSleepModeSettings::sleepDelay, delay, &IDeviceSleepMode::sleepDelayChanged))
        return UtilsQt::createReadyFuture(true);
    LOG_DEBUG << "Sleep delay set to: " << delay;
    return resyncOnFailure(writeDelays());
}

bool DeviceSleepMode_Brask::sleepModeEnabled() const
{
    return d->settings.current().sleepModeEnabled;
}

QFuture<bool> DeviceSleepMode_Brask::setSleepModeEnabled(bool enabled)
{
    LOG_DEBUG << "setSleepModeEnabled";
    if (!store(&BraskSleepModeSettings::sleepModeEnabled, enabled, &IDeviceSleepMode::sleepModeEnabledChanged))
        return UtilsQt::createReadyFuture(true);
    LOG_DEBUG << "Sleep mode enabled: " << (enabled ? "true" : "false");
    return resyncOnFailure(writeDelays());
}

int DeviceSleepMode_Brask::hibernateDelay() const
{
    return d->settings.current().hibernateDelay;
}

QFuture<bool> DeviceSleepMode_Brask::setHibernateDelay(int delay)
{
    LOG_DEBUG << "setHibernateDelay";
    if (!store(&BraskSleepModeSettings::hibernateDelay, delay, &IDeviceSleepMode::hibernateDelayChanged))
        return UtilsQt::createReadyFuture(true);
    LOG_DEBUG << "Hibernate delay set to: " << delay;
    return resyncOnFailure(writeDelays());
}

bool DeviceSleepMode_Brask::hibernateModeEnabled() const
{
    return d->settings.current().hibernateModeEnabled;
}

QFuture<bool> DeviceSleepMode_Brask::setHibernateModeEnabled(bool enabled)
{
    LOG_DEBUG << "setHibernateModeEnabled";
    if (!store(&BraskSleepModeSettings::hibernateModeEnabled, enabled,
               &IDeviceSleepMode::hibernateModeEnabledChanged))
        return UtilsQt::createReadyFuture(true);
    LOG_DEBUG << "Hibernate mode enabled: " << (enabled ? "true" : "false");
    return resyncOnFailure(writeDelays());
}

template <typename T>
bool DeviceSleepMode_Brask::store(T BraskSleepModeSettings::*field, T value, void (IDeviceSleepMode::*signal)(T))
{
    T& stored = d->settings.current().*field;
    if (stored == value)
        return false;
    stored = value;
    d->settings.save();
    emit(this->*signal)(value);
    return true;
}

QByteArray DeviceSleepMode_Brask::preparePayload() const
{
    const BraskSleepModeSettings& current = d->settings.current();
    QByteArray payload(kPayloadSize, '\0');
    putLittleEndian16(payload, 2, current.sleepModeEnabled ? current.sleepDelay : 0);
    putLittleEndian16(payload, 4, current.hibernateModeEnabled ? current.hibernateDelay : 0);
    return payload;
}

QFuture<bool> DeviceSleepMode_Brask::writeDelays()
{
    LOG_DEBUG << "writeDelays";
    QObject* context = lifetimeContext();
    if (!context || !d->queue)
        return UtilsQt::createCanceledFuture<bool>();
    return ProtocolUtilities::toBoolFuture(d->queue->setData(kSleepCommand, {}, preparePayload()), context,
                                           "DeviceSleepMode_Brask::writeDelays");
}

void DeviceSleepMode_Brask::releaseReferences()
{
    IDeviceSleepMode::releaseReferences();
    d->queue.reset();
}
