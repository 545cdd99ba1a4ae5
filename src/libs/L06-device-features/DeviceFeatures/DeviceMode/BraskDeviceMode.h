#pragma once

// How the gaming-brand mouse is connected right now: by its cable, through its
// dongle, or over Bluetooth. The feature polls the device's status record (getData
// command 2) and publishes byte 25 as currentMode, each poll a fixed pause after
// the previous answer. Features that work only over the cable watch currentMode;
// the dongle's pairing takes Wifi as "the mouse is there".
//
// Any answer makes the feature available; a time-out, an error or a short record
// reads as Unknown. Only a cancelled request makes it unavailable, and polling goes
// on even then, until the queue (and with it the feature) is invalidated.
//
// Status record, the whole input report:
//   [0] 0xA1  [1] 0x02  ...  [22] battery percent  ...  [25] connection mode

#include "L04-protocol/Common/WriteError.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <QFuture>
#include <QList>

#include <any>
#include <chrono>
#include <memory>

namespace Brask {
class Queue;
}

class BraskDeviceMode : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(DeviceMode currentMode READ currentMode NOTIFY currentModeChanged)

public:
    // The byte the device sends; values outside the list are kept as they came.
    enum class DeviceMode : quint8 {
        USB = 0,
        Wifi = 1,
        Bluetooth = 2,
        Unknown = 255,
    };
    Q_ENUM(DeviceMode)

    static constexpr quint8 kStatusCommand = 2;
    static constexpr int kModeByte = 25;
    static constexpr std::chrono::milliseconds kDefaultPollInterval{1500};

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    BraskDeviceMode(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>& transports);
    ~BraskDeviceMode() override;

    QStringList names() const override;
    void initialize() override;

    DeviceMode currentMode() const { return m_currentMode; }

    // One poll; the next one follows pollInterval() after its answer.
    void regularUpdate();

    // One answer of the status request as a mode; every failure reads as Unknown.
    static DeviceMode implGetDeviceMode(const ProtocolUtilities::ReadResult& answer);

    std::chrono::milliseconds pollInterval() const { return m_pollInterval; }
    // Tests shorten the pause between polls; the program keeps the default.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

    // "BraskDeviceMode::DeviceMode", for queued signals and QVariants. Safe to call more than once.
    static void registerMetaTypes();

signals:
    void currentModeChanged(BraskDeviceMode::DeviceMode mode);

private:
    void onModeAnswer(const QFuture<DeviceMode>& mode);

    std::shared_ptr<Brask::Queue> m_queue;
    DeviceMode m_currentMode = DeviceMode::Unknown;
    std::chrono::milliseconds m_pollInterval = kDefaultPollInterval;
};

Q_DECLARE_METATYPE(BraskDeviceMode::DeviceMode)
