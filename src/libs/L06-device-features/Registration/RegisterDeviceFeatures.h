#pragma once

// Makes every feature class of the program known: the QML types of the
// features into "CppTypes" 1.0, then each built row of the registration table,
// in table order, into the registry. The entry point calls it once, on the main
// thread, right after it has made the registry and before the devices factory
// and the QML engine exist.

class DeviceFeaturesFactory;

void registerDeviceFeatures(DeviceFeaturesFactory& registry);
