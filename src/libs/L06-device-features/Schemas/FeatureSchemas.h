#pragma once

// The stated shape of the catalogue "config" object of ten kinds of feature.
// Each function builds a fresh schema tree; the feature classes hand them to the
// registry as their schema factories (static configSchema). Nothing applies them
// while the program runs: each feature reads its own keys with its own defaults.
// The catalogue check applies them to every entry, which keeps the built-in
// catalogue within what the features expect.
//
// Every schema requires an object and accepts keys it does not list.

#include "kits/jsonschema/Root.h"

#include <QMetaEnum>

#include <memory>

namespace FeatureSchemas {

using RootPtr = std::shared_ptr<UtilsQt::JsonValidator::Root>;

// ILightings: mode lists, brightness and delay ranges, defaults.
RootPtr lighting();
// DeviceInfo: code name, device type, layouts.
RootPtr deviceInformation();
// IDeviceBattery: critical and low level bounds, whole numbers.
RootPtr battery();
// IMousePerformance: DPI range and formula, polling rates; "dpiSlotCount" from 1
// to dpiSlotLimit, the slot count the device model supports.
RootPtr mousePerformance(int dpiSlotLimit);
// IKeyboardPerformance: polling rates per connection, lockable shortcuts.
RootPtr keyboardPerformance();
// IDeviceSleepMode: sleep and hibernate delay bounds and defaults, whole numbers.
RootPtr sleepMode();
// IHaptics: the limits of each haptic parameter and the preset count, whole numbers.
RootPtr haptics();
// KeyboardSound_Vorlan: the sounds offered.
RootPtr keySounds();
// HideDevice: when the device is left out of the list.
RootPtr hiding();
// DeviceInfoText: the texts shown beside the device and on its panel. The
// allowed text names are the key names of the two enums, read when the schema
// is built, so a new enumerator is allowed at once.
RootPtr informationTexts(const QMetaEnum& deviceTextType, const QMetaEnum& panelTextType);

} // namespace FeatureSchemas
