#pragma once

// The lighting of the virtual demonstration device: every value lives in
// memory only, starts afresh with each connection and reaches no device. Each
// setter stores its argument as given (no range check, a custom-colour list of
// any length) and returns a future already finished with true. No setter emits
// a change signal: the QML adapter tells the interface itself.
//
// The capabilities come from the catalogue config as for every lighting; the
// on/off switch is the interface's default (always on, switching changes
// nothing).

#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"

#include <any>

class Lightings_Stub : public ILightings
{
    Q_OBJECT

public:
    static constexpr int kCustomColorsCount = 126;

    Lightings_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                   const QList<std::any>& transports);

    QStringList names() const override;

    QFuture<bool> setMode(LightingParameters::Mode mode) override;
    LightingParameters::Mode getMode() const override;
    QFuture<bool> setBrightness(int brightness) override;
    int getBrightness() const override;
    QFuture<bool> setDirection(LightingParameters::Direction direction) override;
    LightingParameters::Direction getDirection() const override;
    QFuture<bool> setDelay(int delay) override;
    int getDelay() const override;
    QFuture<bool> setRandom(LightingParameters::RandomFlag flag) override;
    LightingParameters::RandomFlag getRandom() const override;
    QFuture<bool> setColor(const QColor& color) override;
    QColor getColor() const override;
    QFuture<bool> setCustomColors(const QVector<QColor>& colors) override;
    QVector<QColor> getCustomColors() const override;

private:
    LightingParameters::Mode m_mode = LightingParameters::Static;
    int m_brightness;
    LightingParameters::Direction m_direction = LightingParameters::Right;
    int m_delay;
    LightingParameters::RandomFlag m_random = LightingParameters::Off;
    QColor m_color{255, 0, 0};
    QVector<QColor> m_customColors = QVector<QColor>(kCustomColorsCount, QColor(255, 255, 255));
};
