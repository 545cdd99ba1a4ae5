#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/Log.h"

LOG_MODULE(FeatureModuleNames::kAudioSpectrumService);

std::shared_ptr<AudioSpectrumService> AudioSpectrumService::instance()
{
    static std::weak_ptr<AudioSpectrumService> current;
    if (auto live = current.lock())
        return live;
    auto created = std::make_shared<AudioSpectrumService>(Platform::createAudioLoopbackCapture());
    current = created;
    return created;
}

AudioSpectrumService::AudioSpectrumService(std::unique_ptr<Platform::AudioLoopbackCapture> capture,
                                           SpectrumProcessor::Clock clock)
    : m_source(std::move(capture))
    , m_analyzer(kInitialSampleRate, std::move(clock))
{
    connect(&m_source, &AudioLoopbackSource::chunkReady, &m_analyzer, &SpectrumAnalyzer::addSamples,
            Qt::QueuedConnection);
    connect(&m_analyzer, &SpectrumAnalyzer::bandsUpdated, this, &AudioSpectrumService::bandsUpdated);
    connect(&m_source, &AudioLoopbackSource::captureFailed, this, &AudioSpectrumService::onCaptureFailed,
            Qt::QueuedConnection);
    if (!m_source.start()) {
        LOG_WARNING << "Audio loopback capture failed to start";
        onCaptureFailed(Platform::AudioCaptureFailure::Lost);
    }
}

void AudioSpectrumService::onCaptureFailed(Platform::AudioCaptureFailure failure)
{
    if (m_failure)
        return;
    m_failure = failure;
    emit captureFailed(failure);
}

AudioSpectrumService::~AudioSpectrumService()
{
    // The capture thread is joined before the analyser's thread ends, so no
    // chunk is sent to an analyser that is going away.
    m_source.stop();
}
