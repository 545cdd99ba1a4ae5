#pragma once

// The spectrum analyser's arithmetic, without its thread: takes chunks of mono
// samples and keeps 22 smoothed band levels and a loudness, each in 0..1.
//
// Every chunk updates the loudness and the ring of the newest 1024 samples.
// Once 1024 samples have arrived in total, a loud chunk runs a spectrum
// analysis at most once per kMinAnalysisInterval, and a silent chunk decays the
// bands instead. There is no reset: the ring, the gain reference and the
// levels carry over across pauses in the audio.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumMath.h"

#include <QVector>

#include <array>
#include <chrono>
#include <complex>
#include <cstdint>
#include <functional>

class SpectrumProcessor
{
public:
    // Nanoseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;
    static Clock steadyClock();

    static constexpr std::chrono::nanoseconds kMinAnalysisInterval = std::chrono::milliseconds(15);
    static constexpr float kSilencePeak = 0.003f;
    static constexpr float kSilentDecay = 0.85f;
    static constexpr float kBandFloor = 0.005f;
    static constexpr float kAudibleLoudness = 0.001f;

    explicit SpectrumProcessor(int sampleRate, Clock clock = steadyClock());

    // One chunk, nominally in -1..1; a sampleRate of 0 or less keeps the
    // previous rate. True when bands() and loudness() are to be published.
    bool addSamples(const float* samples, int count, int sampleRate);

    const QVector<float>& bands() const { return m_bands; }
    float loudness() const { return m_loudness; }
    int sampleRate() const { return m_sampleRate; }

private:
    void updateLoudness(double meanSquare);
    bool decay();
    void analyse();

    Clock m_clock;
    int m_sampleRate;
    int m_binsRate = 0;
    std::array<SpectrumMath::BinRange, SpectrumMath::kBandCount> m_bins{};

    std::array<float, SpectrumMath::kFftLength> m_ring{};
    int m_writeIndex = 0;
    int m_fillCount = 0;

    std::array<float, SpectrumMath::kBandCount> m_rawBands{};
    QVector<float> m_bands;
    float m_gainReference = 0.0f;
    float m_loudness = 0.0f;
    std::int64_t m_lastAnalysisNs = 0;

    alignas(32) std::array<std::complex<float>, SpectrumMath::kFftLength> m_spectrum{};
    std::array<float, SpectrumMath::kFftLength / 2> m_magnitudes{};
};
