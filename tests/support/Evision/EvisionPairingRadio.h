#pragma once

// The radio between an emulated chip-vendor keyboard and its dongle. It listens
// to the pairing commands each side takes; once the keyboard has taken 0x01
// then 0x21, and the dongle 0x01, 0x20 then 0x21, the two are linked and the
// dongle's state byte (table 0xAA) reads 0xFF; given the keyboard's tables, the
// dongle carries the table requests to them from then on. A side that takes
// 0x01 again starts its sequence over.
//
//   Emu::EvisionPairingFirmware keyboardPairing, donglePairing;
//   keyboard.hostPairing(&keyboardPairing);
//   dongle.hostPairing(&donglePairing);
//   Emu::EvisionPairingRadio radio(keyboardPairing, donglePairing, dongle, &keyboard);
//   radio.setKeyboardInRange(false);   // the sequences complete, no link forms
//
// Other failures come from the devices' own knobs: a lost echo is a dropped
// reply, failing state reads are dropped 0xAA replies, and either side can vanish.

#include "Evision/EvisionPairingFirmware.h"

#include <QMutex>

namespace Emu {

class EvisionTableDevice;

class EvisionPairingRadio
{
public:
    EvisionPairingRadio(EvisionPairingFirmware& keyboard, EvisionPairingFirmware& dongle, EvisionTableDevice& dongleTables,
                        EvisionTableDevice* keyboardTables = nullptr);
    ~EvisionPairingRadio();
    EvisionPairingRadio(const EvisionPairingRadio&) = delete;
    EvisionPairingRadio& operator=(const EvisionPairingRadio&) = delete;

    void setKeyboardInRange(bool inRange);
    bool isLinked() const;

private:
    void onCommand(bool fromKeyboard, quint8 command);

    EvisionPairingFirmware& m_keyboard;
    EvisionPairingFirmware& m_dongle;
    EvisionTableDevice& m_dongleTables;
    EvisionTableDevice* const m_keyboardTables;
    mutable QMutex m_mutex;
    QList<quint8> m_keyboardSequence;
    QList<quint8> m_dongleSequence;
    bool m_inRange = true;
    bool m_linked = false;
};

} // namespace Emu
