#pragma once

// The pieces of the spectrum analysis that do not keep state: the window, the
// transform and the band edges.

#include <array>
#include <complex>

namespace SpectrumMath {

inline constexpr int kFftLength = 1024;
inline constexpr int kBandCount = 22;
inline constexpr int kFirstBin = 1;
inline constexpr int kLastBin = kFftLength / 2 - 1;
inline constexpr float kLowestEdgeHz = 50.0f;
inline constexpr float kHighestEdgeHz = 16000.0f;

// The symmetric Hann window over kFftLength samples: w[i] = 0.5 (1 - cos(2 pi i / 1023)).
const std::array<float, kFftLength>& hannWindow();

// Forward radix-2 transform in place, X[k] = sum x[n] e^(-2 pi i k n / N).
// `n` is a power of two; fewer than two elements are left as they are.
void forwardFft(std::complex<float>* data, int n);

// The bins a band reads, both ends included, within kFirstBin..kLastBin.
struct BinRange
{
    int lo = kFirstBin;
    int hi = kFirstBin + 1;
};

// The bands' bins at a sample rate: kBandCount bands evenly spaced on a
// logarithmic scale from 50 Hz to half the rate or 16 kHz, whichever is lower.
std::array<BinRange, kBandCount> bandBins(int sampleRate);

} // namespace SpectrumMath
