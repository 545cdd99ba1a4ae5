#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/BatterySettings.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/MergeFutures.h"

#include <QTimer>

LOG_MODULE(FeatureModuleNames::kDeviceBattery_Brask);

namespace {

const char* const kClassName = "DeviceBattery_Brask";

} // namespace

struct DeviceBattery_Brask::Private
{
    std::shared_ptr<Brask::Queue> queue;
    std::shared_ptr<IDeviceUid> identity;
    bool wiredConnection = false;
    // What the watcher last reported: a report that changes nothing starts no second poll chain.
    bool satisfied = false;
    std::shared_ptr<DependencyWatcher> watcher = std::make_shared<DependencyWatcher>();
    FeatureSettings<BatterySettings, Settings> settings;
};

DeviceBattery_Brask::DeviceBattery_Brask(const std::weak_ptr<DeviceController>& controller,
                                         const QJsonValue& config, const QList<std::any>& transports,
                                         std::chrono::milliseconds pollInterval)
    : IDeviceBattery(controller, config)
    , d(std::make_unique<Private>())
    , m_pollInterval(pollInterval)
{
    LOG_DEBUG << "DeviceBattery_Brask";
    d->queue = TransportRules::atElement0<Brask::Queue>(transports);
    d->queue->propagateInvalidationTo(this);
    d->watcher->propagateInvalidationTo(this);
    ::onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                       [this](const std::shared_ptr<DeviceController>& device) { onDeviceComplete(device); });
}

DeviceBattery_Brask::~DeviceBattery_Brask()
{
    LOG_DEBUG << "~DeviceBattery_Brask";
}

QStringList DeviceBattery_Brask::names() const
{
    return IDeviceBattery::names() << QString::fromLatin1(kClassName);
}

Settings::Category DeviceBattery_Brask::settingsCategory() const
{
    return Settings::Category::BatteryState;
}

void DeviceBattery_Brask::onDeviceComplete(const std::shared_ptr<DeviceController>& device)
{
    d->identity = device->getFeature<IDeviceUid>();
    if (!d->identity) {
        LOG_ERROR << "Required feature IDeviceUid is missing: the battery stays unavailable";
        return;
    }
    d->identity->propagateInvalidationTo(this);
    if (!isValid())
        return;
    d->wiredConnection = device->hasFeature(QStringLiteral("IPairing_Wireless"));

    watchPairingLink(*d->watcher, device);
    d->watcher->addPropertyToWatch(device, QStringLiteral("IDeviceUid"), QStringLiteral("available"), {true}, false);
    d->watcher->onSatisfiedChanged([this](bool satisfied) { onSatisfiedChanged(satisfied); });
    onSatisfiedChanged(d->watcher->isSatisfied());
}

void DeviceBattery_Brask::onSatisfiedChanged(bool satisfied)
{
    const bool was = d->satisfied;
    d->satisfied = satisfied;
    if (!satisfied)
        setAvailable(false);
    else if (!was)
        initialize();
}

void DeviceBattery_Brask::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* context = initContext();
    if (!d->identity || !context)
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), d->identity->uid(), settingsCategory());
    const BatterySettings before = stored.reload();
    const BatterySettings& now = stored.current();

    // The queue sends them in this order.
    const QFuture<bool> low = writeBatteryState(kThresholdCommand, QByteArray(1, char(LowLevel)),
                                                QByteArray(1, char(now.lowLevel & 0xFF)));
    const QFuture<bool> lowOn = writeBatteryState(kThresholdCommand, QByteArray(1, char(LowStateEnabled)),
                                                  QByteArray(1, char(now.lowStateEnabled ? 1 : 0)));
    const QFuture<bool> critical = writeBatteryState(kThresholdCommand, QByteArray(1, char(CriticalLevel)),
                                                     QByteArray(1, char(now.criticalLevel & 0xFF)));
    const QFuture<bool> criticalOn = writeBatteryState(kThresholdCommand, QByteArray(1, char(CriticalStateEnabled)),
                                                       QByteArray(1, char(now.criticalStateEnabled ? 1 : 0)));
    using All = std::tuple<std::optional<bool>, std::optional<bool>, std::optional<bool>, std::optional<bool>>;
    UtilsQt::onFinished(
        UtilsQt::mergeFuturesAll(context, low, lowOn, critical, criticalOn), context,
        [this, before](const QFuture<All>& finished) {
            const std::optional<All> results = UtilsQt::resultOf(finished);
            const BoolOperationResult outcome =
                results ? BoolOperationResult::combine("DeviceBattery_Brask::initialize", *results)
                        : BoolOperationResult::canceled("DeviceBattery_Brask::initialize");
            if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize DeviceBattery_Brask: "))
                return;
            setAvailable(true);
            const BatterySettings& current = d->settings.current();
            if (current.lowLevel != before.lowLevel)
                emit lowLevelChanged(current.lowLevel);
            if (current.lowStateEnabled != before.lowStateEnabled)
                emit lowStateEnabledChanged(current.lowStateEnabled);
            if (current.criticalLevel != before.criticalLevel)
                emit criticalLevelChanged(current.criticalLevel);
            if (current.criticalStateEnabled != before.criticalStateEnabled)
                emit criticalStateEnabledChanged(current.criticalStateEnabled);
            regularUpdate();
        });
}

