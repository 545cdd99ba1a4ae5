#pragma once

// The catalogued models the program's test variants can plug into a fake HID
// backend, each with its emulator set-up. A later model is one more row:
//
//   {"M5", [](FakeHid::FakeHidBackend& hid, const QString& container) { ... return emulator; }}
//
// The emulator returned stands for the device until it is dropped; drop it only
// after the program has let go of the device (unplugged, or the program ended).

#include "hid/FakeHidBackend.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace EmulatedModels {

using Emulator = std::shared_ptr<void>;

struct Model
{
    QString name; // the catalogue's code name
    std::function<Emulator(FakeHid::FakeHidBackend& hid, const QString& container)> plug;
    // Sets the battery the device reports, on the models that have one.
    std::function<void(const Emulator& device, int level, bool charging)> setBattery;
};

const std::vector<Model>& all();
// Models plugged only by name, which a walk over all() leaves out: the B7D,
// which the device list hides while its mouse is on its cable beside it, and
// "K87W+D87", one K87W on its cable and linked through its D87 at once, whose
// keyboard entry the list hides while the dongle serves it.
const std::vector<Model>& others();
// Nothing for a name neither table has.
const Model* find(const QString& name);

// One of the maker's wired keyboards on the chip vendor's tables: configuration
// (interface 2, usage page 0xFF13), consumer keys with the raw events (1), boot
// keyboard (0).
Emulator plugMakerKeyboard(FakeHid::FakeHidBackend& hid, const QString& container, quint16 productId,
                           quint16 releaseNumber);
// The gaming-brand mouse on its cable (B7); output reports of another protocol
// on its vendor interface go to otherReports.
Emulator plugBraskMouse(FakeHid::FakeHidBackend& hid, const QString& container, quint16 releaseNumber,
                        std::function<void(const QByteArray& report)> otherReports);

} // namespace EmulatedModels
