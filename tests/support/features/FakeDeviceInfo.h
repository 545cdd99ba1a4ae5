#pragma once

// Device information for tests; nothing but its name path.

#include "L05-device-features-base/IDeviceInfo.h"

class FakeDeviceInfo : public IDeviceInfo
{
    Q_OBJECT

public:
    explicit FakeDeviceInfo(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;
};
