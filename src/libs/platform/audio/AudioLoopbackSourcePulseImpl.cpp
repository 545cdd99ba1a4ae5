#include "platform/audio/AudioLoopbackSourcePulseImpl.h"

#include "kits/log/Log.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <algorithm>
#include <string>

LOG_MODULE("AudioLoopbackSourcePulseImpl");

namespace Platform {

namespace {

using std::chrono::microseconds;

// The library objects of one capture, released in reverse order.
struct Session
{
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session()
    {
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_mainloop_free(loop);
    }

    const char* errorText() const { return pa_strerror(context ? pa_context_errno(context) : PA_ERR_UNKNOWN); }
};

struct OutputFacts
{
    bool done = false;
    bool found = false;
    pa_sample_spec format{};
    pa_channel_map channels{};
    std::string monitor;
};

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    auto* facts = static_cast<OutputFacts*>(userdata);
    if (eol != 0) {
        facts->done = true;
        return;
    }
    if (facts->found || !info->monitor_source_name)
        return;
    facts->found = true;
    facts->format = info->sample_spec;
    facts->channels = info->channel_map;
    facts->monitor = info->monitor_source_name;
}

enum class Wait { Done, Stopped, Failed };

// One pass of the main loop: waits for the server (or a wake-up), then
// dispatches what arrived.
bool iterate(pa_mainloop* loop)
{
    return pa_mainloop_prepare(loop, -1) >= 0 && pa_mainloop_poll(loop) >= 0 && pa_mainloop_dispatch(loop) >= 0;
}

// Runs the main loop until `done` holds, the running flag clears, or the
// connection fails.
template <typename Done>
Wait waitUntil(Session& session, const std::atomic<bool>& running, Done done)
{
    while (!done()) {
        if (!running.load(std::memory_order_relaxed))
            return Wait::Stopped;
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(session.context)))
            return Wait::Failed;
        if (session.stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(session.stream)))
            return Wait::Failed;
        if (!iterate(session.loop))
            return Wait::Failed;
    }
    return Wait::Done;
}

// waitUntil for a step of the set-up, with one error line naming the step and
// the failure told to the receiver when the connection fails. True when the
// step is done.
template <typename Done>
bool completeStep(Session& session, const std::atomic<bool>& running, const char* failedStep,
                  AudioLoopbackCapture::Receiver& receiver, AudioCaptureFailure failure, Done done)
{
    switch (waitUntil(session, running, done)) {
    case Wait::Done: return true;
    case Wait::Stopped: return false;
    case Wait::Failed: break;
    }
    LOG_ERROR << failedStep << session.errorText();
    receiver.failed(failure);
    return false;
}

// Lends the session's main loop to wake() while run() uses it.
class LoopLoan
{
public:
    LoopLoan(std::mutex& mutex, pa_mainloop*& slot, pa_mainloop* loop) : m_mutex(mutex), m_slot(slot)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_slot = loop;
    }
    ~LoopLoan()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_slot = nullptr;
    }
    LoopLoan(const LoopLoan&) = delete;
    LoopLoan& operator=(const LoopLoan&) = delete;

private:
    std::mutex& m_mutex;
    pa_mainloop*& m_slot;
};

} // namespace

void AudioLoopbackSourcePulseImpl::wake()
{
    std::lock_guard<std::mutex> lock(m_loopMutex);
    if (m_loop)
        pa_mainloop_wakeup(m_loop);
}

