#include "Evision/EvisionWirelessPair.h"

namespace Emu {

EvisionWirelessPair::EvisionWirelessPair(FakeHid::FakeHidBackend& hid, const Options& options)
    : keyboard(hid, options.keyboardName, EvisionWirelessDevice::Kind::Keyboard),
      dongle(hid, options.dongleName, EvisionWirelessDevice::Kind::Dongle)
{
    if (!options.cablePlugged)
        keyboard.unplugCable();
    if (options.linked)
        restoreLink();
}

EvisionWirelessPair::EvisionWirelessPair(FakeHid::FakeHidBackend& hid) : EvisionWirelessPair(hid, Options()) {}

void EvisionWirelessPair::dropLink() { dongle.link(nullptr); }

void EvisionWirelessPair::restoreLink() { dongle.link(&keyboard); }

bool EvisionWirelessPair::linked() const
{
    return dongle.tables().linkedKeyboard() != nullptr;
}

void EvisionWirelessPair::unplugDongle() { dongle.tables().vanish(); }

void EvisionWirelessPair::plugDongle() { dongle.tables().replug(); }

} // namespace Emu
