#pragma once

// An event monitor for tests, made available by hand.

#include "L05-device-features-base/IEventsMonitor.h"

class FakeEventsMonitor : public IEventsMonitor
{
    Q_OBJECT

public:
    explicit FakeEventsMonitor(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    QStringList names() const override;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;
};
