#pragma once

// The spectrum service over the scripted capture, for the music-reactive
// features: the test hands the feature source() and then says what the music
// sounds like with send(), as the analyser would. Whether a feature still
// holds the service, and so keeps the capture running, is isHeld().

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "audio/FakeLoopbackCapture.h"

#include <memory>

class FakeBandSource
{
public:
    static constexpr int kBands = 22;

    IMusicReactive::SpectrumSource source()
    {
        return [this] {
            auto service = m_service.lock();
            if (!service) {
                service = std::make_shared<AudioSpectrumService>(
                    std::make_unique<TestSupport::FakeLoopbackCapture>(m_capture));
                m_service = service;
                ++m_servicesMade;
            }
            return service;
        };
    }

    // Bands and loudness as the analyser's signal delivers them; nothing when no one holds the service.
    void send(const QVector<float>& bands, float loudness = 1.0f)
    {
        if (auto service = m_service.lock())
            emit service->bandsUpdated(bands, loudness);
    }
    void sendLoud(float level = 0.5f) { send(QVector<float>(kBands, level)); }
    void sendSilence() { send(QVector<float>(kBands, 0.0f), 0.0f); }

    bool isHeld() const { return !m_service.expired(); }
    // The captures made from now on fail at once, as without a sound server.
    void setCaptureFails(bool fails) { m_capture->script.failAtStart = fails; }
    int servicesMade() const { return m_servicesMade; }

private:
    std::shared_ptr<TestSupport::FakeLoopbackCapture::State> m_capture =
        std::make_shared<TestSupport::FakeLoopbackCapture::State>();
    std::weak_ptr<AudioSpectrumService> m_service;
    int m_servicesMade = 0;
};
