#pragma once

// Catalogued chip-vendor keyboards end to end: the real detector finds an
// emulated K75 or V65 on the fake HID backend, the real factory builds it from
// the built-in catalogue and the registered feature classes, and the devices
// list holds it. The settings and profiles live in a test folder.
//
//   CatalogueRig rig;
//   auto keyboard = rig.plug(kV65);
//   QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
//   auto lighting = rig.feature<Lightings_Evision>("Lightings_Evision");

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "hid/FakeHidBackend.h"

#include <chrono>
#include <memory>

struct Model
{
    quint16 productId;
    quint16 release;
    bool vorlan;
    int tableInterface;
    quint16 tableUsagePage;
};

const Model kK75{0x4002, 0x0105, false, 2, 0xFF13};
const Model kV65{0x4020, 0x0200, true, 3, 0xFF14};
// What the maker's keyboards report in their basic information; above every key index of their layouts.
constexpr int kVorlanKeyCount = 96;
// More hardware profiles than any catalogued keyboard has.
constexpr int kProfilesAtMost = 8;

// A catalogued keyboard on the fake backend: the table interface, the other
// interfaces of its catalogue entry and the raw key-event endpoint.
inline std::unique_ptr<Emu::EvisionTableDevice> plugCatalogueKeyboard(FakeHid::FakeHidBackend& hid, const Model& model,
                                                                  std::shared_ptr<FakeHid::Node>* rawEndpoint = nullptr)
{
    const QString container = QStringLiteral("kb");
    const QByteArray path = "/dev/hidraw-kb-";
    Emu::EvisionTableDevice::Options options;
    options.family = model.vorlan ? Emu::EvisionTableDevice::Family::Vorlan : Emu::EvisionTableDevice::Family::Evision;
    options.requireChecksum = model.vorlan; // the maker's command set comes checksummed
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(kProfilesAtMost);
    options.vendorId = VendorIds::kMaker;
    options.productId = model.productId;
    options.releaseNumber = model.release;
    options.containerId = container;
    options.interfaceNumber = model.tableInterface;
    options.usagePage = model.tableUsagePage;
    auto keyboard = std::make_unique<Emu::EvisionTableDevice>(hid, path + QByteArray::number(model.tableInterface),
                                                              options);
    keyboard->setTable(0x05, QByteArray(256, '\0'));
    if (model.vorlan)
        keyboard->setKeyCount(kVorlanKeyCount);
    if (!model.vorlan) {
        hid.addInterface(FakeHid::interfaceInfo(path + "0", VendorIds::kMaker, model.productId, 0, 0x0001, 0x0006,
                                                model.release),
                         container);
    } else {
        hid.addInterface(FakeHid::interfaceInfo(path + "2", VendorIds::kMaker, model.productId, 2, 0xFF13, 0x0001,
                                                model.release),
                         container);
    }
    const auto raw = hid.addInterface(FakeHid::interfaceInfo(path + "1", VendorIds::kMaker, model.productId, 1,
                                                             0x000C, 0x0001, model.release),
                                      container);
    hid.addCollection(
        FakeHid::interfaceInfo(path + "1", VendorIds::kMaker, model.productId, 1, 0xFF60, 0x0061, model.release));
    keyboard->attachRawEndpoint(raw);
    if (rawEndpoint)
        *rawEndpoint = raw;
    return keyboard;
}

// The devices side of the program over the catalogue: the real detector,
// factory and devices list on the fake backend. The settings are the user's
// of the struct (CatalogueRig brings a test folder of its own).
struct CatalogueDevices
{
    // root: another catalogue tree, for entries with a test configuration.
    explicit CatalogueDevices(const QString& root = DevicesInfoCollection::kCatalogueRoot) : catalogue(root)
    {
        registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(&catalogue, &registry);
        DeviceDetectorOptions options;
        options.scanPause = std::chrono::milliseconds(5);
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
    }

    ~CatalogueDevices()
    {
        list.reset();
        detector.reset();
    }

    // The table interface, the other interfaces of its catalogue entry and the raw key-event endpoint.
    std::unique_ptr<Emu::EvisionTableDevice> plug(const Model& model)
    {
        auto keyboard = plugCatalogueKeyboard(hid, model, &rawEndpoint);
        list->enablePolling(true);
        return keyboard;
    }

    // The feature of the first device; none while there is no device.
    template <class T>
    std::shared_ptr<T> feature(const QString& name) const
    {
        return list->devicesCount() > 0 ? std::dynamic_pointer_cast<T>(list->deviceAt(0)->getFeature(name)) : nullptr;
    }

    // The keyboard's own changes reach the features once the event monitor listens.
    bool listening() const
    {
        const auto monitor = feature<IDeviceFeature>(QStringLiteral("IEventsMonitor"));
        return monitor && monitor->available();
    }

    FakeHid::FakeHidBackend hid;
    DevicesInfoCollection catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
    // The key-event endpoint of the keyboard plugged last.
    std::shared_ptr<FakeHid::Node> rawEndpoint;
};

// A settings folder of the test's own, with the profiles.
struct CatalogueSettings
{
    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
};

// The settings are built first and go last.
struct CatalogueRig : CatalogueSettings, CatalogueDevices
{
    using CatalogueDevices::CatalogueDevices;

    template <class T>
    T storedRecord(Settings::Category category)
    {
        T record;
        JsonSerialization::readVersioned(profiles.loadPerDevice(feature<IDeviceUid>("IDeviceUid")->uid(), category),
                                         record, true);
        return record;
    }
};