void AudioLoopbackSourcePulseImpl::run(const std::atomic<bool>& running, Receiver& receiver)
{
    Session session;
    session.loop = pa_mainloop_new();
    if (!session.loop) {
        LOG_ERROR << "Creating the PulseAudio main loop failed";
        receiver.failed(AudioCaptureFailure::Lost);
        return;
    }
    // Lent before the flag is first read, and taken back before the session
    // frees the loop: a stop is never missed, and never wakes a freed loop.
    const LoopLoan loan(m_loopMutex, m_loop, session.loop);
    session.context = pa_context_new(pa_mainloop_get_api(session.loop), "Zelmar");
    if (!session.context) {
        LOG_ERROR << "Creating the PulseAudio context failed";
        receiver.failed(AudioCaptureFailure::Lost);
        return;
    }

    // Never autospawn: the program uses the user's sound server or none.
    const char* const connectFailed = "Connecting to the PulseAudio server failed: ";
    if (pa_context_connect(session.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        LOG_ERROR << connectFailed << session.errorText();
        receiver.failed(AudioCaptureFailure::NoServer);
        return;
    }
    if (!completeStep(session, running, connectFailed, receiver, AudioCaptureFailure::NoServer,
                      [&] { return pa_context_get_state(session.context) == PA_CONTEXT_READY; }))
        return;

    OutputFacts output;
    pa_operation* lookup = pa_context_get_sink_info_by_name(session.context, "@DEFAULT_SINK@", onSinkInfo, &output);
    if (!lookup) {
        LOG_ERROR << "Looking up the default output failed: " << session.errorText();
        receiver.failed(AudioCaptureFailure::NoOutput);
        return;
    }
    const Wait looked = waitUntil(session, running, [&] { return output.done; });
    if (!output.done)
        pa_operation_cancel(lookup);
    pa_operation_unref(lookup);
    if (looked == Wait::Stopped)
        return;
    if (looked == Wait::Failed || !output.found) {
        LOG_ERROR << "Looking up the default output failed: " << session.errorText();
        receiver.failed(AudioCaptureFailure::NoOutput);
        return;
    }

    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, output.format.rate, output.format.channels};
    LOG_DEBUG << "PulseAudio loopback: " << int(format.channels) << " ch, " << format.rate << " Hz, 32 bits";

    session.stream = pa_stream_new(session.context, "Loopback capture", &format, &output.channels);
    if (!session.stream) {
        LOG_ERROR << "Creating the PulseAudio stream failed: " << session.errorText();
        receiver.failed(AudioCaptureFailure::Lost);
        return;
    }
    pa_buffer_attr wanted;
    wanted.maxlength = uint32_t(-1);
    wanted.tlength = uint32_t(-1);
    wanted.prebuf = uint32_t(-1);
    wanted.minreq = uint32_t(-1);
    wanted.fragsize = uint32_t(pa_usec_to_bytes(microseconds(kRequestedFragmentPeriod).count(), &format));
    // Never moved: when the output goes away the capture ends rather than
    // following the server to another source, such as a microphone.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    const char* const recordFailed = "Recording the monitor of the default output failed: ";
    if (pa_stream_connect_record(session.stream, output.monitor.c_str(), &wanted, flags) < 0) {
        LOG_ERROR << recordFailed << session.errorText();
        receiver.failed(AudioCaptureFailure::Lost);
        return;
    }
    if (!completeStep(session, running, recordFailed, receiver, AudioCaptureFailure::Lost,
                      [&] { return pa_stream_get_state(session.stream) == PA_STREAM_READY; }))
        return;

    const size_t frameBytes = pa_frame_size(&format);
    AudioPacket packet;
    packet.channels = format.channels;
    packet.format = AudioSampleFormat::Float32;
    packet.sampleRate = int(format.rate);

    while (running.load(std::memory_order_relaxed)) {
        if (!iterate(session.loop) || !PA_CONTEXT_IS_GOOD(pa_context_get_state(session.context))
            || pa_stream_get_state(session.stream) != PA_STREAM_READY) {
            LOG_ERROR << "The PulseAudio capture stopped: " << session.errorText();
            receiver.failed(AudioCaptureFailure::Lost);
            return;
        }
        bool delivered = false;
        while (running.load(std::memory_order_relaxed) && pa_stream_readable_size(session.stream) > 0) {
            const void* data = nullptr;
            size_t bytes = 0;
            if (pa_stream_peek(session.stream, &data, &bytes) < 0) {
                LOG_ERROR << "Reading from the PulseAudio stream failed: " << session.errorText();
                receiver.failed(AudioCaptureFailure::Lost);
                return;
            }
            if (bytes == 0)
                break;
            // A hole in the stream (no data, a length) is silence.
            packet.data = data;
            packet.frames = int(bytes / frameBytes);
            packet.silent = data == nullptr;
            if (packet.frames > 0) {
                receiver.packet(packet);
                delivered = true;
            }
            pa_stream_drop(session.stream);
        }
        if (delivered)
            receiver.passEnded();
    }
}

std::unique_ptr<AudioLoopbackCapture> createAudioLoopbackCapture()
{
    return std::make_unique<AudioLoopbackSourcePulseImpl>();
}

} // namespace Platform
