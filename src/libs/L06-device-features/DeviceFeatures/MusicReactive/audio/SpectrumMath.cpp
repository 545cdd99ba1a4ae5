#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace SpectrumMath {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

const std::array<float, kFftLength>& hannWindow()
{
    static const std::array<float, kFftLength> window = [] {
        std::array<float, kFftLength> w{};
        for (int i = 0; i < kFftLength; ++i)
            w[i] = float(0.5 * (1.0 - std::cos(2.0 * kPi * i / (kFftLength - 1))));
        return w;
    }();
    return window;
}

void forwardFft(std::complex<float>* data, int n)
{
    if (n < 2)
        return;

    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        while (j & bit) {
            j ^= bit;
            bit >>= 1;
        }
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }

    // Plain float arithmetic: std::complex's operator* takes a slow path that
    // guards against infinities, which the samples never hold.
    for (int len = 2; len <= n; len <<= 1) {
        const float angle = float(-2.0 * kPi / len);
        const float stepRe = float(std::cos(double(angle)));
        const float stepIm = float(std::sin(double(angle)));
        const int half = len / 2;
        for (int start = 0; start < n; start += len) {
            float wRe = 1.0f;
            float wIm = 0.0f;
            for (int j = 0; j < half; ++j) {
                std::complex<float>& a = data[start + j];
                std::complex<float>& b = data[start + j + half];
                const float vRe = wRe * b.real() - wIm * b.imag();
                const float vIm = wRe * b.imag() + wIm * b.real();
                b = {a.real() - vRe, a.imag() - vIm};
                a = {a.real() + vRe, a.imag() + vIm};
                const float nextRe = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = nextRe;
            }
        }
    }
}

std::array<BinRange, kBandCount> bandBins(int sampleRate)
{
    sampleRate = std::max(sampleRate, 1);
    const float low = std::log(kLowestEdgeHz);
    const float high = std::log(std::min(float(sampleRate) * 0.5f, kHighestEdgeHz));
    const float span = high - low;
    const float binWidth = float(sampleRate) * (1.0f / kFftLength);

    std::array<BinRange, kBandCount> bins{};
    for (int i = 0; i < kBandCount; ++i) {
        const float lower = std::exp(low + float(i) * span / kBandCount);
        const float upper = std::exp(low + float(i + 1) * span / kBandCount);
        // Below 100 Hz the edges lie above the last bin; kept in range so that
        // an odd rate never reads past the spectrum.
        const int lo = std::clamp(int(lower / binWidth), kFirstBin, kLastBin - 1);
        int hi = std::min(int(std::min(upper / binWidth, float(kLastBin))), kLastBin);
        if (hi <= lo)
            hi = lo + 1;
        bins[i] = {lo, hi};
    }
    return bins;
}

} // namespace SpectrumMath
