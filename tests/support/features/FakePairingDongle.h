#pragma once

// The dongle side of a pairing for tests: availability and isConnected set by hand.

#include "L05-device-features-base/IPairing_Dongle.h"

class FakePairingDongle : public IPairing_Dongle
{
    Q_OBJECT

public:
    explicit FakePairingDongle(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;
};
