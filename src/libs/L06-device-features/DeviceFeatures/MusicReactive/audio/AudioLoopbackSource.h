#pragma once

// Captures the mix of the default output on a thread of its own and hands it
// out as chunks of mono float samples: one chunk per pass of the capture, that
// is every packet that was ready together.
//
// States: idle (not running, no thread); capturing; ended (still flagged
// running, but the capture returned after a failure, which captureFailed
// tells). An ended source does not start again: start() returns true and does
// nothing until stop() has joined the thread.

#include "platform/audio/AudioLoopbackCapture.h"

#include <QMetaType>
#include <QObject>
#include <QVector>

#include <atomic>
#include <memory>
#include <thread>

Q_DECLARE_METATYPE(Platform::AudioCaptureFailure)

class AudioLoopbackSource : public QObject, private Platform::AudioLoopbackCapture::Receiver
{
    Q_OBJECT

public:
    // With this system's capture.
    explicit AudioLoopbackSource(QObject* parent = nullptr);
    explicit AudioLoopbackSource(std::unique_ptr<Platform::AudioLoopbackCapture> capture, QObject* parent = nullptr);
    ~AudioLoopbackSource() override;

    // Starts the capture thread; false when it cannot be created.
    bool start();
    // Clears the running flag and joins the capture thread. Main thread only.
    void stop();

    // The rate of the last chunk delivered, 48000 before the first.
    int sampleRate() const { return m_sampleRate.load(std::memory_order_relaxed); }

signals:
    // Emitted on the capture thread; never empty.
    void chunkReady(QVector<float> monoSamples, int sampleRate);
    // Emitted on the capture thread when the capture ended on its own.
    void captureFailed(Platform::AudioCaptureFailure failure);

private:
    void captureLoop();
    void packet(const Platform::AudioPacket& packet) override;
    void passEnded() override;
    void failed(Platform::AudioCaptureFailure failure) override;

    std::unique_ptr<Platform::AudioLoopbackCapture> m_capture;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_sampleRate{48000};

    // The chunk being gathered, touched by the capture thread only.
    QVector<float> m_chunk;
    int m_chunkRate = 0;
};
