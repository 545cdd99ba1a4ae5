#pragma once

// The device-information feature: model, layout and key descriptions of a device.
// Every FeatureBase feature holds it; the framework neither watches nor links it.

#include "L05-device-features-base/IDeviceFeature.h"

class IDeviceInfo : public IDeviceFeature
{
    Q_OBJECT

public:
    IDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceInfo() override;

    QStringList names() const override;
};
