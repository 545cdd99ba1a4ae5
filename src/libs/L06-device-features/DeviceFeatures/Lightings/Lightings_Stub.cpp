#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Stub.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/ReadyFutures.h"

LOG_MODULE(FeatureModuleNames::kLightings_Stub);

namespace {

QFuture<bool> done()
{
    return UtilsQt::createReadyFuture(true);
}

} // namespace

Lightings_Stub::Lightings_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               const QList<std::any>&)
    : ILightings(controller, config),
      m_brightness((getMinBrightness() + getMaxBrightness()) / 2),
      m_delay((getMinDelay() + getMaxDelay()) / 2)
{
    setAvailable(true);
}

QStringList Lightings_Stub::names() const
{
    return {QStringLiteral("ILightings"), QStringLiteral("Lightings_Stub")};
}

QFuture<bool> Lightings_Stub::setMode(LightingParameters::Mode mode)
{
    LOG_DEBUG << mode;
    m_mode = mode;
    return done();
}

LightingParameters::Mode Lightings_Stub::getMode() const
{
    LOG_DEBUG << m_mode;
    return m_mode;
}

QFuture<bool> Lightings_Stub::setBrightness(int brightness)
{
    LOG_DEBUG << brightness;
    m_brightness = brightness;
    return done();
}

int Lightings_Stub::getBrightness() const
{
    LOG_DEBUG << m_brightness;
    return m_brightness;
}

QFuture<bool> Lightings_Stub::setDirection(LightingParameters::Direction direction)
{
    LOG_DEBUG << direction;
    m_direction = direction;
    return done();
}

LightingParameters::Direction Lightings_Stub::getDirection() const
{
    LOG_DEBUG << m_direction;
    return m_direction;
}

QFuture<bool> Lightings_Stub::setDelay(int delay)
{
    LOG_DEBUG << delay;
    m_delay = delay;
    return done();
}

int Lightings_Stub::getDelay() const
{
    LOG_DEBUG << m_delay;
    return m_delay;
}

QFuture<bool> Lightings_Stub::setRandom(LightingParameters::RandomFlag flag)
{
    LOG_DEBUG << flag;
    m_random = flag;
    return done();
}

LightingParameters::RandomFlag Lightings_Stub::getRandom() const
{
    LOG_DEBUG << m_random;
    return m_random;
}

QFuture<bool> Lightings_Stub::setColor(const QColor& color)
{
    LOG_DEBUG << color.name(QColor::HexArgb);
    m_color = color;
    return done();
}

QColor Lightings_Stub::getColor() const
{
    LOG_DEBUG << m_color.name(QColor::HexArgb);
    return m_color;
}

QFuture<bool> Lightings_Stub::setCustomColors(const QVector<QColor>& colors)
{
    LOG_DEBUG << colors.size() << " colours";
    m_customColors = colors;
    return done();
}

QVector<QColor> Lightings_Stub::getCustomColors() const
{
    LOG_DEBUG << m_customColors.size() << " colours";
    return m_customColors;
}
