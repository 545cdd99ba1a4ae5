#include "L06-device-features/DeviceFeatures/MusicReactive/MusicEffects.h"

#include <algorithm>
#include <cmath>

namespace music_effects {

namespace {

const QColor kBlack(0, 0, 0, 255);

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

QColor hsv(float hueDegrees, float value)
{
    return QColor::fromHsvF(hueDegrees / 360.0f, 0.95, value, 1.0);
}

float ringBrightness(float level)
{
    return 0.5f + 0.5f * clamp01(level * 1.5f);
}

} // namespace

const QVector<QPointF>& defaultLedGrid()
{
    static const QVector<QPointF> grid = [] {
        QVector<QPointF> points(kLedCount, QPointF(-1.0, -1.0));
        for (int column = 0; column < kGridColumns; ++column) {
            for (int row = 0; row < kGridRows; ++row)
                points[column * kGridRows + row] = QPointF(column / 27.0, row / 5.0);
        }
        return points;
    }();
    return grid;
}

float rotatingHue(int frame, float period)
{
    const float turns = -(float(frame) / 60.0f) / period * 360.0f;
    double hue = std::fmod(double(turns), 360.0);
    if (hue < 0.0)
        hue += 360.0;
    return float(hue) + 0.0f; // frame 0 gives -0, which is 0
}

QColor mixColors(const QColor& c1, const QColor& c2, float t)
{
    t = clamp01(t);
    const auto mix = [t](int a, int b) { return int(float(b - a) * t + float(a)); };
    return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()), 255);
}

QColor threeStopGradient(float t, const QColor& c1, const QColor& c2, const QColor& c3)
{
    if (t > 1.0f)
        return c3;
    if (t < 0.0f)
        return c1;
    if (t < 0.5f)
        return mixColors(c1, c2, 2.0f * t);
    return mixColors(c2, c3, 2.0f * (t - 0.5f));
}

QColor shadeRing(float a, float radius, float brightness, float floor, float hue, float hueOffset)
{
    if (a < 0.0f || a > radius)
        return kBlack;
    const float value = clamp01((1.0f - a / radius) * (1.0f - floor) * brightness + floor);
    const float h = float(std::fmod(double(hue) + double(hueOffset) + 720.0, 360.0));
    return hsv(h, value);
}

float sampleBands(const QVector<float>& values, float t)
{
    const int n = values.size();
    if (n == 0)
        return 0.0f;
    const float pos = t * float(n - 1);
    const int i0 = std::clamp(int(std::trunc(pos)), 0, n - 1);
    const int i1 = std::min(i0 + 1, n - 1);
    const float f = pos - float(i0);
    return clamp01((1.0f - f) * values[i0] + f * values[i1]);
}

QColor DancingNotesEffect::colorAt(float x, float y, const EffectState& state) const
{
    if (state.bands.isEmpty())
        return kBlack;
    const int column = std::clamp(int(lroundf(x * 27.0f)), 0, kGridColumns - 1);
    const int row = std::clamp(int(lroundf(y * 5.0f)), 0, kGridRows - 1);
    const float value = sampleBands(state.bands, float(column) / 27.0f);
    const long height = lroundf(float(std::pow(double(value), 0.6)) * 6.0f);
    const int up = kGridRows - 1 - row;
    if (up < height)
        return threeStopGradient(float(up) / 5.0f, state.low, state.mid, state.high);
    return kBlack;
}

QColor SurgingSoundWavesEffect::colorAt(float x, float y, const EffectState& state) const
{
    const float hue = rotatingHue(state.frame, 8.0f);
    const float energy =
        state.hold.isEmpty() ? 0.0f : float(std::pow(double(sampleBands(state.hold, clamp01(1.0f - y))), 0.5));
    const float reach = (state.loudness * 0.55f + 0.45f) * energy * (y * 0.85f + 0.15f) + 0.07f;
    if (x > reach)
        return kBlack;
    const float value = clamp01((1.0f - x / std::max(reach, 0.001f)) * 0.55f + 0.45f);
    return hsv(hue, value);
}

QColor AngelWingsEffect::colorAt(float x, float y, const EffectState& state) const
{
    const float radius = state.level * 1.02f + 0.33f;
    const float hue = rotatingHue(state.frame, 12.0f);
    const float dx = (x - 0.48f) / 0.31f;
    const float dy = y / 0.88f;
    const float distance = float(std::sqrt(double(dx * dx + dy * dy)));
    return shadeRing(distance, radius, ringBrightness(state.level), 0.15f, hue, x * 360.0f);
}

QColor BlossomingHeartEffect::colorAt(float x, float y, const EffectState& state) const
{
    const float radius = state.level * 0.9f + 0.1f;
    const float hue = rotatingHue(state.frame, 12.0f);
    const float hx = (x - 0.49f) / 0.26f;
    const float hy = (0.55f - y) / 0.44f;
    const float ring = hx * hx + hy * hy - 1.0f;
    const float curve = ring * ring * ring - hx * hx * hy * hy * hy;
    float fill = -1.0f;
    if (curve <= 0.0f)
        fill = clamp01(1.0f - float(std::pow(double(-curve), double(1.0f / 3.0f))));
    return shadeRing(fill, radius, ringBrightness(state.level), 0.15f, hue, fill / std::max(radius, 0.001f) * 240.0f);
}

} // namespace music_effects
