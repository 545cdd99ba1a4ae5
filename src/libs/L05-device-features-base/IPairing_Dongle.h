#pragma once

// The dongle side of a pairing: isConnected is true while its wireless partner is linked.

#include "L05-device-features-base/IPairing.h"

class IPairing_Dongle : public IPairing
{
    Q_OBJECT

public:
    IPairing_Dongle(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);

    QStringList names() const override;
};
