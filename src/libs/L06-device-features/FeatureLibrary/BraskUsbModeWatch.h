#pragma once

// The gaming-brand wireless mouse takes its configuration only over its cable:
// on a device with a wireless pairing side (the mouse itself, not its dongle),
// a feature that writes the mouse's memory waits for BraskDeviceMode to be
// available and to report USB. Elsewhere nothing is watched.

#include <memory>

class DependencyWatcher;
class DeviceController;

void watchBraskUsbModeOnWireless(DependencyWatcher& watcher, const std::shared_ptr<DeviceController>& controller);
