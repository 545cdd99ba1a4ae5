#include "L05-device-features-base/IPairing_Wireless.h"

IPairing_Wireless::IPairing_Wireless(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IPairing(controller, config)
{
}

QStringList IPairing_Wireless::names() const
{
    return {QStringLiteral("IPairing"), QStringLiteral("IPairing_Wireless")};
}
