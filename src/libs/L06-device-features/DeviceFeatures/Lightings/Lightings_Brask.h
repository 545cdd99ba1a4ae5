#pragma once

// The gaming-brand mouse's (and its dongle's) lighting. One record
// (LightingsSettings_v0_3_6) per hardware profile lives in the selected software
// profile; every change goes to the device as one command 0x07 request:
//
//   [A0][07][03][setting][payload]
//     01 brightness  1 byte          02 effect   1 byte (Wave 00, Spectrum 01, Breathing 02, Static 03)
//     03 delay       2 bytes, LE     04 colour   R G B
//     06 direction   1 byte, the enumerator's value
//
// The feature waits for the device to be complete, then watches its identity,
// hardware profiles and pairing link and, on the wireless mouse, that the mouse
// is on its cable (BraskDeviceMode USB). Each initialisation - dependencies
// satisfied, a software- or hardware-profile switch, also one made while an
// initialisation runs - sends the current profile's brightness, colour, effect
// and delay in that order; a failed one keeps the record it loaded and is tried
// again after retryDelay(), and so is everything after a change the mouse did
// not take. There are no random
// or per-key colours.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/HwProfileSwitchWait.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_6.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <any>
#include <memory>

class IDeviceInfo;
class IDeviceUid;
class IHwProfiles;

namespace Brask {
class Queue;
}

class Lightings_Brask : public ILightings
{
    Q_OBJECT

public:
    // The first transport must be the device's Brask::Queue (std::bad_any_cast otherwise).
    Lightings_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>& transports);
    ~Lightings_Brask() override;

    QStringList names() const override;
    void initialize() override;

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

    // The hardware profile whose record is current, and how many records there are.
    int currentSettingsIndex() const { return m_settings.currentIndex(); }
    int settingsCount() const { return m_settings.count(); }

protected:
    void releaseReferences() override;

private:
    // One command 0x07 request: the setting's byte after 0x03, then its payload.
    struct Command
    {
        quint8 setting;
        QByteArray payload;
        const char* tag;
    };
    static Command brightnessCommand(int brightness);
    static Command modeCommand(LightingParameters::Mode mode);
    static Command delayCommand(int delay);
    static Command colorCommand(const QColor& color);
    static Command directionCommand(LightingParameters::Direction direction);

    void setUpDependencies(const std::shared_ptr<DeviceController>& device);
    void onInitializeFinished(const BoolOperationResult& outcome, const LightingsSettings_v0_3_6& before);
    QFuture<bool> send(const Command& command);

    // Stores the value, saves, emits through notify and sends the command, unless it is unchanged.
    template <typename T, typename Notify>
    QFuture<bool> changeSetting(T LightingsSettings_v0_3_6::*field, const T& value, Notify notify,
                                const Command& command);

    std::shared_ptr<Brask::Queue> m_queue;
    std::shared_ptr<IHwProfiles> m_hwProfiles;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    DependencyWatcher m_dependencyWatcher;
    HwProfileSwitchWait m_switchWait;
    FeatureSettings<LightingsSettings_v0_3_6, ProfilesController> m_settings;
    // Counts initialisations, so that only the newest one's completion counts.
    quint64 m_initializeGeneration = 0;
};
