#pragma once

// The event monitor of the gaming-brand mouse. The mouse sends no key reports,
// only notifications, which its queue hands on:
//
//   'P' [A1][50][connected][profile switched]: a non-zero byte 3 means the onboard
//       profile changed (profileSwitched); otherwise byte 2 is the wireless
//       connection state (isConnectedChanged).
//   'Q' [A1][51][-][key index]: the button at that index fires its text action;
//       the mouse gets the confirmation [A0][48][01][FB] before keyStringAssigned.
//
// Every 'P' emits, repeated values included; listeners judge what a repeat means.
// A notification shorter than 4 bytes carries neither byte and is dropped with a
// warning.

#include "L05-device-features-base/IEventsMonitor.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>

class IDeviceInfo;

namespace Brask {
class Queue;
}

class EventsMonitor_Brask : public IEventsMonitor
{
    Q_OBJECT

public:
    static constexpr int kNotificationSize = 4;
    static constexpr quint8 kTextConfirmationCommand = 0x48;

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    EventsMonitor_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                        const QList<std::any>& transports);
    ~EventsMonitor_Brask() override;

    QStringList names() const override;
    void initialize() override;

public slots:
    void onNewData(const QByteArray& notification);

protected:
    void releaseReferences() override;

private:
    void onDependencies(const std::shared_ptr<DeviceController>& device);
    void onTextTrigger(quint8 keyIndex);
    void sendTextConfirmation();

    std::shared_ptr<Brask::Queue> m_queue;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
};
