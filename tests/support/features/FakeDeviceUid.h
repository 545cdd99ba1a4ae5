#pragma once

// An identity for tests: a test sets it available when the identity is "known".

#include "L05-device-features-base/IDeviceUid.h"

class FakeDeviceUid : public IDeviceUid
{
    Q_OBJECT

public:
    explicit FakeDeviceUid(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;
};
