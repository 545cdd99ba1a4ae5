#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioLoopbackSource.h"

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioDownmix.h"

#include <system_error>

AudioLoopbackSource::AudioLoopbackSource(QObject* parent)
    : AudioLoopbackSource(Platform::createAudioLoopbackCapture(), parent)
{
}

AudioLoopbackSource::AudioLoopbackSource(std::unique_ptr<Platform::AudioLoopbackCapture> capture, QObject* parent)
    : QObject(parent)
    , m_capture(std::move(capture))
{
    qRegisterMetaType<QVector<float>>("QVector<float>");
    qRegisterMetaType<Platform::AudioCaptureFailure>();
}

AudioLoopbackSource::~AudioLoopbackSource()
{
    stop();
}

bool AudioLoopbackSource::start()
{
    if (m_running.load())
        return true;
    m_running.store(true);
    try {
        m_thread = std::thread([this] { captureLoop(); });
    } catch (const std::system_error&) {
        m_running.store(false);
        return false;
    }
    return true;
}

void AudioLoopbackSource::stop()
{
    m_running.store(false);
    // The capture sleeps until data comes: it must see the stop now.
    m_capture->wake();
    if (m_thread.joinable()) {
        m_thread.join();
        m_thread = std::thread();
    }
}

void AudioLoopbackSource::captureLoop()
{
    m_chunk.clear();
    m_capture->run(m_running, *this);
}

void AudioLoopbackSource::packet(const Platform::AudioPacket& packet)
{
    AudioDownmix::appendMono(m_chunk, packet);
    m_chunkRate = packet.sampleRate;
}

void AudioLoopbackSource::failed(Platform::AudioCaptureFailure failure)
{
    emit captureFailed(failure);
}

void AudioLoopbackSource::passEnded()
{
    if (m_chunk.isEmpty())
        return;
    QVector<float> chunk;
    chunk.reserve(m_chunk.size());
    chunk.swap(m_chunk);
    m_sampleRate.store(m_chunkRate, std::memory_order_relaxed);
    emit chunkReady(chunk, m_chunkRate);
}