int DeviceBattery_Brask::lowLevel() const
{
    return d->settings.current().lowLevel;
}

QFuture<bool> DeviceBattery_Brask::setLowLevel(int level)
{
    LOG_DEBUG << "setLowLevel";
    return change(d->settings.current().lowLevel, level, &IDeviceBattery::lowLevelChanged, LowLevel);
}

bool DeviceBattery_Brask::lowStateEnabled() const
{
    return d->settings.current().lowStateEnabled;
}

QFuture<bool> DeviceBattery_Brask::setLowStateEnabled(bool enabled)
{
    LOG_DEBUG << "setLowStateEnabled";
    return change(d->settings.current().lowStateEnabled, enabled, &IDeviceBattery::lowStateEnabledChanged,
                  LowStateEnabled);
}

int DeviceBattery_Brask::criticalLevel() const
{
    return d->settings.current().criticalLevel;
}

QFuture<bool> DeviceBattery_Brask::setCriticalLevel(int level)
{
    LOG_DEBUG << "setCriticalLevel";
    return change(d->settings.current().criticalLevel, level, &IDeviceBattery::criticalLevelChanged, CriticalLevel);
}

bool DeviceBattery_Brask::criticalStateEnabled() const
{
    return d->settings.current().criticalStateEnabled;
}

QFuture<bool> DeviceBattery_Brask::setCriticalStateEnabled(bool enabled)
{
    LOG_DEBUG << "setCriticalStateEnabled";
    return change(d->settings.current().criticalStateEnabled, enabled, &IDeviceBattery::criticalStateEnabledChanged,
                  CriticalStateEnabled);
}

template <typename T>
QFuture<bool> DeviceBattery_Brask::change(T& stored, T value, void (IDeviceBattery::*signal)(T), Threshold threshold)
{
    if (stored == value)
        return UtilsQt::createReadyFuture(true);
    stored = value;
    d->settings.save();
    emit(this->*signal)(value);
    // The program shows and keeps the new value: one the mouse did not take is written again with the rest.
    return resyncOnFailure(
        writeBatteryState(kThresholdCommand, QByteArray(1, char(threshold)), QByteArray(1, char(int(value) & 0xFF))));
}

QFuture<bool> DeviceBattery_Brask::writeBatteryState(quint8 command, const QByteArray& header, const QByteArray& payload)
{
    QObject* context = lifetimeContext();
    if (!context || !d->queue)
        return UtilsQt::createCanceledFuture<bool>();
    return ProtocolUtilities::toBoolFuture(d->queue->setData(command, header, payload), context,
                                           "DeviceBattery_Brask::writeBatteryState");
}

std::optional<DeviceBattery_Brask::BatteryStatus> DeviceBattery_Brask::implGetBatteryStatus(
    const ProtocolUtilities::ReadResult& answer)
{
    if (const auto* error = std::get_if<ProtocolUtilities::WriteError>(&answer)) {
        if (*error == ProtocolUtilities::WriteError::ConfirmationTimeout) {
            LOG_DEBUG << "Timeout while getting battery status. Maybe device is disconnected?";
        } else {
            LOG_ERROR << "Error: "
                      << WriteOperationResult::fromWriteResult("DeviceBattery_Brask::implGetBatteryStatus", answer);
        }
        return std::nullopt;
    }
    const QByteArray& record = std::get<QByteArray>(answer);
    if (record.size() <= kLevelByte) {
        LOG_ERROR << "Too small buffer";
        return std::nullopt;
    }
    return BatteryStatus{quint8(record.at(kLevelByte))};
}

void DeviceBattery_Brask::regularUpdate()
{
    LOG_DEBUG << "regularUpdate";
    QObject* lifetime = lifetimeContext();
    QObject* context = initContext();
    if (!lifetime || !context || !d->queue)
        return;
    const QFuture<BatteryStatus> status =
        UtilsQt::convert(d->queue->getData(kStatusCommand, {}, {}), lifetime,
                         [](const ProtocolUtilities::ReadResult& answer) { return implGetBatteryStatus(answer); });
    UtilsQt::onFinished(status, context, [this](const QFuture<BatteryStatus>& finished) {
        applyStatus(UtilsQt::resultOf(finished));
        // After the availability change: a failed read renews the init context, and polling goes on in the new one.
        if (QObject* next = initContext())
            QTimer::singleShot(m_pollInterval, next, [this] { regularUpdate(); });
    });
}

void DeviceBattery_Brask::applyStatus(const std::optional<BatteryStatus>& status)
{
    if (!status) {
        LOG_DEBUG << "Failed to fetch battery status";
        setAvailable(false);
        return;
    }
    setIsCharging(d->wiredConnection);
    setBatteryLevel(status->level);
    setAvailable(true);
    applyCriticalRule();
}

void DeviceBattery_Brask::releaseReferences()
{
    IDeviceBattery::releaseReferences();
    d->watcher->invalidate();
    d->identity.reset();
    d->queue.reset();
}
