#include "L05-device-features-base/IPairing_Dongle.h"

IPairing_Dongle::IPairing_Dongle(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IPairing(controller, config)
{
}

QStringList IPairing_Dongle::names() const
{
    return {QStringLiteral("IPairing"), QStringLiteral("IPairing_Dongle")};
}
