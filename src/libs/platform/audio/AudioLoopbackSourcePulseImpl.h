#pragma once

// Loopback capture through the PulseAudio client library: records the monitor
// of the server's default output as 32-bit float at that output's rate and
// channel count. PipeWire's PulseAudio server answers the same way.
//
// The connection never starts a sound server; without one the capture logs one
// error and ends. Everything, the library's main loop included, runs on the
// capture thread.

#include "platform/audio/AudioLoopbackCapture.h"

#include <chrono>

namespace Platform {

class AudioLoopbackSourcePulseImpl final : public AudioLoopbackCapture
{
public:
    // How long a pass waits for data before it looks at the running flag again,
    // when the stream's fragment period cannot be read.
    static constexpr std::chrono::milliseconds kDefaultIdlePeriod{5};
    // The fragment period asked of the server; the idle period is half the
    // period it grants, at least 1 ms.
    static constexpr std::chrono::milliseconds kRequestedFragmentPeriod{10};

    void run(const std::atomic<bool>& running, Receiver& receiver) override;
};

} // namespace Platform
