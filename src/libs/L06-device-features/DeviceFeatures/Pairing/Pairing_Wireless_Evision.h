#pragma once

// The pairing feature of a chip-vendor wireless keyboard on its USB cable. It
// reads nothing from the keyboard: while the keyboard and its dongle form a
// couple, the pairing context makes isConnected mirror the dongle's, so that
// the keyboard is served through its dongle then. It offers the two pairing
// commands the context sends to the keyboard.
//
// The keyboard's entry lists its vendor endpoint as "usb-endpoint-pair"; an
// entry without the pairing controller is refused.

#include "L05-device-features-base/IPairing_Wireless.h"

#include <QFuture>
#include <QList>

#include <any>
#include <memory>

namespace Evision {
class PairingCtrl;
}

class Pairing_Wireless_Evision : public IPairing_Wireless
{
    Q_OBJECT

public:
    Pairing_Wireless_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                             const QList<std::any>& transports);
    ~Pairing_Wireless_Evision() override;

    QStringList names() const override;

    QFuture<bool> init();
    // The keyboard's preparation is the byte the dongle takes as its start command.
    QFuture<bool> prepare();

private:
    std::shared_ptr<Evision::PairingCtrl> m_pairingCtrl;
};
