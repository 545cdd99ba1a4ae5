#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

LOG_MODULE(FeatureModuleNames::kPairing_Wireless_Evision);

Pairing_Wireless_Evision::Pairing_Wireless_Evision(const std::weak_ptr<DeviceController>& controller,
                                                   const QJsonValue& config, const QList<std::any>& transports)
    : IPairing_Wireless(controller, config)
{
    LOG_DEBUG;
    m_pairingCtrl = TransportRules::required<Evision::PairingCtrl>(transports);
    m_pairingCtrl->propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr&) { setAvailable(true); });
}

Pairing_Wireless_Evision::~Pairing_Wireless_Evision()
{
    LOG_DEBUG;
}

QStringList Pairing_Wireless_Evision::names() const
{
    return IPairing_Wireless::names() << QStringLiteral("Pairing_Wireless_Evision");
}

QFuture<bool> Pairing_Wireless_Evision::init()
{
    LOG_DEBUG;
    return ProtocolUtilities::toBoolFuture(m_pairingCtrl->writeCmd(Evision::PairingCtrl::kEnterPairingCommand),
                                           lifetimeContext(), "Pairing_Wireless_Evision::init");
}

QFuture<bool> Pairing_Wireless_Evision::prepare()
{
    LOG_DEBUG;
    return ProtocolUtilities::toBoolFuture(m_pairingCtrl->writeCmd(Evision::PairingCtrl::kStartPairingCommand),
                                           lifetimeContext(), "Pairing_Wireless_Evision::prepare");
}
