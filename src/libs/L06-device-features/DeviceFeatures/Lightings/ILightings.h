#pragma once

// The lighting of one device: the effect, its brightness, speed, direction and
// colours, the per-key colours and the on/off switch. Every lighting variant
// derives from it; the interface reaches lightings only through it.
//
// What the device can do comes from the catalogue "config", read once by the
// constructor into a capability record that never changes:
//   "modes"                 the effects offered, in catalogue order
//   "modesWithDelay"        effects with a speed
//   "modesWithDirections"   {mode: [directions]}
//   "modesWithColors"       effects with a selectable colour
//   "modesWithRandomColor"  effects with a random colour
//   "minBrightness", "maxBrightness", "minDelay", "maxDelay"   (-1 when absent)
//   "isSmoothChanging" (true), "supportsIndexTable" (false), "hasLightingsEnabled" (true)
// Every list but "modes" may be an exclusion list, all entries written "!Name":
// the universe ("modes", or every direction) less the named values, in no
// particular order, so fit for membership tests only. A name that is no
// enumerator is skipped with a Warning naming it.
//
// The current values and every device write belong to the variants.

#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QFuture>
#include <QMultiMap>
#include <QVector>

class ILightings : public IDeviceFeature
{
    Q_OBJECT

public:
    // Asked for one mode, values() gives the direction listed last first.
    using DirectionsMap = QMultiMap<LightingParameters::Mode, LightingParameters::Direction>;

    ILightings(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~ILightings() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    virtual bool supportsIndexTable() const;
    virtual QString title() const;
    virtual bool isSmoothChanging() const;

    virtual QFuture<bool> setMode(LightingParameters::Mode mode) = 0;
    virtual LightingParameters::Mode getMode() const = 0;
    virtual LightingModes availableModes() const;

    virtual QFuture<bool> setBrightness(int brightness) = 0;
    virtual int getBrightness() const = 0;
    virtual int getMinBrightness() const;
    virtual int getMaxBrightness() const;

    virtual QFuture<bool> setDirection(LightingParameters::Direction direction) = 0;
    virtual LightingParameters::Direction getDirection() const = 0;
    virtual DirectionsMap directionsAvailability() const;

    virtual QFuture<bool> setDelay(int delay) = 0;
    virtual int getDelay() const = 0;
    virtual int getMinDelay() const;
    virtual int getMaxDelay() const;
    virtual LightingModes delayAvailability() const;

    virtual QFuture<bool> setRandom(LightingParameters::RandomFlag flag) = 0;
    virtual LightingParameters::RandomFlag getRandom() const = 0;

    virtual QFuture<bool> setColor(const QColor& color) = 0;
    virtual QColor getColor() const = 0;
    virtual LightingModes colorsAvailability() const;
    virtual LightingModes randomColorsAvailability() const;

    virtual QFuture<bool> setCustomColors(const QVector<QColor>& colors) = 0;
    virtual QVector<QColor> getCustomColors() const = 0;

    virtual bool hasLightingsEnabled() const;
    // Always on, and switching changes nothing, unless a variant has a switch.
    virtual bool getLightingsEnabled() const;
    virtual QFuture<bool> setLightingsEnabled(bool enabled);

signals:
    void brightnessChanged(int brightness);
    void delayChanged(int delay);
    void modeChanged(LightingParameters::Mode value);
    void isRandomChanged(LightingParameters::RandomFlag flag);
    void directionChanged(LightingParameters::Direction direction);
    void colorChanged(QColor color);
    void customColorsChanged(QVector<QColor> colors);
    void lightingsEnabledChanged(bool enabled);
    // A device write the user should wait for started (true) or ended (false).
    void writeInProgressChanged(bool inProgress);

private:
    struct Capabilities
    {
        LightingModes modes;
        LightingModes modesWithDelay;
        DirectionsMap modesWithDirections;
        LightingModes modesWithColors;
        LightingModes modesWithRandomColor;
        int minBrightness = -1;
        int maxBrightness = -1;
        int minDelay = -1;
        int maxDelay = -1;
        bool isSmoothChanging = true;
        bool supportsIndexTable = false;
        bool hasLightingsEnabled = true;
    };

    void loadConfig(const QJsonValue& config);

    Capabilities m_capabilities;
};
