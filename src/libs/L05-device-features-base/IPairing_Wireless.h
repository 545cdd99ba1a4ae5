#pragma once

// The wireless side of a pairing: isConnected is true while the device is linked
// through its dongle (its features are then served by the dongle's entry).

#include "L05-device-features-base/IPairing.h"

class IPairing_Wireless : public IPairing
{
    Q_OBJECT

public:
    IPairing_Wireless(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);

    QStringList names() const override;
};
