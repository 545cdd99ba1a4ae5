#pragma once

// Audio Sync on the maker's chip-vendor keyboards. The effects are drawn on
// the keyboard's real key positions; each new frame goes to the keyboard as
// one stream of 170 RGB triples (LightingsStream, 510 bytes, LED i at 3 * i),
// scaled by the lighting's brightness. While music plays the keyboard's
// lighting carries the audio overlay, which makes it show the stream instead
// of its own effect.
//
// At most one stream write is in flight. A frame that arrives meanwhile waits,
// replacing any frame waiting before it, and goes out when the write completes;
// leaving the music mode drops it. So the stream never backs up behind a slow
// keyboard, and the last frame of a burst is never lost.
//
// The switch and the effect are kept per hardware profile in the selected
// software profile (MusicReactiveSettings); every software- or
// hardware-profile change applies the stored values.
//
// Quitting while music plays switches the overlay off first, waiting for the
// keyboard at most kQuitFlushTimeout.

#include "L04-protocol/Common/WriteError.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactiveSettings.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <QFuture>
#include <QList>

#include <any>
#include <chrono>
#include <optional>

class Lightings_Evision_Base;
namespace DeviceKeys {
class Info;
}
namespace Evision {
class IMemory;
}

class MusicReactive_Evision : public IMusicReactive
{
    Q_OBJECT

public:
    static constexpr int kStreamSize = 3 * music_effects::kLedCount;
    static constexpr std::chrono::milliseconds kQuitFlushTimeout{500};

    MusicReactive_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& protocolObjects);
    ~MusicReactive_Evision() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    // The 510 bytes of one frame: LEDs beyond the list are black, each channel
    // multiplied by scale and truncated.
    static QByteArray streamOf(const QVector<QColor>& colors, float scale);
    // LED positions from the key rectangles: x as it is, y spread over 0 (top
    // row) to 1 (bottom row); the first key that claims an LED keeps it.
    static QVector<QPointF> ledPositionsOf(const QList<DeviceKeys::Info>& keys);

    // What quitting does while music plays: the overlay off, awaited at most timeout.
    void switchOverlayOffForQuit(std::chrono::milliseconds timeout = kQuitFlushTimeout);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void pushColorsToDevice(const QVector<QColor>& colors) override;
    void onMusicModeActivate() override;
    void onMusicModeDeactivate() override;
    void releaseReferences() override;

private:
    using StoredSettings = FeatureSettings<MusicReactiveSettings, ProfilesController>;

    void writeStream(const QVector<QColor>& colors);
    float brightnessScale() const;
    void saveSettings();

    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<Lightings_Evision_Base> m_lightings;
    bool m_positionsLoaded = false;
    bool m_settingsReady = false;
    bool m_streamWriteInFlight = false;
    std::optional<QVector<QColor>> m_waitingFrame;
    QFuture<bool> m_overlayWrite;
    StoredSettings m_settings;
};
