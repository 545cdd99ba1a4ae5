#pragma once

// An emulated chip-vendor wireless keyboard (the catalogue's K87W) or its dongle
// (D87), with the interfaces their catalogue entries name: the configuration
// interface answers tables and takes the pairing commands, the dongle's among
// five collections of one interface as the real one enumerates.
//
// The keyboard keeps its memory whether or not its cable is plugged in; over
// the air, a linked dongle reaches that same memory, also while the cable is in
// (EvisionTableDevice::linkKeyboard). The dongle answers only its link state,
// its bootloader entry and the pairing commands itself.
//
//   Emu::EvisionWirelessDevice keyboard(hid, "k87w", Emu::EvisionWirelessDevice::Kind::Keyboard);
//   Emu::EvisionWirelessDevice dongle(hid, "d87", Emu::EvisionWirelessDevice::Kind::Dongle);
//   Emu::EvisionPairingRadio radio(keyboard.pairing(), dongle.pairing(), dongle.tables(), &keyboard.tables());
//   ... or, already paired: EvisionWirelessPair (the keyboard's cable in or out).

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
    // The keyboard's hardware profiles: blocks of 64 bytes in its mode table.
    static constexpr int kProfiles = 3;
    static constexpr int kDongleReportSize = 32; // the catalogue's "maxBufferSize" of the dongle's endpoints

    // The dongle starts without a linked keyboard (state byte 00). name is the
    // container; the hidraw paths begin with path ("/dev/hidraw-<name>" when empty).
    EvisionWirelessDevice(FakeHid::FakeHidBackend& hid, const QString& name, Kind kind, quint16 release = kRelease,
                          const QByteArray& path = {});
    ~EvisionWirelessDevice();
    EvisionWirelessDevice(const EvisionWirelessDevice&) = delete;
    EvisionWirelessDevice& operator=(const EvisionWirelessDevice&) = delete;

    EvisionTableDevice& tables() { return *m_tables; }
    const EvisionTableDevice& tables() const { return *m_tables; }
    EvisionPairingFirmware& pairing() { return m_pairing; }
    // Every interface of the device leaves at once.
    void unplug();

    // The keyboard's cable: out, every interface leaves and the memory stays;
    // in again, the interfaces come back under new paths.
    void unplugCable();
    void plugCable();
    bool cablePlugged() const { return m_cablePlugged; }

    // A dongle's link to a keyboard that was paired with it before (null: none):
    // the dongle carries the requests for the keyboard's memory, and the
    // keyboard, in its wireless mode, reports its own changes through the dongle.
    void link(EvisionWirelessDevice* keyboard);

private:
    FakeHid::FakeHidBackend& m_hid;
    const QString m_name;
    EvisionPairingFirmware m_pairing;
    std::unique_ptr<EvisionTableDevice> m_tables;
    // The keyboard's other interfaces, to plug in again.
    QList<std::shared_ptr<FakeHid::Node>> m_otherInterfaces;
    bool m_cablePlugged = true;
};

} // namespace Emu
