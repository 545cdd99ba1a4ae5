#pragma once

// The couple of a chip-vendor dongle and a chip-vendor wireless keyboard on its
// cable. initialize() makes the keyboard's isConnected follow the dongle's and
// marks both ready to pair; pair() runs the five steps, issued at once, each
// device's steps sent in order through its own pairing queue:
//
//   1 keyboard init (0x01)   2 dongle init (0x01)   3 keyboard prepare (0x21)
//   4 dongle prepare (0x20)  5 dongle startPairing (0x21)
//
// The result is true when all five succeeded, false when one failed (the first
// failure in step order is logged), and cancelled when a step was cancelled (a
// device left) or the context was destroyed first. A true result means both
// devices took the commands; whether they linked shows later in the dongle's
// link state.
//
// A couple whose devices do not give both roles stays uncoupled, and its pair()
// gives false.

#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"

class Pairing_Dongle_Evision;
class Pairing_Wireless_Evision;

class PairingContext_Evision : public IPairingContext
{
    Q_OBJECT

public:
    PairingContext_Evision(DeviceControllerPtr first, DeviceControllerPtr second);
    ~PairingContext_Evision() override;

    void initialize() override;
    QFuture<bool> pair() override;

private:
    std::shared_ptr<Pairing_Wireless_Evision> m_wireless;
    std::shared_ptr<Pairing_Dongle_Evision> m_dongle;
};
