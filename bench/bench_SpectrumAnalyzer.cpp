// The spectrum analyser's cost against the 15 ms between two analyses: one
// analysis (window, transform, bands) and addSamples for a 5 ms chunk at
// 48 kHz, with and without the analysis it may run.
//
//   build/test/bench/bench_SpectrumAnalyzer [--benchmark_filter=...]

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumMath.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kChunk = kRate * 5 / 1000; // 5 ms
constexpr double kPeriodNs = 15e6;

std::vector<float> music(int count)
{
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        samples[i] = float(0.4 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 3100 * t)
                           + 0.1 * std::sin(2 * M_PI * 9000 * t));
    }
    return samples;
}

// The wall time of one iteration as a share of the period between analyses.
class PeriodShare
{
public:
    explicit PeriodShare(benchmark::State& state) : m_state(state), m_started(std::chrono::steady_clock::now()) {}
    ~PeriodShare()
    {
        if (m_state.iterations() == 0)
            return;
        const double elapsedNs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::steady_clock::now() - m_started)
                                            .count());
        m_state.counters["% of 15 ms"] = 100.0 * elapsedNs / double(m_state.iterations()) / kPeriodNs;
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_started;
};

// The transform alone.
void fft(benchmark::State& state)
{
    const auto input = music(SpectrumMath::kFftLength);
    std::vector<std::complex<float>> buffer(SpectrumMath::kFftLength);
    PeriodShare share(state);
    for (auto _ : state) {
        for (int i = 0; i < SpectrumMath::kFftLength; ++i)
            buffer[i] = input[i];
        SpectrumMath::forwardFft(buffer.data(), SpectrumMath::kFftLength);
        benchmark::DoNotOptimize(buffer.data());
    }
}

// A 5 ms chunk whose clock reading is always due: every call analyses.
void addSamplesWithAnalysis(benchmark::State& state)
{
    std::int64_t now = 0;
    SpectrumProcessor processor(kRate, [&] { return now += 15'000'000; });
    const auto samples = music(kChunk * 64);
    int offset = 0;
    PeriodShare share(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(processor.addSamples(samples.data() + offset, kChunk, kRate));
        offset = (offset + kChunk) % (kChunk * 64);
    }
}

// A 5 ms chunk between two analyses: loudness and ring only.
void addSamplesBetweenAnalyses(benchmark::State& state)
{
    std::int64_t now = 1'000'000'000;
    SpectrumProcessor processor(kRate, [&] { return now; });
    const auto samples = music(kChunk * 64);
    processor.addSamples(samples.data(), kChunk * 8, kRate); // fills the ring and analyses once
    int offset = 0;
    PeriodShare share(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(processor.addSamples(samples.data() + offset, kChunk, kRate));
        offset = (offset + kChunk) % (kChunk * 64);
    }
}

} // namespace

BENCHMARK(fft);
BENCHMARK(addSamplesWithAnalysis);
BENCHMARK(addSamplesBetweenAnalyses);
BENCHMARK_MAIN();
