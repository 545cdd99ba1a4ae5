#pragma once

// The process-wide source of band levels for music-reactive lighting: one
// loopback capture feeding one spectrum analyser.
//
// Holders take the service with instance() and keep the shared pointer while
// they listen; the service lives while anyone holds it. Capture starts when it
// is created and stops, its thread joined, when the last holder lets go. A
// capture that ended (no sound server, the output gone) stays ended for the
// life of the service; the next service, after the last holder let go, tries
// again.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioLoopbackSource.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumAnalyzer.h"

#include <QObject>
#include <QVector>

#include <memory>
#include <optional>

class AudioSpectrumService : public QObject
{
    Q_OBJECT

public:
    static constexpr int kInitialSampleRate = 48000;

    // The live service, or a new one. Main thread only.
    static std::shared_ptr<AudioSpectrumService> instance();

    // A service over the given capture; instance() uses this system's.
    explicit AudioSpectrumService(std::unique_ptr<Platform::AudioLoopbackCapture> capture,
                                  SpectrumProcessor::Clock clock = SpectrumProcessor::steadyClock());
    ~AudioSpectrumService() override;

    // Why the capture ended, once it has; nothing while it runs. Main thread.
    std::optional<Platform::AudioCaptureFailure> failure() const { return m_failure; }

signals:
    // Received on the thread that created the service.
    void bandsUpdated(QVector<float> bands, float loudness);
    // The capture ended on its own: no music is heard for the life of the service.
    void captureFailed(Platform::AudioCaptureFailure failure);

private:
    void onCaptureFailed(Platform::AudioCaptureFailure failure);

    std::optional<Platform::AudioCaptureFailure> m_failure;
    AudioLoopbackSource m_source;
    SpectrumAnalyzer m_analyzer;
};
