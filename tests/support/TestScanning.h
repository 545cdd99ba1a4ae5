#pragma once

// Detector options for tests that run the real detector over the fake HID
// backend: a short pause between scans, no power watch, and polling left to the
// devices list the test starts.

#include "L02-device-detector/DeviceDetector.h"

#include <chrono>

namespace TestSupport {

inline DeviceDetectorOptions fastScanning()
{
    DeviceDetectorOptions options;
    options.scanPause = std::chrono::milliseconds(5);
    options.watchPower = false;
    options.startPolling = false;
    return options;
}

} // namespace TestSupport
