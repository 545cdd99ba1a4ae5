#pragma once

// The gaming-brand mouse's and its dongle's own catalogue entries, emulated
// interfaces that the detector takes for them, and the program's side: settings,
// profiles, catalogue, registry, detector and devices list.

#include "Brask/BraskDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/CatalogueFolder.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "hid/FakeHidBackend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <utility>

namespace BraskMouseCatalogue {

constexpr quint16 kMousePid = 0x4040;
constexpr quint16 kDonglePid = 0x4041;

// The first (working) entry of a model in the program's catalogue.
inline QJsonObject entryOf(const QString& model)
{
    DevicesInfoCollection::initResources();
    QFile file(DevicesInfoCollection::kCatalogueRoot + QStringLiteral("/%1/devices.json").arg(model));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array().at(0).toObject();
}

inline QByteArray catalogueOf(const QJsonObject& entry)
{
    return QJsonDocument(QJsonArray{entry}).toJson();
}

// The interface of the mouse (or dongle) as the catalogue describes it.
inline Emu::BraskDevice::Options interfaceOptions(quint16 pid, const QString& container)
{
    Emu::BraskDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = pid;
    options.usagePage = 0xFFA0;
    options.releaseNumber = 0x0103;
    options.containerId = container;
    return options;
}

// Settings, profiles, catalogue, registry, detector and devices list of the program.
struct ProgramRig
{
    explicit ProgramRig(const QList<std::pair<QString, QByteArray>>& models)
    {
        for (const auto& [model, json] : models)
            folder.addModel(model, json);
        catalogue = std::make_unique<DevicesInfoCollection>(folder.root());
        registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
        DeviceDetectorOptions options;
        options.scanPause = std::chrono::milliseconds(5);
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
        list->enablePolling(true);
    }

    ~ProgramRig()
    {
        list.reset();
        detector.reset();
    }

    template <class T>
    std::shared_ptr<T> feature(const QString& name) const
    {
        return list->devicesCount() ? std::dynamic_pointer_cast<T>(list->deviceAt(0)->getFeature(name)) : nullptr;
    }

    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
};

} // namespace BraskMouseCatalogue
