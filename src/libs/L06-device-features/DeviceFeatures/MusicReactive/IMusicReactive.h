#pragma once

// The Audio Sync feature: while enabled it takes band levels from the shared
// spectrum service, decides every tick whether music plays, and turns the
// music into one colour per LED with the selected effect. The variant decides
// what happens to the colours (pushColorsToDevice) and to the device's own
// lighting when music starts and stops (onMusicModeActivate/Deactivate).
//
// Music mode: one tick with a band peak of 0.02 or more switches it on; 21
// quiet ticks in a row switch it off. While it is off every tick yields black
// and nothing is pushed; while it is on, a frame is pushed whenever it changes.
//
// Going away ends the music: invalidation stops the tick and lets go of the
// spectrum service (the capture stops with its last holder), and an active
// music mode is left through onMusicModeDeactivate first.
//
// While it listens and the capture has ended on its own (no sound server, no
// output to listen to, the capture lost), captureProblem says why no music can
// be heard; it is NoProblem again once the feature stops listening, and the
// next start tries a new capture.
//
// Catalogue configuration: "supported" (bool, default true); false keeps the
// feature switched off.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicEffects.h"

#include <QColor>
#include <QHash>
#include <QMetaObject>
#include <QTimer>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>

class AudioSpectrumService;

class IMusicReactive : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(IMusicReactive::Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList ledColors READ ledColors NOTIFY ledColorsChanged)
    Q_PROPERTY(bool previewSupported READ previewSupported CONSTANT)
    Q_PROPERTY(QColor lowColor READ lowColor WRITE setLowColor NOTIFY lowColorChanged)
    Q_PROPERTY(QColor midColor READ midColor WRITE setMidColor NOTIFY midColorChanged)
    Q_PROPERTY(QColor highColor READ highColor WRITE setHighColor NOTIFY highColorChanged)
    Q_PROPERTY(IMusicReactive::CaptureProblem captureProblem READ captureProblem NOTIFY captureProblemChanged)

public:
    enum Mode { DancingNotes = 0, SurgingSoundWaves = 1, AngelWings = 2, BlossomingHeart = 3 };
    Q_ENUM(Mode)
    enum CaptureProblem { NoProblem = 0, NoSoundServer = 1, NoSoundOutput = 2, CaptureLost = 3 };
    Q_ENUM(CaptureProblem)

    static constexpr std::chrono::milliseconds kDefaultTickInterval{16};
    // Ticks in a row with every band below kQuietPeak that end the music mode.
    static constexpr int kQuietTicksToDeactivate = 21;
    static constexpr float kQuietPeak = 0.02f;

    // Where the band levels come from; AudioSpectrumService::instance by default.
    using SpectrumSource = std::function<std::shared_ptr<AudioSpectrumService>()>;

    IMusicReactive(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IMusicReactive() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    bool supported() const { return m_supported; }
    bool enabled() const { return m_enabled; }
    Mode mode() const { return m_mode; }
    QVariantList ledColors() const { return m_ledColors; }
    QColor lowColor() const { return m_state.low; }
    QColor midColor() const { return m_state.mid; }
    QColor highColor() const { return m_state.high; }
    bool musicModeActive() const { return m_active; }
    CaptureProblem captureProblem() const { return m_captureProblem; }

    virtual void setEnabled(bool on);
    // A value that is none of the four modes is taken as DancingNotes, with a Warning.
    virtual void setMode(Mode mode);
    virtual bool previewSupported() const;
    void setLowColor(const QColor& color);
    void setMidColor(const QColor& color);
    void setHighColor(const QColor& color);

    // One step of the animation; the timer calls it every tick interval while
    // enabled, except while quiet out of the music mode: then it rests until
    // bands loud enough for music arrive.
    void tick();
    bool isTicking() const { return m_timer.isActive(); }

    // Tests drive ticks themselves (a long interval) or shorten it; the program keeps the default.
    void setTickInterval(std::chrono::milliseconds interval);
    void setSpectrumSource(SpectrumSource source);

    const QVector<QPointF>& ledPositions() const { return m_ledPositions; }
    const music_effects::EffectState& effectState() const { return m_state; }

signals:
    void enabledChanged(bool enabled);
    void modeChanged(IMusicReactive::Mode mode);
    void ledColorsChanged();
    void lowColorChanged();
    void midColorChanged();
    void highColorChanged();
    void captureProblemChanged();

protected:
    void setLedPositions(const QVector<QPointF>& positions);

    // The variant's output: one colour per position of the list in use, in its order.
    virtual void pushColorsToDevice(const QVector<QColor>& colors) = 0;
    virtual void onMusicModeActivate();
    virtual void onMusicModeDeactivate();

    // Stops the tick, lets go of the spectrum service and leaves an active music
    // mode; `enabled` is left as it is.
    void stopListening();

    void onInvalidation() override;

private:
    void startListening();
    void onBands(const QVector<float>& bands, float loudness);
    void updateMusicDetection(float peak);
    void setCaptureProblem(CaptureProblem problem);

    bool m_supported = true;
    bool m_enabled = false;
    Mode m_mode = DancingNotes;
    QTimer m_timer;
    QVector<QColor> m_lastColors;
    QVariantList m_ledColors;
    SpectrumSource m_spectrumSource;
    std::shared_ptr<AudioSpectrumService> m_service;
    QMetaObject::Connection m_bandsConnection;
    QMetaObject::Connection m_failureConnection;
    CaptureProblem m_captureProblem = NoProblem;
    music_effects::EffectState m_state;
    float m_energy = 0.0f;
    float m_highTracker = 0.0f;
    float m_lowTracker = 0.0f;
    int m_quietTicks = 0;
    bool m_active = false;
    QVector<QPointF> m_ledPositions;
    QHash<int, std::shared_ptr<music_effects::IMusicEffect>> m_effects;
};
