#pragma once

// The maker's wireless dongle (D87) as hidraw lists it: one interface of five
// collections, the consumer keys, the mouse, the boot keyboard, the table
// memory (report 4, third) and the key events (report 5, fifth), in 32-byte
// reports. The table device answers on the memory's collection.
//
//   auto dongle = Emu::plugDongle(hid, "/dev/hidraw-d87", QStringLiteral("D87"));
//   dongle->setBattery(3, 0);

#include "Evision/EvisionTableDevice.h"

#include <memory>

namespace Emu {

std::shared_ptr<EvisionTableDevice> plugDongle(FakeHid::FakeHidBackend& hid, const QByteArray& path,
                                               const QString& container);

} // namespace Emu
