#pragma once

// Sleep and hibernation of the gaming-brand mouse: both timers, in minutes, in
// one set request; a switched-off timer goes as 0:
//
//   0x42 [00][00][sleep lo][sleep hi][hibernation lo][hibernation hi]
//
// The values live in the common settings file, one record per device, and are
// written at every initialisation and with every change (both timers each time).
// A change the mouse did not take is written again with the rest (resyncOnFailure):
// the program keeps showing it, so the mouse must come to hold it too.

#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>

// The record of the gaming-brand feature: the shared one, version 0.
using BraskSleepModeSettings = IDeviceSleepMode::StoredSettings;

class DeviceSleepMode_Brask : public IDeviceSleepMode
{
    Q_OBJECT

public:
    static constexpr quint8 kSleepCommand = 0x42;
    static constexpr int kPayloadSize = 6;

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    DeviceSleepMode_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& transports);
    ~DeviceSleepMode_Brask() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;
    QString sleepMeasurementUnit() const override;

    int sleepDelay() const override;
    QFuture<bool> setSleepDelay(int delay) override;
    bool sleepModeEnabled() const override;
    QFuture<bool> setSleepModeEnabled(bool enabled) override;
    int hibernateDelay() const override;
    QFuture<bool> setHibernateDelay(int delay) override;
    bool hibernateModeEnabled() const override;
    QFuture<bool> setHibernateModeEnabled(bool enabled) override;

    // The 6-byte payload of the current record, both switches applied.
    QByteArray preparePayload() const;
    // Sends both timers; true only when the mouse took them, cancelled without a lifetime.
    QFuture<bool> writeDelays();

protected:
    void releaseReferences() override;

private:
    struct Private;

    // Stores, saves and announces a new value; false (and nothing done) for the stored one.
    template <typename T>
    bool store(T BraskSleepModeSettings::*field, T value, void (IDeviceSleepMode::*signal)(T));

    std::unique_ptr<Private> d;
};
