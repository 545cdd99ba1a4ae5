#pragma once

// The battery of a wireless device or of the device behind a dongle: charge in
// percent, whether it charges, whether the charge is critical, and the low and
// critical warning levels with their switches. The catalogue "config" gives the
// ranges of the two levels; equal bounds mean the device fixes the level:
//
//   {"lowLevelMin": 25, "lowLevelMax": 25, "criticalLevelMin": 5, "criticalLevelMax": 5}
//
// Each family reads the device itself (it starts at setup, waiting for no
// other feature), stores what it read with setBatteryLevel and setIsCharging,
// applies applyCriticalRule and sets availability. Entering the critical state
// raises batteryLevelIsCriticalMessageNeeded once per episode; leaving it
// (charging, or a level above the critical one) arms the message again.

#include "L05-device-features-base/IDeviceFeature.h"

#include <QFuture>

#include <memory>

class IDeviceInfo;

class IDeviceBattery : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(int lowLevelMin READ lowLevelMin CONSTANT)
    Q_PROPERTY(int lowLevelMax READ lowLevelMax CONSTANT)
    Q_PROPERTY(int criticalLevelMin READ criticalLevelMin CONSTANT)
    Q_PROPERTY(int criticalLevelMax READ criticalLevelMax CONSTANT)
    Q_PROPERTY(bool isCharging READ isCharging NOTIFY isChargingChanged)
    Q_PROPERTY(int batteryLevel READ batteryLevel NOTIFY batteryLevelChanged)
    Q_PROPERTY(bool batteryLevelIsCritical READ batteryLevelIsCritical NOTIFY batteryLevelIsCriticalChanged)
    Q_PROPERTY(int lowLevel READ lowLevel WRITE writeLowLevel NOTIFY lowLevelChanged)
    Q_PROPERTY(bool lowStateEnabled READ lowStateEnabled WRITE writeLowStateEnabled NOTIFY lowStateEnabledChanged)
    Q_PROPERTY(int criticalLevel READ criticalLevel WRITE writeCriticalLevel NOTIFY criticalLevelChanged)
    Q_PROPERTY(bool criticalStateEnabled READ criticalStateEnabled WRITE writeCriticalStateEnabled NOTIFY
                   criticalStateEnabledChanged)

public:
    // Raises "Integrity check failed!" for a missing or malformed level and
    // "Out of range" for one beyond 32 bits; the feature is then not created.
    IDeviceBattery(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceBattery() override;

    QStringList names() const override;

    virtual bool isCharging() const;
    virtual int batteryLevel() const;
    virtual bool batteryLevelIsCritical() const;
    virtual int lowLevel() const = 0;
    virtual QFuture<bool> setLowLevel(int level) = 0;
    virtual bool lowStateEnabled() const = 0;
    virtual QFuture<bool> setLowStateEnabled(bool enabled) = 0;
    virtual int criticalLevel() const = 0;
    virtual QFuture<bool> setCriticalLevel(int level) = 0;
    virtual bool criticalStateEnabled() const = 0;
    virtual QFuture<bool> setCriticalStateEnabled(bool enabled) = 0;
    // Each emits its change signal only for a value other than the stored one.
    virtual void setIsCharging(bool charging);
    virtual void setBatteryLevel(int level);
    virtual void setBatteryLevelIsCritical(bool critical);

    int lowLevelMin() const { return m_lowLevelMin; }
    int lowLevelMax() const { return m_lowLevelMax; }
    int criticalLevelMin() const { return m_criticalLevelMin; }
    int criticalLevelMax() const { return m_criticalLevelMax; }

signals:
    void isChargingChanged(bool charging);
    void batteryLevelChanged(int charge);
    void batteryLevelIsCriticalChanged(bool isCritical);
    // The device named by its model entered the critical state.
    void batteryLevelIsCriticalMessageNeeded(const QString& deviceName);
    void lowLevelChanged(int lowLevel);
    void criticalLevelChanged(int criticalLevel);
    void lowStateEnabledChanged(bool enabled);
    void criticalStateEnabledChanged(bool enabled);

protected:
    // After a good read, once level and charging are stored: critical exactly
    // when not charging and at or below the critical level.
    void applyCriticalRule();

    void releaseReferences() override;

private:
    void onCriticalChanged(bool isCritical);

    void writeLowLevel(int level) { setLowLevel(level); }
    void writeLowStateEnabled(bool enabled) { setLowStateEnabled(enabled); }
    void writeCriticalLevel(int level) { setCriticalLevel(level); }
    void writeCriticalStateEnabled(bool enabled) { setCriticalStateEnabled(enabled); }

    int m_batteryLevel = 0;
    bool m_isCharging = false;
    bool m_batteryLevelIsCritical = false;
    bool m_criticalMessageShown = false;
    int m_lowLevelMin = 0;
    int m_lowLevelMax = 0;
    int m_criticalLevelMin = 0;
    int m_criticalLevelMax = 0;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
};
