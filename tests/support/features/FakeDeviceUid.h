#pragma once

// An identity for tests: a test sets it available when the identity is "known",
// and may give it a value with setUid.

#include "L05-device-features-base/IDeviceUid.h"

class FakeDeviceUid : public IDeviceUid
{
    Q_OBJECT

public:
    explicit FakeDeviceUid(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    UniqueDeviceId uid() const override { return m_uid; }
    void setUid(UniqueDeviceId uid) override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;

private:
    UniqueDeviceId m_uid = 0;
};
