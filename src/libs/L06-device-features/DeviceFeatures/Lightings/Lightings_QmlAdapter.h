#pragma once

// The one object through which the interface reads and changes a device's
// lighting. It gathers every ILightings feature of its device once the device
// is complete, names each by its class name ("Lightings_Evision",
// "SideLightings_Evision"), and presents the current one's values and
// capabilities as properties. Writes go straight to the current lighting; the
// adapter emits its own change signal at once and drops the write's future.
//
// Nothing is cached but the current lighting's name and the write flag: every
// read goes to the current lighting. A name that no lighting carries (the
// interface never asks for one) reads 0, empty or false, with a Warning.
//
// The signals of every lighting are forwarded for the adapter's whole life,
// connected once when the lightings are collected: however often the adapter
// initialises again (after every profile switch), each lighting signal reaches
// the interface once. The signals that follow a change of mode or of lighting
// are sent only while the adapter is available.

#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QVector>

#include <any>

class ILightings;

class Lightings_QmlAdapter : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(QStringList lightingNames READ lightingNames CONSTANT)
    Q_PROPERTY(QString currentLightingName READ currentLightingName WRITE setCurrentLightingName NOTIFY
                   currentLightingNameChanged)
    Q_PROPERTY(int minBrightness READ minBrightness CONSTANT)
    Q_PROPERTY(int maxBrightness READ maxBrightness CONSTANT)
    Q_PROPERTY(int minDelay READ minDelay CONSTANT)
    Q_PROPERTY(int maxDelay READ maxDelay CONSTANT)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(LightingParameters::Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    // The three lists reach QML as arrays (see LightingParameters::toVariantList).
    Q_PROPERTY(QVariantList availableModes READ availableModesForQml NOTIFY availableModesChanged)
    Q_PROPERTY(QVariantList availableDirections READ availableDirectionsForQml NOTIFY availableDirectionsChanged)
    Q_PROPERTY(LightingParameters::Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool isRandom READ isRandom WRITE setIsRandom NOTIFY isRandomChanged)
    Q_PROPERTY(QVariantList customColors READ customColorsForQml WRITE setCustomColorsFromQml NOTIFY customColorsChanged)
    Q_PROPERTY(bool hasDelay READ hasDelay NOTIFY hasDelayChanged)
    Q_PROPERTY(bool hasColors READ hasColors NOTIFY hasColorsChanged)
    Q_PROPERTY(bool hasRandom READ hasRandom NOTIFY hasRandomChanged)
    Q_PROPERTY(bool writeInProgress READ writeInProgress NOTIFY writeInProgressChanged)
    Q_PROPERTY(bool isSmoothChanging READ isSmoothChanging CONSTANT)
    Q_PROPERTY(bool hasLightingsEnabled READ hasLightingsEnabled NOTIFY currentLightingNameChanged)
    Q_PROPERTY(bool lightingsEnabled READ lightingsEnabled WRITE setLightingsEnabled NOTIFY lightingsEnabledChanged)

public:
    Lightings_QmlAdapter(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& transports);
    ~Lightings_QmlAdapter() override;

    QStringList names() const override;
    void initialize() override;

    QStringList lightingNames() const;
    QString currentLightingName() const;
    void setCurrentLightingName(const QString& name);

    int minBrightness() const;
    int maxBrightness() const;
    int minDelay() const;
    int maxDelay() const;

    int delay() const;
    void setDelay(int value);
    LightingParameters::Mode mode() const;
    void setMode(LightingParameters::Mode value);
    LightingModes availableModes() const;
    LightingDirections availableDirections() const;
    LightingParameters::Direction direction() const;
    void setDirection(LightingParameters::Direction value);
    int brightness() const;
    void setBrightness(int value);
    QColor color() const;
    void setColor(const QColor& value);
    bool isRandom() const;
    void setIsRandom(bool value);
    QVector<QColor> customColors() const;
    void setCustomColors(const QVector<QColor>& colors);

    bool hasDelay() const;
    bool hasColors() const;
    bool hasRandom() const;
    bool writeInProgress() const { return m_writeInProgress; }
    bool isSmoothChanging() const;
    bool hasLightingsEnabled() const;
    bool lightingsEnabled() const;
    void setLightingsEnabled(bool enabled);

    Q_INVOKABLE QString lightingTitle(const QString& lightingName) const;

    QVariantList availableModesForQml() const;
    QVariantList availableDirectionsForQml() const;
    QVariantList customColorsForQml() const;
    void setCustomColorsFromQml(const QVariantList& colors);

signals:
    void currentLightingNameChanged(QString name);
    void availableModesChanged(LightingModes modes);
    void modeChanged(LightingParameters::Mode value);
    void delayChanged(int value);
    void availableDirectionsChanged(LightingDirections availableDirections);
    void directionChanged(LightingParameters::Direction value);
    void brightnessChanged(int value);
    void colorChanged(QColor color);
    void isRandomChanged(bool value);
    void customColorsChanged(QVector<QColor> colors);
    void hasDelayChanged(bool hasDelay);
    void hasColorsChanged(bool hasColors);
    void hasRandomChanged(bool hasRandom);
    void writeInProgressChanged(bool inProgress);
    void lightingsEnabledChanged(bool enabled);

protected:
    void releaseReferences() override;

private:
    struct Entry
    {
        QString name;
        std::shared_ptr<ILightings> lighting;
    };

    void collectLightings(const std::shared_ptr<DeviceController>& device);
    void forwardSignals(ILightings* lighting);
    void checkAvailability();
    void announceMode(LightingParameters::Mode value);
    void emitModeFollowUp();
    void emitLightingSwitch();

    // The current lighting, or null with a Warning naming the caller.
    ILightings* current(const char* caller) const;
    ILightings* find(const QString& name, const char* caller) const;

    QString m_currentLightingName;
    QVector<Entry> m_lightings;
    bool m_writeInProgress = false;
};
