#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumProcessor.h"

#include <algorithm>
#include <cmath>

using namespace SpectrumMath;

namespace {
constexpr double kRmsFloor = 1e-6;
constexpr float kLoudnessRise = 0.4f;
constexpr float kLoudnessFall = 0.05f;
constexpr float kGainDecay = 0.995f;
constexpr float kGainFloor = 0.001f;
constexpr float kBandRise = 0.55f;
constexpr float kBandFall = 0.08f;
} // namespace

SpectrumProcessor::Clock SpectrumProcessor::steadyClock()
{
    return [] {
        return std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    };
}

SpectrumProcessor::SpectrumProcessor(int sampleRate, Clock clock)
    : m_clock(std::move(clock))
    , m_sampleRate(sampleRate > 0 ? sampleRate : 48000)
    , m_bands(kBandCount, 0.0f)
{
}

bool SpectrumProcessor::addSamples(const float* samples, int count, int sampleRate)
{
    if (sampleRate > 0)
        m_sampleRate = sampleRate;

    float peak = 0.0f;
    double sumOfSquares = 0.0;
    for (int i = 0; i < count; ++i) {
        // A sample that is not a number would poison the levels for good.
        const float x = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        peak = std::max(peak, std::fabs(x));
        sumOfSquares += double(x) * x;
        m_ring[m_writeIndex] = x;
        m_writeIndex = (m_writeIndex + 1) % kFftLength;
    }
    m_fillCount = std::min(m_fillCount + std::max(count, 0), kFftLength);
    updateLoudness(count > 0 ? sumOfSquares / count : 0.0);

    if (m_fillCount < kFftLength)
        return false;
    if (peak < kSilencePeak)
        return decay();

    const std::int64_t now = m_clock();
    if (now - m_lastAnalysisNs < std::int64_t(kMinAnalysisInterval.count()))
        return false;
    m_lastAnalysisNs = now;
    analyse();
    return true;
}

void SpectrumProcessor::updateLoudness(double meanSquare)
{
    const double rms = std::sqrt(meanSquare);
    const float target = std::clamp(float((20.0 * std::log10(std::max(rms, kRmsFloor)) + 52.0) / 40.0), 0.0f, 1.0f);
    m_loudness += (target - m_loudness) * (target > m_loudness ? kLoudnessRise : kLoudnessFall);
}

bool SpectrumProcessor::decay()
{
    bool allZero = true;
    for (float& band : m_bands) {
        band *= kSilentDecay;
        if (band < kBandFloor)
            band = 0.0f;
        allZero = allZero && band == 0.0f;
    }
    return !allZero || m_loudness > kAudibleLoudness;
}

void SpectrumProcessor::analyse()
{
    const auto& window = hannWindow();
    for (int i = 0; i < kFftLength; ++i)
        m_spectrum[i] = {window[i] * m_ring[(m_writeIndex + i) % kFftLength], 0.0f};
    forwardFft(m_spectrum.data(), kFftLength);
    for (int k = 0; k < kFftLength / 2; ++k) {
        const auto& x = m_spectrum[k];
        m_magnitudes[k] = std::sqrt(x.real() * x.real() + x.imag() * x.imag());
    }

    if (m_binsRate != m_sampleRate) {
        m_bins = bandBins(m_sampleRate);
        m_binsRate = m_sampleRate;
    }
    float peak = 0.0f;
    for (int i = 0; i < kBandCount; ++i) {
        float value = 0.0f;
        for (int k = m_bins[i].lo; k <= m_bins[i].hi; ++k)
            value = std::max(value, m_magnitudes[k]);
        m_rawBands[i] = value;
        peak = std::max(peak, value);
    }

    if (peak > m_gainReference)
        m_gainReference = peak;
    else
        m_gainReference = std::max(m_gainReference * kGainDecay, kGainFloor);

    const float scale = 1.0f / m_gainReference;
    for (int j = 0; j < kBandCount; ++j) {
        const float normalised = std::min(m_rawBands[j] * scale, 1.0f);
        float& band = m_bands[j];
        band += (normalised - band) * (normalised > band ? kBandRise : kBandFall);
    }
}
