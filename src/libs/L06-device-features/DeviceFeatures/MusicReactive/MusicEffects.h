#pragma once

// The four music-reactive effects: pure functions from an LED position and the
// state of the music (bands, their decaying peaks, loudness, level, frame) to a
// colour. Positions are in 0..1 with y growing downwards; a position with a
// negative coordinate is an LED no effect lights.
//
// Arithmetic is single precision except where a step is marked double: those
// steps are what keep the colours identical from one build to the next, and
// the tests compare exact values.

#include <QColor>
#include <QPointF>
#include <QVector>

namespace music_effects {

struct EffectState
{
    QVector<float> bands;    // the last bands received, 0..1, index 0 lowest
    QVector<float> hold;     // one decaying peak per band
    float loudness = 0.0f;   // 0..1
    float level = 0.0f;      // the normalised music energy, 0..1
    int frame = 0;           // ticks since switching on
    QColor low{0, 255, 0};
    QColor mid{255, 255, 0};
    QColor high{255, 0, 0};
};

class IMusicEffect
{
public:
    enum PositionMode { DevicePositions = 0, DefaultGrid = 1 };

    virtual ~IMusicEffect() = default;
    // Which positions the effect is drawn on.
    virtual int positionMode() const = 0;
    virtual QColor colorAt(float x, float y, const EffectState& state) const = 0;
};

class MusicEffectBase : public IMusicEffect
{
public:
    int positionMode() const override { return DevicePositions; }
};

// A spectrum of 28 bars, 6 cells high, on the default grid.
class DancingNotesEffect : public MusicEffectBase
{
public:
    int positionMode() const override { return DefaultGrid; }
    QColor colorAt(float x, float y, const EffectState& state) const override;
};

// Horizontal bars from the left edge, low bands at the bottom.
class SurgingSoundWavesEffect : public MusicEffectBase
{
public:
    QColor colorAt(float x, float y, const EffectState& state) const override;
};

// An ellipse centred at the top middle that grows with the level.
class AngelWingsEffect : public MusicEffectBase
{
public:
    QColor colorAt(float x, float y, const EffectState& state) const override;
};

// A heart that fills with the level.
class BlossomingHeartEffect : public MusicEffectBase
{
public:
    QColor colorAt(float x, float y, const EffectState& state) const override;
};

constexpr int kLedCount = 170;
constexpr int kGridColumns = 28;
constexpr int kGridRows = 6;

// 170 points: column c, row r at index c * 6 + r is (c / 27, r / 5); the last
// two are (-1, -1).
const QVector<QPointF>& defaultLedGrid();

// Degrees in 0..360, one full turn backwards every period * 60 frames.
float rotatingHue(int frame, float period);
// Per channel (c2 - c1) * t + c1, t clamped to 0..1, truncated; opaque.
QColor mixColors(const QColor& c1, const QColor& c2, float t);
QColor threeStopGradient(float t, const QColor& c1, const QColor& c2, const QColor& c3);
// Brightness falling from the centre (a = 0) to the rim (a = radius); black outside.
QColor shadeRing(float a, float radius, float brightness, float floor, float hue, float hueOffset);
// The list read at fraction t (0..1) with linear interpolation; 0 for an empty list.
float sampleBands(const QVector<float>& values, float t);

} // namespace music_effects
