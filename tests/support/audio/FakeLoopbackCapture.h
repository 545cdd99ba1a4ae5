#pragma once

// A loopback capture that plays a script on the capture thread: passes of
// packets (frames, channels, format, silent flag), one pass per idle period.
// After the script the device either stops delivering (the capture idles until
// stopped) or vanishes (the capture returns, the capture lost). A failure at
// start logs an error and returns at once, as a capture without a sound server
// does.

#include "platform/audio/AudioLoopbackCapture.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <atomic>
#include <chrono>
#include <memory>

namespace TestSupport {

struct FakeAudioPacket
{
    QByteArray data; // interleaved frames
    int frames = 0;
    int channels = 0;
    Platform::AudioSampleFormat format = Platform::AudioSampleFormat::Float32;
    int sampleRate = 48000;
    bool silent = false;

    static FakeAudioPacket floats(int channels, int sampleRate, const QVector<float>& interleaved);
    static FakeAudioPacket int16(int channels, int sampleRate, const QVector<qint16>& interleaved);
    static FakeAudioPacket int32(int channels, int sampleRate, const QVector<qint32>& interleaved);
    // Flagged silent, with data that is not zero, as a device may leave it.
    static FakeAudioPacket silence(int frames, int channels, int sampleRate);
};

class FakeLoopbackCapture final : public Platform::AudioLoopbackCapture
{
public:
    enum class AfterScript { StopDelivering, Vanish };

    struct Script
    {
        bool failAtStart = false;
        QList<QList<FakeAudioPacket>> passes;
        AfterScript after = AfterScript::StopDelivering;
        std::chrono::milliseconds idle{1};
    };

    // Shared with the test, which keeps it when the capture is handed over.
    struct State
    {
        Script script;
        std::atomic<int> runs{0};
        std::atomic<int> passesDelivered{0};
        std::atomic<bool> inRun{false};
    };

    explicit FakeLoopbackCapture(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void run(const std::atomic<bool>& running, Receiver& receiver) override;

private:
    std::shared_ptr<State> m_state;
};

} // namespace TestSupport
