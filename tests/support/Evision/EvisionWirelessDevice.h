#pragma once

// An emulated chip-vendor wireless keyboard (the catalogue's K87W) or its dongle
// (D87), with the interfaces their catalogue entries name: the configuration
// interface answers tables and takes the pairing commands, the dongle's among
// five collections of one interface as the real one enumerates.
//
//   Emu::EvisionWirelessDevice keyboard(hid, "k87w", Emu::EvisionWirelessDevice::Kind::Keyboard);
//   Emu::EvisionWirelessDevice dongle(hid, "d87", Emu::EvisionWirelessDevice::Kind::Dongle);
//   Emu::EvisionPairingRadio radio(keyboard.pairing(), dongle.pairing(), dongle.tables());

#include "Evision/EvisionPairingFirmware.h"
#include "Evision/EvisionTableDevice.h"

#include <memory>

namespace Emu {

class EvisionWirelessDevice
{
public:
    enum class Kind { Keyboard, Dongle };

    static constexpr quint16 kKeyboardPid = 0x4012;
    static constexpr quint16 kDonglePid = 0x4014;
    static constexpr quint16 kRelease = 0x0110;

    // The dongle starts without a linked keyboard (state byte 00).
    EvisionWirelessDevice(FakeHid::FakeHidBackend& hid, const QString& name, Kind kind);
    ~EvisionWirelessDevice();
    EvisionWirelessDevice(const EvisionWirelessDevice&) = delete;
    EvisionWirelessDevice& operator=(const EvisionWirelessDevice&) = delete;

    EvisionTableDevice& tables() { return *m_tables; }
    EvisionPairingFirmware& pairing() { return m_pairing; }
    // Every interface of the device leaves at once.
    void unplug();

private:
    FakeHid::FakeHidBackend& m_hid;
    const QString m_name;
    EvisionPairingFirmware m_pairing;
    std::unique_ptr<EvisionTableDevice> m_tables;
};

} // namespace Emu
