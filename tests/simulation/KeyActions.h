#pragma once

// The user keys the further changes make (LaterChanges.h), on every device
// with key actions: a mouse button's action (the M5's chip-vendor table, the
// B7's gaming-brand action table), a keyboard key's text action, and a macro
// recorded as the actions panel records one: the type chosen, then writing
// switched off while the events come in one by one, then on again, which is
// when the macro reaches the device. And the check of the gaming-brand mouse's
// action table and macro slots against the selected profile's record (the
// chip-vendor devices' is TableKeyboardFeatures.h's).

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "simulation/SimDevice.h"

#include <QStringList>

#include <optional>

class ProfilesController;

namespace Emu {
class BraskMouseFirmware;
}

namespace Sim::KeyActions {

// A button of the mouse's layout remapped to a key or another button, made to
// play a macro, a media key or a text, or its action removed. The setters
// report no outcome: the end's check holds the device to the record.
std::optional<Made> changeButton(const DeviceControllerPtr& controller, int draw);
// A key of a keyboard (one of the keys the other key-action changes bind, in a
// drawn layer) made to type a text.
std::optional<Made> changeText(const DeviceControllerPtr& controller, int draw);
// A macro recorded on a key (a keyboard's, in a drawn layer) or button.
std::optional<Made> recordMacro(const DeviceControllerPtr& controller, int draw);

// Whether the device's key actions are there and have nothing left to write.
bool settled(const DeviceControllerPtr& controller);

// The gaming-brand mouse's action table and macro slots of the profile it runs
// against the program's actions and the selected profile's record.
QStringList checkBrask(const QString& name, const DeviceControllerPtr& controller, const ProfilesController& profiles,
                       UniqueDeviceId uid, const Emu::BraskMouseFirmware& mouse);

} // namespace Sim::KeyActions
