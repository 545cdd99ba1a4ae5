#include "features/FakePairingWireless.h"

FakePairingWireless::FakePairingWireless(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IPairing_Wireless(controller, config) {}

QStringList FakePairingWireless::names() const
{
    return IPairing_Wireless::names() << QStringLiteral("FakePairingWireless");
}
