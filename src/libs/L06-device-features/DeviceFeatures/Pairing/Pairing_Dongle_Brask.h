#pragma once

// The pairing feature of the gaming-brand dongle. The dongle's link to its mouse
// shows two ways, and isConnected follows whichever spoke last: a 'P' event of
// the dongle (through its events monitor), and the connection mode it reports
// (Wifi while the mouse is linked). Nothing is read at start: isConnected stays
// false until the dongle tells.
//
// The entry lists its Brask::Queue first, and carries "BraskDeviceMode" and an
// events monitor; the feature is available once the device has been built.

#include "L05-device-features-base/IPairing_Dongle.h"

#include <QFuture>
#include <QList>

#include <any>
#include <memory>

class BraskDeviceMode;
class IEventsMonitor;

namespace Brask {
class Queue;
}

class Pairing_Dongle_Brask : public IPairing_Dongle
{
    Q_OBJECT

public:
    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    Pairing_Dongle_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& transports);
    ~Pairing_Dongle_Brask() override;

    QStringList names() const override;

    // Sends the pairing command; true once the dongle acknowledged it.
    QFuture<bool> startPairing();

private:
    void onDeviceBuilt(const std::shared_ptr<DeviceController>& device);

    std::shared_ptr<Brask::Queue> m_queue;
    std::shared_ptr<BraskDeviceMode> m_deviceMode;
    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
};
