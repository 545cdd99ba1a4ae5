#pragma once

// Sleep and hibernation of the chip-vendor keyboards: two 16-bit little-endian
// fields in the mode-table block of every hardware profile, so that whichever
// profile the keyboard activates finds the same timers:
//
//   64 * p + 34: sleep delay in seconds, 0 while sleep is off
//   64 * p + 36: hibernation delay in minutes, 4320 while hibernation is off
//
// The values live in the common settings file; on a device with hardware
// profiles the store holds one record per profile, of which only the first is
// ever used. Nothing is read back from the device. A change the keyboard did
// not take (in any block) fails, and the timers are written again after
// retryDelay() while the feature is available.

#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"

#include <QList>

#include <any>
#include <memory>

class DeviceSleepMode_Evision : public IDeviceSleepMode, public ModeTableOwner
{
    Q_OBJECT

public:
    DeviceSleepMode_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                            const QList<std::any>& transports);
    ~DeviceSleepMode_Evision() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int sleepDelay() const override;
    QFuture<bool> setSleepDelay(int delay) override;
    bool sleepModeEnabled() const override;
    QFuture<bool> setSleepModeEnabled(bool enabled) override;
    int hibernateDelay() const override;
    QFuture<bool> setHibernateDelay(int delay) override;
    bool hibernateModeEnabled() const override;
    QFuture<bool> setHibernateModeEnabled(bool enabled) override;

    // One timer field (offset in block 0: 34 or 36) into every hardware-profile
    // block, the active profile's block last. True only when every write was
    // taken; cancelled when a write was, or when there is nothing to write to.
    QFuture<bool> writeDelay(quint16 value, int offset);

protected:
    void releaseReferences() override;

private:
    struct Private;

    quint16 sleepValue() const;
    quint16 hibernateValue() const;
    template <typename T>
    QFuture<bool> change(const char* setter, T StoredSettings::*field, T value, void (IDeviceSleepMode::*signal)(T),
                         const QString& logLine, int offset);

    std::unique_ptr<Private> d;
};
