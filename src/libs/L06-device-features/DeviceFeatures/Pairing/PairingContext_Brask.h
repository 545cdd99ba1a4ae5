#pragma once

// The couple of a gaming-brand mouse and its dongle. initialize() makes the
// mouse's isConnected follow the dongle's, and the dongle's isReadyToPair follow
// the mouse's (ready while the mouse is in its Wifi mode, taken from the mode the
// mouse is in when the couple is made: a couple dropped before, when the dongle
// was unplugged, cleared it). Both mirrors belong to the features and outlive the
// couple; the setters ignore repeated values.
//
// pair() sends the pairing command to the mouse and, once it was acknowledged,
// to the dongle. The future gives true when both acknowledged, false when one
// did not (the dongle is not asked after a failed mouse step), and cancelled
// when the context is destroyed first. Whether the two linked shows later in
// the dongle's events and mode. pair() while a pairing runs returns the running
// pairing's future.
//
// A couple whose devices do not give both roles binds nothing, logs a warning,
// and its pair() gives false.

#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"
#include "kits/futures/Promise.h"

#include <optional>

class Pairing_Dongle_Brask;
class Pairing_Wireless_Brask;

class PairingContext_Brask : public IPairingContext
{
    Q_OBJECT

public:
    PairingContext_Brask(DeviceControllerPtr first, DeviceControllerPtr second);
    ~PairingContext_Brask() override;

    void initialize() override;
    QFuture<bool> pair() override;

private:
    void pairWireless(const std::optional<bool>& result);
    void pairDongle(const std::optional<bool>& result);
    void finishPairing(bool paired);

    std::shared_ptr<Pairing_Dongle_Brask> m_dongle;
    std::shared_ptr<Pairing_Wireless_Brask> m_wireless;
    UtilsQt::Promise<bool> m_promise;
};
