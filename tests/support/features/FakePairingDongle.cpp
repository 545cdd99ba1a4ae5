#include "features/FakePairingDongle.h"

FakePairingDongle::FakePairingDongle(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IPairing_Dongle(controller, config) {}

QStringList FakePairingDongle::names() const
{
    return IPairing_Dongle::names() << QStringLiteral("FakePairingDongle");
}
