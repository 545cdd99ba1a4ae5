#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Pairing/BraskPairingCommand.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kPairing_Wireless_Brask);

Pairing_Wireless_Brask::Pairing_Wireless_Brask(const std::weak_ptr<DeviceController>& controller,
                                               const QJsonValue& config, const QList<std::any>& transports)
    : IPairing_Wireless(controller, config)
{
    LOG_DEBUG;
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr& device) { onDeviceBuilt(device); });
}

Pairing_Wireless_Brask::~Pairing_Wireless_Brask()
{
    LOG_DEBUG;
}

QStringList Pairing_Wireless_Brask::names() const
{
    return IPairing_Wireless::names() << QStringLiteral("Pairing_Wireless_Brask");
}

void Pairing_Wireless_Brask::onDeviceBuilt(const std::shared_ptr<DeviceController>& device)
{
    m_deviceMode = device->getFeature<BraskDeviceMode>();
    if (m_deviceMode)
        m_deviceMode->propagateInvalidationTo(this);
    setAvailable(true);

    if (m_deviceMode)
        connect(m_deviceMode.get(), &BraskDeviceMode::currentModeChanged, lifetimeContext(),
                [this](BraskDeviceMode::DeviceMode mode) { setIsReadyToPair(mode == BraskDeviceMode::DeviceMode::Wifi); });
}

void Pairing_Wireless_Brask::takeCurrentMode()
{
    if (m_deviceMode)
        setIsReadyToPair(m_deviceMode->currentMode() == BraskDeviceMode::DeviceMode::Wifi);
}

QFuture<bool> Pairing_Wireless_Brask::startPairing()
{
    LOG_DEBUG;
    if (!m_queue)
        return UtilsQt::createCanceledFuture<bool>();
    return BraskPairingCommand::send(*m_queue, lifetimeContext(), "Pairing_Wireless_Brask::startPairing");
}
