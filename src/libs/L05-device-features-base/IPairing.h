#pragma once

// The pairing feature of a wireless device or of its dongle. isConnected tells
// whether the radio link between the two is up; features that follow the pairing
// state watch it on "IPairing_Dongle" (must be true) and "IPairing_Wireless"
// (must be false), and "available" on "IPairing".

#include "L05-device-features-base/IDeviceFeature.h"

class IPairing : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    ~IPairing() override;

    QStringList names() const override;

    bool isConnected() const { return m_isConnected; }

public slots:
    void setIsConnected(bool value);

signals:
    void isConnectedChanged(bool isConnected);

protected:
    IPairing(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);

private:
    bool m_isConnected = false;
};
