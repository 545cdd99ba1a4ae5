#pragma once

// The main lighting of a chip-vendor keyboard, under its keys: its header lies
// in each hardware profile's block of the mode table, at p * 64 + 1.

#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"

class Lightings_Evision : public Lightings_Evision_Base
{
    Q_OBJECT

public:
    Lightings_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports);
    ~Lightings_Evision() override;

    QStringList names() const override;
    quint16 headerAddress(int profile) const override;
};
