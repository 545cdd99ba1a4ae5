#pragma once

// One K87W keyboard and its D87 dongle, paired before: one keyboard with one
// memory, reachable on its cable and, while the radio link is up, through the
// dongle at once, as a user has it who charges the keyboard while using the
// dongle. The link, the dongle and the cable come and go independently; what
// the keyboard holds stays.
//
//   FakeHid::FakeHidBackend hid;
//   Emu::EvisionWirelessPair pair(hid);              // cable in, linked
//   pair.memory().table(0x05);                       // the one memory, whichever path wrote it
//   pair.dropLink();                                 // out of range: the dongle reads 00
//   pair.unplugDongle();                             // the dongle leaves; it keeps the pairing
//
// The keyboard's interfaces are named after keyboardName, the dongle's after
// dongleName (containers and hidraw paths, as EvisionWirelessDevice names them).

#include "Evision/EvisionWirelessDevice.h"

namespace Emu {

class EvisionWirelessPair
{
public:
    struct Options
    {
        bool cablePlugged = true;
        bool linked = true;
        QString keyboardName = QStringLiteral("k87w");
        QString dongleName = QStringLiteral("d87");
    };

    EvisionWirelessPair(FakeHid::FakeHidBackend& hid, const Options& options);
    explicit EvisionWirelessPair(FakeHid::FakeHidBackend& hid);

    // The keyboard's tables: what either path wrote.
    EvisionTableDevice& memory() { return keyboard.tables(); }

    // The radio link: down (the keyboard out of range or switched to its
    // cable), up again.
    void dropLink();
    void restoreLink();
    bool linked() const;

    // The dongle out of its port and in again (under a new path); linked again
    // when it comes back, unless the link was dropped meanwhile.
    void unplugDongle();
    void plugDongle();

    EvisionWirelessDevice keyboard;
    EvisionWirelessDevice dongle; // goes first, letting the keyboard go
};

} // namespace Emu
