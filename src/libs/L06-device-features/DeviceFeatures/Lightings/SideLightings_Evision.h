#pragma once

// The side lighting of a chip-vendor keyboard: one header for every hardware
// profile, at 40 in the mode table, and a record of its own under the
// SideLightings category. It has no direction, random colour or per-key
// colours: those operations are refused (false, or the neutral value).

#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"

class SideLightings_Evision : public Lightings_Evision_Base
{
    Q_OBJECT

public:
    SideLightings_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& transports);
    ~SideLightings_Evision() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;
    QString title() const override;
    quint16 headerAddress(int profile) const override;

    QFuture<bool> setDirection(LightingParameters::Direction direction) override;
    LightingParameters::Direction getDirection() const override;
    QFuture<bool> setRandom(LightingParameters::RandomFlag flag) override;
    LightingParameters::RandomFlag getRandom() const override;
    QFuture<bool> setCustomColors(const QVector<QColor>& colors) override;
    QVector<QColor> getCustomColors() const override;
};
