#pragma once

// A custom key sound uploaded to a keyboard that plays key sounds (a further
// change, LaterChanges.h): the file decoded, written to the keyboard's audio
// table in a write session, its size committed and the slot selected. The
// end's check of the key sound (TableKeyboardFeatures.h) holds the sound the
// program shows to the keyboard's block.

#include "L05-device-features-base/DeviceController.h"
#include "simulation/SimDevice.h"

#include <optional>

namespace Sim::KeySounds {

// One of the two custom slots gets the sound of the file (a WAV file).
std::optional<Made> uploadSound(const DeviceControllerPtr& controller, int draw, const QString& file);
// Whether no sound is being decoded or uploaded.
bool settled(const DeviceControllerPtr& controller);

} // namespace Sim::KeySounds
