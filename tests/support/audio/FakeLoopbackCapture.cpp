#include "audio/FakeLoopbackCapture.h"

#include "kits/log/Log.h"

#include <cstring>
#include <thread>

LOG_MODULE("FakeLoopbackCapture");

namespace TestSupport {

namespace {

template <typename T>
FakeAudioPacket packetOf(int channels, int sampleRate, const QVector<T>& interleaved, Platform::AudioSampleFormat format)
{
    FakeAudioPacket packet;
    packet.data = QByteArray(reinterpret_cast<const char*>(interleaved.constData()), int(interleaved.size() * sizeof(T)));
    packet.channels = channels;
    packet.frames = channels > 0 ? interleaved.size() / channels : interleaved.size();
    packet.format = format;
    packet.sampleRate = sampleRate;
    return packet;
}

} // namespace

FakeAudioPacket FakeAudioPacket::floats(int channels, int sampleRate, const QVector<float>& interleaved)
{
    return packetOf(channels, sampleRate, interleaved, Platform::AudioSampleFormat::Float32);
}

FakeAudioPacket FakeAudioPacket::int16(int channels, int sampleRate, const QVector<qint16>& interleaved)
{
    return packetOf(channels, sampleRate, interleaved, Platform::AudioSampleFormat::Int16);
}

FakeAudioPacket FakeAudioPacket::int32(int channels, int sampleRate, const QVector<qint32>& interleaved)
{
    return packetOf(channels, sampleRate, interleaved, Platform::AudioSampleFormat::Int32);
}

FakeAudioPacket FakeAudioPacket::silence(int frames, int channels, int sampleRate)
{
    auto packet = floats(channels, sampleRate, QVector<float>(frames * channels, 0.5f));
    packet.silent = true;
    return packet;
}

void FakeLoopbackCapture::run(const std::atomic<bool>& running, Receiver& receiver)
{
    ++m_state->runs;
    m_state->inRun = true;
    const Script& script = m_state->script;
    if (script.failAtStart) {
        LOG_ERROR << "Opening the fake output failed";
        receiver.failed(Platform::AudioCaptureFailure::NoServer);
        m_state->inRun = false;
        return;
    }
    for (const auto& pass : script.passes) {
        if (!running)
            break;
        for (const auto& fake : pass) {
            Platform::AudioPacket packet;
            packet.data = fake.data.isEmpty() ? nullptr : fake.data.constData();
            packet.frames = fake.frames;
            packet.channels = fake.channels;
            packet.format = fake.format;
            packet.sampleRate = fake.sampleRate;
            packet.silent = fake.silent;
            receiver.packet(packet);
        }
        receiver.passEnded();
        ++m_state->passesDelivered;
        std::this_thread::sleep_for(script.idle);
    }
    if (script.after == AfterScript::StopDelivering) {
        while (running)
            std::this_thread::sleep_for(script.idle);
    } else if (running) {
        receiver.failed(Platform::AudioCaptureFailure::Lost);
    }
    m_state->inRun = false;
}

} // namespace TestSupport
