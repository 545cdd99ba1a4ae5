#pragma once

// The lit desk pad's lighting. The record (TessoraSettings) lives in the
// selected software profile; the pad takes it as one 11-byte header in its mode
// table and a separate system-lighting flag:
//
//   header  [00][mode][brightness][speed][00][random][R][G][B][00][interactive]
//   flag    [01 on / 00 off] with SystemEffectControl
//
// The pad takes a speed where the record holds a delay: speed = maxDelay - delay.
//
// Interactive effect: while the feature is available, the effect is switched on
// and system lighting is off, the feature listens to the desktop pointer. The
// first movement after a still spell writes the header at the highest speed;
// the pointer still for idleDelay writes it at the lowest. The stream of
// positions itself never reaches the pad. These writes are plain ones; settings
// writes go in a write session.
//
// The feature waits for the device to be complete, then follows its identity's
// "available"; it initialises again on a software-profile switch, also one made
// while it initialises. A failed initialisation is tried again after
// retryDelay(), and so is everything after a change the pad did not take. A
// device without IDeviceUid or IDeviceInfo leaves the feature unavailable, with
// a Warning naming what is missing.

#include "GlobalEventsMonitor/GlobalMouseListener.h"
#include "L05-device-features-base/DependencyWatcher.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L06-device-features/DeviceFeatures/Lightings/TessoraSettings.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <QTimer>

#include <any>
#include <chrono>
#include <memory>

class IDeviceInfo;
class IDeviceUid;

namespace Evision {
class IMemory;
}

class Lightings_Tessora : public ILightings, public ModeTableOwner
{
    Q_OBJECT
    Q_PROPERTY(bool interactiveEffect READ interactiveEffect WRITE setInteractiveEffect NOTIFY interactiveEffectChanged)
    Q_PROPERTY(bool systemLighting READ systemLighting WRITE setSystemLighting NOTIFY systemLightingChanged)

public:
    // How long the pointer stays still before the effect slows down again.
    static constexpr std::chrono::milliseconds kDefaultIdleDelay{500};

    Lightings_Tessora(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports, std::chrono::milliseconds idleDelay = kDefaultIdleDelay);
    ~Lightings_Tessora() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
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
    bool getLightingsEnabled() const override;

    bool interactiveEffect() const;
    void setInteractiveEffect(bool enabled);
    bool systemLighting() const;
    void setSystemLighting(bool enabled);

    LightingParameters::MappingTable mappingTable() const { return m_mappingTable; }
    // Whether the pointer is being followed now.
    bool isListening() const { return m_listening; }

    // The header for a speed byte, from the current record.
    QByteArray headerBytes(quint8 speed) const;
    // The speed byte of the stored delay.
    quint8 settingsSpeed() const;

signals:
    void interactiveEffectChanged(bool enabled);
    void systemLightingChanged(bool enabled);

protected:
    void releaseReferences() override;

private:
    void setUpDependencies(const std::shared_ptr<DeviceController>& device);
    void onInitializeFinished(const OperationResult<quint8>& outcome, const TessoraSettings& before);
    void emitChanges(const TessoraSettings& before);

    // Stores the value, emits through notify and writes everything, unless it is unchanged.
    template <typename T, typename Signal>
    QFuture<bool> changeSetting(T TessoraSettings::*field, const T& value, Signal notify);

    QFuture<bool> writeAllSettings();
    QFuture<bool> writeHeader(quint8 speed, bool inSession);
    QFuture<bool> writeSystemLighting();
    void updateInteractiveEffect();
    void startListening();
    void stopListening();
    void onPointerMoved();
    void onIdle();

    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    DependencyWatcher m_dependencyWatcher;
    LightingParameters::MappingTable m_mappingTable = LightingParameters::Regular;
    FeatureSettings<TessoraSettings, ProfilesController> m_settings;
    bool m_listening = false;
    // Counts initialisations, so that only the newest one's completion counts.
    quint64 m_initializeGeneration = 0;
    QTimer m_idleTimer;
    GlobalMouseListener m_mouseListener;
};
