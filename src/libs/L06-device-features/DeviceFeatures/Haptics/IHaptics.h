#pragma once

// Haptic feedback presets of a scroll wheel. The device keeps a fixed number of
// presets and has exactly one of them selected; the limits of every parameter
// come from the catalogue entry's "config" and never change:
//
//   {"presetsCount": 4, "tickForceMin": 0, "tickForceMax": 100, "tickLengthMin": 1,
//    "tickLengthMax": 50, "tickDistanceMin": 1, "tickDistanceMax": 36,
//    "speedCompensationMin": -10, "speedCompensationMax": 10,
//    "freeWheelingThresholdMin": 1, "freeWheelingThresholdMax": 10}
//
// The QML panel and HapticsModel edit presets through at/editPreset/resetPreset;
// editPreset reports whether it changed something, and the caller announces the
// change. QML selects a preset through the selectedPreset property.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/Haptics/HapticsPreset.h"
#include "L06-device-features/DeviceFeatures/Haptics/HapticsProperties.h"

#include <QFuture>
#include <QJsonValue>

#include <memory>

// The translation, in the context "PresetName", of a PresetName value's English
// name; an empty text (and a Critical record) for a value outside the table.
QString translatedPresetNameString(int value);

class IHaptics : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(HapticsProperties properties READ properties CONSTANT)
    Q_PROPERTY(int selectedPreset READ selectedPreset WRITE writeSelectedPreset NOTIFY selectedPresetChanged)

public:
    // Reads the limits; raises "Integrity check failed!" or "Out of range" for a
    // missing or malformed one, so that the feature is not created.
    IHaptics(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IHaptics() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    // The factory default of the preset back, through editPreset; false for an invalid index.
    virtual bool resetPreset(int index) = 0;
    // The stored preset at a valid index; callers check the index first.
    virtual const HapticsPreset& at(int index) const = 0;
    // Stores and writes the preset; false for an invalid index or an unchanged preset.
    virtual bool editPreset(int index, const HapticsPreset& preset) = 0;
    virtual int selectedPreset() const = 0;

    HapticsProperties properties() const { return m_properties; }
    bool isValidPresetIndex(int index) const { return index >= 0 && index < m_properties.presetsCount; }

public slots:
    // Whether the device took the selection.
    virtual QFuture<bool> setSelectedPreset(int index) = 0;

signals:
    void presetChanged(int index);
    void selectedPresetChanged(int selectedPresetIdx);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;

private:
    void loadConfig(const QJsonValue& config);
    void writeSelectedPreset(int index) { setSelectedPreset(index); }

    HapticsProperties m_properties;
};
