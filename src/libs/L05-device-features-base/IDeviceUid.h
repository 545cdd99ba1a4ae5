#pragma once

// The identity feature: the identifier under which a device's settings are
// stored. It is "available" once the identity is known; every FeatureBase
// feature waits for that and follows its invalidation. Implementations append
// their class name to the name path.

#include "L05-device-features-base/IDeviceFeature.h"

class IDeviceUid : public IDeviceFeature
{
    Q_OBJECT

public:
    IDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceUid() override;

    QStringList names() const override;
};
