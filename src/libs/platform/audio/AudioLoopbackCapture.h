#pragma once

// Loopback capture of what the computer plays: the mix of the default output,
// handed out packet by packet on the capture thread.
//
// run() is called on a thread of its own and returns when the capture ends:
// when the running flag clears, or after a failure, which the capture logs
// once and tells the receiver (failed) before it returns. Between passes it
// sleeps until data comes; whoever clears the flag calls wake() next, so that a
// capture waiting for data sees the stop at once.
//
// Packets that were ready together form one pass: the capture calls packet()
// for each, then passEnded() once. Packets of a pass arrive in stream order.

#include <atomic>
#include <memory>

namespace Platform {

enum class AudioSampleFormat {
    Float32, // IEEE float, native byte order
    Int16,   // signed, native byte order
    Int32,   // signed, native byte order
    Other,   // any other layout; it carries no usable samples
};

struct AudioPacket
{
    // Interleaved frames of `channels` samples each. May be null for a silent packet.
    const void* data = nullptr;
    int frames = 0;
    int channels = 0;
    AudioSampleFormat format = AudioSampleFormat::Other;
    int sampleRate = 0; // Hz
    // Nothing was played during these frames (or the stream had a hole there):
    // they count as zeros whatever `data` holds.
    bool silent = false;
};

// Why a capture ended before it was stopped.
enum class AudioCaptureFailure {
    NoServer, // there is no sound server to connect to
    NoOutput, // the server has no output whose sound could be captured
    Lost,     // the capture could not be set up, or broke off
};

class AudioLoopbackCapture
{
public:
    class Receiver
    {
    public:
        virtual void packet(const AudioPacket& packet) = 0;
        virtual void passEnded() = 0;
        virtual void failed(AudioCaptureFailure failure) { static_cast<void>(failure); }

    protected:
        ~Receiver() = default;
    };

    virtual ~AudioLoopbackCapture() = default;
    virtual void run(const std::atomic<bool>& running, Receiver& receiver) = 0;
    // Makes a run() that waits look at the running flag now. Any thread; harmless
    // when no run() waits.
    virtual void wake() {}
};

// The capture of this system: on Linux, the sound server's monitor of the
// default output (PulseAudio, or PipeWire's PulseAudio server).
std::unique_ptr<AudioLoopbackCapture> createAudioLoopbackCapture();

} // namespace Platform
