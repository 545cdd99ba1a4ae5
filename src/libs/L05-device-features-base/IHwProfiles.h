#pragma once

// The onboard hardware profiles of a device: how many it has and which one is
// active. Features whose settings hold one value per hardware profile size them
// with profilesCount() and follow currentIndexChanged.

#include "L05-device-features-base/IDeviceFeature.h"

class IHwProfiles : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(int profilesCount READ profilesCount CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

public:
    IHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IHwProfiles() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    virtual int profilesCount() const = 0;
    // The active hardware profile, 0-based.
    virtual int currentIndex() const = 0;

signals:
    void currentIndexChanged(int currentProfileIdx);
};
