#pragma once

// The program's chain from the HID backend to the devices list, for end-to-end
// tests: the catalogue read from a folder, the devices factory over a feature
// registry the test has filled, and the real detector, scanning every 5 ms
// without a power watch, polled by the devices list from the start.
//
//   registerDeviceFeatures(registry);                     // before: devices may come at once
//   auto chain = std::make_unique<TestSupport::DetectionChain>(folder.root(), registry);
//   QVERIFY(QTest::qWaitFor([&] { return chain->list->devicesCount() == 1; }, 5000));

#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"

#include <chrono>
#include <memory>

namespace TestSupport {

struct DetectionChain
{
    DetectionChain(const QString& catalogueRoot, DeviceFeaturesFactory& registry)
        : catalogue(std::make_unique<DevicesInfoCollection>(catalogueRoot)),
          factory(std::make_unique<DevicesFactory>(catalogue.get(), &registry)),
          detector(std::make_unique<DeviceDetector>(options())),
          list(std::make_unique<DevicesList>(detector.get(), factory.get()))
    {
        list->enablePolling(true);
    }

    ~DetectionChain()
    {
        list.reset();
        detector.reset();
    }

    static DeviceDetectorOptions options()
    {
        DeviceDetectorOptions options;
        options.scanPause = std::chrono::milliseconds(5);
        options.watchPower = false;
        options.startPolling = false;
        return options;
    }

    std::unique_ptr<DevicesInfoCollection> catalogue;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
};

} // namespace TestSupport
