#pragma once

// The device event monitor: key and other events that a device reports.
// Features that ask for it wait until it is available.

#include "L05-device-features-base/IDeviceFeature.h"

class IEventsMonitor : public IDeviceFeature
{
    Q_OBJECT

public:
    IEventsMonitor(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IEventsMonitor() override;

    QStringList names() const override;
};
