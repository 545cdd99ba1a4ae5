#pragma once

// Sets the clock of chip-vendor keyboards that keep one to the computer's local
// time, each time the device becomes reachable for configuration: once the
// controller is complete and its pairing state allows it, again whenever that
// state returns after a loss, and every retryDelay() after a failed attempt
// until one succeeds. Nothing to configure, nothing stored.
//
// The packet is 7 BCD bytes: second, minute, hour, weekday (1 = Monday),
// day, month, year modulo 100.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <any>
#include <functional>
#include <memory>

namespace Evision {
class IMemory;
}

class DeviceTime_Evision : public IDeviceFeature
{
    Q_OBJECT

public:
    static constexpr quint8 kWriteTime = 0x28;
    static constexpr int kPacketSize = 7;

    using Clock = std::function<QDateTime()>;

    DeviceTime_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                       const QList<std::any>& transports);
    ~DeviceTime_Evision() override;

    QStringList names() const override;
    void initialize() override;

    static QByteArray timePacket(const QDateTime& localTime);

    // Tests set the time the device is given; the program keeps the local clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }

protected:
    void releaseReferences() override;

private:
    void setUpDependencies();

    DependencyWatcher m_watcher;
    std::shared_ptr<Evision::IMemory> m_memory;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};
