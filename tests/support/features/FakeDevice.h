#pragma once

// A device controller filled by hand, the way the devices factory fills one:
//
//   FakeDevice device;
//   auto uid = device.addIdentity();                   // FakeDeviceInfo + FakeDeviceUid
//   auto profiles = device.add<FakeHwProfiles>(QJsonValue(), 3);
//   auto feature = device.add<MyFeature>();
//   device.complete();                                 // markComplete, then every setup
//   uid->setAvailable(true);

#include "L01-base-types/Version.h"
#include "L05-device-features-base/DeviceController.h"
#include "features/FakeDeviceUid.h"

#include <QJsonValue>

#include <memory>
#include <utility>

class FakeDevice
{
public:
    explicit FakeDevice(Version fwVersion = 0x0100, bool isInoperable = false)
        : m_controller(std::make_shared<DeviceController>(fwVersion, isInoperable))
    {
    }

    const DeviceControllerPtr& controller() const { return m_controller; }

    // A new T(controller, config, extra...), added to the controller.
    template <class T, class... Extra>
    std::shared_ptr<T> add(const QJsonValue& config = QJsonValue(), Extra&&... extra)
    {
        auto feature = std::make_shared<T>(std::weak_ptr<DeviceController>(m_controller), config,
                                           std::forward<Extra>(extra)...);
        m_controller->addFeature(feature);
        return feature;
    }

    // The device information and the identity that every FeatureBase feature needs.
    std::shared_ptr<FakeDeviceUid> addIdentity();

    void complete();

    // Lets the controller go, as the devices list does when the device leaves.
    void release() { m_controller.reset(); }

private:
    DeviceControllerPtr m_controller;
};
