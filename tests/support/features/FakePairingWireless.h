#pragma once

// The wireless side of a pairing for tests: availability and isConnected set by hand.

#include "L05-device-features-base/IPairing_Wireless.h"

class FakePairingWireless : public IPairing_Wireless
{
    Q_OBJECT

public:
    explicit FakePairingWireless(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;
};
