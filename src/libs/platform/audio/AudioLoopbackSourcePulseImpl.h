#pragma once

// Loopback capture through the PulseAudio client library: records the monitor
// of the server's default output as 32-bit float at that output's rate and
// channel count. PipeWire's PulseAudio server answers the same way.
//
// The connection never starts a sound server; without one the capture logs one
// error and ends. Everything, the library's main loop included, runs on the
// capture thread, which sleeps in the main loop until the server sends
// something or wake() interrupts it.

#include "platform/audio/AudioLoopbackCapture.h"

#include <chrono>
#include <mutex>

struct pa_mainloop;

namespace Platform {

class AudioLoopbackSourcePulseImpl final : public AudioLoopbackCapture
{
public:
    // The fragment period asked of the server: the capture wakes about once
    // per fragment, and each pass is one fragment's samples. 20 ms is the
    // frame period of the colour stream, so no frame waits for sound.
    static constexpr std::chrono::milliseconds kRequestedFragmentPeriod{20};

    void run(const std::atomic<bool>& running, Receiver& receiver) override;
    void wake() override;

private:
    std::mutex m_loopMutex;
    pa_mainloop* m_loop = nullptr; // while run() has one; guarded by m_loopMutex
};

} // namespace Platform
