#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Pairing/BraskPairingCommand.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kPairing_Dongle_Brask);

Pairing_Dongle_Brask::Pairing_Dongle_Brask(const std::weak_ptr<DeviceController>& controller,
                                           const QJsonValue& config, const QList<std::any>& transports)
    : IPairing_Dongle(controller, config)
{
    LOG_DEBUG;
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr& device) { onDeviceBuilt(device); });
}

Pairing_Dongle_Brask::~Pairing_Dongle_Brask()
{
    LOG_DEBUG;
}

QStringList Pairing_Dongle_Brask::names() const
{
    return IPairing_Dongle::names() << QStringLiteral("Pairing_Dongle_Brask");
}

void Pairing_Dongle_Brask::onDeviceBuilt(const std::shared_ptr<DeviceController>& device)
{
    m_deviceMode = device->getFeature<BraskDeviceMode>();
    if (m_deviceMode)
        m_deviceMode->propagateInvalidationTo(this);
    m_eventsMonitor = device->getFeature<IEventsMonitor>();
    if (m_eventsMonitor)
        m_eventsMonitor->propagateInvalidationTo(this);
    setAvailable(true);

    QObject* context = lifetimeContext();
    if (m_eventsMonitor)
        connect(m_eventsMonitor.get(), &IEventsMonitor::isConnectedChanged, context,
                [this](bool connected) { setIsConnected(connected); });
    if (m_deviceMode)
        connect(m_deviceMode.get(), &BraskDeviceMode::currentModeChanged, context,
                [this](BraskDeviceMode::DeviceMode mode) { setIsConnected(mode == BraskDeviceMode::DeviceMode::Wifi); });
}

QFuture<bool> Pairing_Dongle_Brask::startPairing()
{
    LOG_DEBUG;
    if (!m_queue)
        return UtilsQt::createCanceledFuture<bool>();
    return BraskPairingCommand::send(*m_queue, lifetimeContext(), "Pairing_Dongle_Brask::startPairing");
}
