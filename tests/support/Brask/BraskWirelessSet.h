#pragma once

// An emulated gaming-brand mouse and its dongle as the catalogue knows them
// (B7 and B7D): each its configuration interface with its firmware, linked by
// the pairing radio. The dongle starts unlinked (mode USB); the mouse starts in
// the mode given.
//
//   FakeHid::FakeHidBackend hid;
//   Emu::BraskWirelessSet set(hid, Emu::BraskMouseFirmware::kWifi);
//   set.mouse.setAcknowledgesPairing(false);   // the mouse step fails

#include "Brask/BraskPairingRadio.h"

namespace Emu {

class BraskWirelessSet
{
public:
    static constexpr quint16 kMousePid = 0x4040;
    static constexpr quint16 kDonglePid = 0x4041;
    static constexpr quint16 kRelease = 0x0103;

    BraskWirelessSet(FakeHid::FakeHidBackend& hid, quint8 mouseMode);

    static BraskDevice::Options options(quint16 productId, const QString& container);

    BraskDevice mouseDevice;
    BraskDevice dongleDevice;
    BraskMouseFirmware mouse{mouseDevice};
    BraskMouseFirmware dongle{dongleDevice};
    BraskPairingRadio radio{mouse, dongle};
};

} // namespace Emu
