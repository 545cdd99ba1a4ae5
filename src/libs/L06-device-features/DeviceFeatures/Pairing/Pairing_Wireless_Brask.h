#pragma once

// The pairing feature of the gaming-brand mouse on its cable. The mouse is ready
// to pair while its connection mode reads Wifi; its isConnected is what the
// pairing context mirrors from the dongle.
//
// The entry lists its Brask::Queue first and carries "BraskDeviceMode"; the
// feature is available once the device has been built.

#include "L05-device-features-base/IPairing_Wireless.h"

#include <QFuture>
#include <QList>

#include <any>
#include <memory>

class BraskDeviceMode;

namespace Brask {
class Queue;
}

class Pairing_Wireless_Brask : public IPairing_Wireless
{
    Q_OBJECT

public:
    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    Pairing_Wireless_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports);
    ~Pairing_Wireless_Brask() override;

    QStringList names() const override;

    // Sends the pairing command; true once the mouse acknowledged it.
    QFuture<bool> startPairing();

    // Ready to pair again from the mode the mouse is in now: a new couple calls
    // it, since the couple dropped before cleared the readiness, and the mode
    // itself may not change again (the mouse stays on its cable when its dongle
    // is replugged).
    void takeCurrentMode();

private:
    void onDeviceBuilt(const std::shared_ptr<DeviceController>& device);

    std::shared_ptr<Brask::Queue> m_queue;
    std::shared_ptr<BraskDeviceMode> m_deviceMode;
};
