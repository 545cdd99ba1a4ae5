#pragma once

// The pairing feature of a chip-vendor dongle. It keeps the dongle's link state:
// about once a second it reads the dongle-state byte (table 0xAA) and sets
// isConnected while a wireless device is linked (0xFF). A poll cycle tries the
// read up to three times, a second apart; "available" follows whether the cycle
// succeeded, so the dongle's other features open only while the state is read.
// It also offers the three pairing commands the pairing context sends.
//
// The state read goes through the same queue as the features' writes, so a
// link that drops while a write is tried and is back before the queue gets to
// the read is never seen. A write that the keyboard never answered stands for
// such a drop: the feature turns unavailable and reads the state at once, and
// the dongle's features write their settings again once the read finds the
// link. After that only a write the keyboard answers makes the next one count,
// so a keyboard that answers nothing (asleep) is not written to over and over.
//
// The dongle's entry lists its vendor endpoint as both "usb-endpoint-vorlan" and
// "usb-endpoint-pair"; an entry without either controller is refused.

#include "L05-device-features-base/IPairing_Dongle.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

namespace Evision {
class IMemory;
class PairingCtrl;
} // namespace Evision

class Pairing_Dongle_Evision : public IPairing_Dongle
{
    Q_OBJECT

public:
    enum DongleStatus : quint8 { Linked = 0xFF };

    static constexpr quint8 kReadDongleState = 0xAA;
    static constexpr int kPollAttempts = 3;
    // Between two cycles, and between two failed attempts of one cycle.
    static constexpr std::chrono::milliseconds kDefaultPollInterval{1000};

    Pairing_Dongle_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports,
                           std::chrono::milliseconds pollInterval = kDefaultPollInterval);
    ~Pairing_Dongle_Evision() override;

    QStringList names() const override;
    void initialize() override;

    // One poll cycle; schedules the next one when it ends.
    void regularUpdate();
    // One read of the state byte; empty when the read failed.
    QFuture<std::optional<quint8>> readDongleState();

    QFuture<bool> init();
    QFuture<bool> prepare();
    QFuture<bool> startPairing();

private:
    QFuture<bool> pollAttempt();
    void onWriteEnded(bool answered);
    // The next cycle now, unless one runs: it ends by setting availability.
    void pollNow();
    QFuture<bool> command(quint8 command, const char* tag);

    std::shared_ptr<Evision::PairingCtrl> m_pairingCtrl;
    std::shared_ptr<Evision::IMemory> m_memory;
    const std::chrono::milliseconds m_pollInterval;
    // The wait before the next cycle; none while a cycle runs.
    QPointer<QTimer> m_nextCycle;
    bool m_lostWriteCounts = true;
};
