#pragma once

// The radio between an emulated gaming-brand mouse and its dongle. A mouse that
// acknowledges the pairing command in its Wifi mode starts listening; a dongle
// that then acknowledges it links: its status record's mode reads Wifi and it
// reports the link with a 'P' notification [A1][50][01][00] (the event goes out
// ahead of the acknowledgement, as the dongle sends it while it answers).
//
//   Emu::BraskMouseFirmware mouse(mouseDevice), dongle(dongleDevice);
//   dongle.setMode(Emu::BraskMouseFirmware::kUsb);    // not linked yet
//   Emu::BraskPairingRadio radio(mouse, dongle);
//   mouse.setMode(Emu::BraskMouseFirmware::kWifi);    // else no link forms
//
// Failures come from the firmwares' and devices' own knobs: a side that does not
// acknowledge (setAcknowledgesPairing), a mouse in its USB or Bluetooth mode, and
// a device that vanishes.

#include "Brask/BraskMouseFirmware.h"

#include <QStringList>

#include <mutex>

namespace Emu {

class BraskPairingRadio
{
public:
    BraskPairingRadio(BraskMouseFirmware& mouse, BraskMouseFirmware& dongle);
    ~BraskPairingRadio();
    BraskPairingRadio(const BraskPairingRadio&) = delete;
    BraskPairingRadio& operator=(const BraskPairingRadio&) = delete;

    bool isLinked() const;
    // Who acknowledged the pairing command, in order: "mouse" or "dongle".
    QStringList acknowledgements() const;
    // The link drops: the dongle's mode leaves Wifi and it reports the loss.
    void unlink();

private:
    void onMouseAcknowledged(quint8 mode);
    void onDongleAcknowledged();

    BraskMouseFirmware& m_mouse;
    BraskMouseFirmware& m_dongle;
    mutable std::mutex m_mutex;
    QStringList m_acknowledgements;
    bool m_mouseListening = false;
    bool m_linked = false;
};

} // namespace Emu
