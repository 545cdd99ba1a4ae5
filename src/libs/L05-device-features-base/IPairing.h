#pragma once

// The pairing feature of a wireless device or of its dongle. isConnected tells
// whether the radio link between the two is up; features that follow the pairing
// state watch it on "IPairing_Dongle" (must be true) and "IPairing_Wireless"
// (must be false), and "available" on "IPairing".
//
// Catalogue configuration:
//   "pairingDevicePid"  the partner's USB product id, "0x" and hexadecimal digits.
//                       The first two characters are skipped whatever they are;
//                       anything that does not parse gives 0, which matches no device.
//   "isPairingVisible"  whether the interface offers pairing (default true; a
//                       value that is not a boolean reads as false).
//
// The interfaces never talk to a device: the variants drive the state from it,
// and the pairing contexts mirror it between the two devices of a couple.

#include "L05-device-features-base/IDeviceFeature.h"

class IPairing : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool isPairingVisible READ isPairingVisible CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool isReadyToPair READ isReadyToPair NOTIFY isReadyToPairChanged)

public:
    ~IPairing() override;

    QStringList names() const override;

    quint16 pairingDevicePid() const { return m_pairingDevicePid; }
    bool isPairingVisible() const { return m_isPairingVisible; }
    bool isConnected() const { return m_isConnected; }
    bool isReadyToPair() const { return m_isReadyToPair; }

    // The partner id as the catalogue writes it ("0x4014").
    static quint16 parsePairingDevicePid(const QJsonValue& value);

public slots:
    void setIsConnected(bool value);
    void setIsReadyToPair(bool value);

signals:
    void isConnectedChanged(bool isConnected);
    void isReadyToPairChanged(bool ready);

protected:
    IPairing(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);

    // A device that has gone has no link, however long its features are still
    // held: whatever mirrors the link sees it drop now, not at destruction.
    void onInvalidation() override;

private:
    quint16 m_pairingDevicePid = 0;
    bool m_isPairingVisible = true;
    bool m_isConnected = false;
    bool m_isReadyToPair = false;
};
