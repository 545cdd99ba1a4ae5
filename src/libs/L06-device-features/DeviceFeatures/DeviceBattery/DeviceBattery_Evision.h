#pragma once

// The battery of the chip-vendor wireless keyboards, on the cable and behind
// their dongles: a three-byte status read with the command set's
// ReadBatteryState (0x1A, or 0x9A in the maker's set) every pollInterval after
// the previous answer, for as long as the feature lives:
//
//   [level in percent][charging when non-zero][spare]
//
// The device keeps its warning levels itself: the feature reports the fixed
// catalogue levels and refuses to change them.

#include "L06-device-features/DeviceFeatures/DeviceBattery/IDeviceBattery.h"

#include <QList>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

namespace Evision {
class IMemory;
}

class DeviceBattery_Evision : public IDeviceBattery
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultPollInterval{3000};

    struct BatteryStatus
    {
        static constexpr int kSize = 3;

        quint8 level = 0;
        bool charging = false;

        // Nothing for a reply shorter than kSize.
        static std::optional<BatteryStatus> parse(const QByteArray& reply);
    };

    DeviceBattery_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& transports,
                          std::chrono::milliseconds pollInterval = kDefaultPollInterval);
    ~DeviceBattery_Evision() override;

    QStringList names() const override;
    void setup(const std::shared_ptr<DeviceController>& controller) override;
    void initialize() override;

    int lowLevel() const override;
    QFuture<bool> setLowLevel(int level) override;
    bool lowStateEnabled() const override;
    QFuture<bool> setLowStateEnabled(bool enabled) override;
    int criticalLevel() const override;
    QFuture<bool> setCriticalLevel(int level) override;
    bool criticalStateEnabled() const override;
    QFuture<bool> setCriticalStateEnabled(bool enabled) override;

    // Cancelled when the read failed (logged) or the feature is gone.
    QFuture<BatteryStatus> readBatteryStatus();
    // One poll; its answer arms the next.
    void regularUpdate();
    // The step after each poll: nothing (a failed read) makes the feature
    // unavailable; a 0 % answer right after a level above 1 % is taken for a
    // bad reading and changes nothing; anything else is stored.
    void applyStatus(const std::optional<BatteryStatus>& status);

protected:
    void releaseReferences() override;

private:

    std::shared_ptr<Evision::IMemory> m_memory;
    std::chrono::milliseconds m_pollInterval;
};
