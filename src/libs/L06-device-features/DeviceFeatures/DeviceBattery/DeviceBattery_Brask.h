#pragma once

// The battery of the gaming-brand mouse, on its cable and behind its dongle.
// The charge is byte 22 of the status record (getData 2), read pollInterval()
// after the previous answer while the pairing state lets the device answer: on
// the dongle while its mouse is connected, on the mouse while its wireless side
// is not. The four warning thresholds live in the common settings file under the
// device's identity and go to the mouse at each initialisation, each alone on
// change; a change the mouse did not take is written again with the rest
// (resyncOnFailure):
//
//   0xF8 [threshold][value]   0x01 low on/off, 0x02 critical on/off,
//                             0x03 low level %, 0x04 critical level %
//
// A poll and a retry are bound to the init context: when the pairing state
// stops holding, both stop, and the next initialisation writes the thresholds
// again before it reads.

#include "L04-protocol/Common/WriteError.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/IDeviceBattery.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

class DeviceController;

class DeviceBattery_Brask : public IDeviceBattery
{
    Q_OBJECT

public:
    static constexpr quint8 kStatusCommand = 2;
    static constexpr quint8 kThresholdCommand = 0xF8;
    static constexpr int kLevelByte = 22;
    static constexpr std::chrono::milliseconds kDefaultPollInterval{3000};

    enum Threshold : quint8 {
        LowStateEnabled = 0x01,
        CriticalStateEnabled = 0x02,
        LowLevel = 0x03,
        CriticalLevel = 0x04,
    };

    struct BatteryStatus
    {
        quint8 level = 0;
    };

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    DeviceBattery_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                        const QList<std::any>& transports,
                        std::chrono::milliseconds pollInterval = kDefaultPollInterval);
    ~DeviceBattery_Brask() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;
    void initialize() override;

    int lowLevel() const override;
    QFuture<bool> setLowLevel(int level) override;
    bool lowStateEnabled() const override;
    QFuture<bool> setLowStateEnabled(bool enabled) override;
    int criticalLevel() const override;
    QFuture<bool> setCriticalLevel(int level) override;
    bool criticalStateEnabled() const override;
    QFuture<bool> setCriticalStateEnabled(bool enabled) override;

    QFuture<bool> writeBatteryState(quint8 command, const QByteArray& header, const QByteArray& payload);
    // One answer of the status request; nothing for a failure or a record shorter than 23 bytes.
    static std::optional<BatteryStatus> implGetBatteryStatus(const ProtocolUtilities::ReadResult& answer);
    // One poll; its answer arms the next.
    void regularUpdate();

    std::chrono::milliseconds pollInterval() const { return m_pollInterval; }
    // Tests shorten the pause between reads; the program keeps the default.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

protected:
    void releaseReferences() override;

private:
    struct Private;

    void onDeviceComplete(const std::shared_ptr<DeviceController>& device);
    void onSatisfiedChanged(bool satisfied);
    void applyStatus(const std::optional<BatteryStatus>& status);
    template <typename T>
    QFuture<bool> change(T& stored, T value, void (IDeviceBattery::*signal)(T), Threshold threshold);

    std::unique_ptr<Private> d;
    std::chrono::milliseconds m_pollInterval;
};
