#include "L06-device-features/DeviceFeatures/Haptics/HapticsGraphItem.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Where the drawing starts, right of the item's left edge.
constexpr double kInset = 5;
// The base line sits at 6/7 of the height; a full pulse reaches 4.5/7 above it.
constexpr double kSevenths = 7;
constexpr double kBaseSevenths = 6;
constexpr double kPulseSevenths = 4.5;
constexpr double kEnvelopeStep = 5;

// Qt's fuzzy comparison for doubles, which also holds at zero.
bool sameValue(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

template <typename T, typename Signal>
void change(HapticsGraphItem* item, T& stored, const T& value, bool same, Signal signal)
{
    if (same)
        return;
    stored = value;
    emit (item->*signal)();
    item->update();
}

void extend(QPainterPath& path, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (path.elementCount() == 0)
        path.moveTo(x, y);
    else
        path.lineTo(x, y);
}

QPen pen(QColor color, int alpha, double width, Qt::PenStyle style = Qt::SolidLine)
{
    if (alpha >= 0)
        color.setAlpha(alpha);
    return QPen(color, width, style, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

HapticsGraphItem::HapticsGraphItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void HapticsGraphItem::setTickMode(HapticsProperties::TickMode tickMode)
{
    change(this, m_tickMode, tickMode, m_tickMode == tickMode, &HapticsGraphItem::tickModeChanged);
}

void HapticsGraphItem::setAmplitude(double amplitude)
{
    change(this, m_amplitude, amplitude, sameValue(m_amplitude, amplitude), &HapticsGraphItem::amplitudeChanged);
}

void HapticsGraphItem::setFrequency(double frequency)
{
    change(this, m_frequency, frequency, sameValue(m_frequency, frequency), &HapticsGraphItem::frequencyChanged);
}

void HapticsGraphItem::setPulseWidth(double pulseWidth)
{
    change(this, m_pulseWidth, pulseWidth, sameValue(m_pulseWidth, pulseWidth), &HapticsGraphItem::pulseWidthChanged);
}

void HapticsGraphItem::setCompensation(double compensation)
{
    change(this, m_compensation, compensation, sameValue(m_compensation, compensation),
           &HapticsGraphItem::compensationChanged);
}

void HapticsGraphItem::setBaseLineColor(const QColor& color)
{
    change(this, m_baseLineColor, color, m_baseLineColor == color, &HapticsGraphItem::baseLineColorChanged);
}

void HapticsGraphItem::setGraphColor(const QColor& color)
{
    change(this, m_graphColor, color, m_graphColor == color, &HapticsGraphItem::graphColorChanged);
}

void HapticsGraphItem::setGraphShadowColor(const QColor& color)
{
    change(this, m_graphShadowColor, color, m_graphShadowColor == color, &HapticsGraphItem::graphShadowColorChanged);
}

double HapticsGraphItem::envelope(double t, double ampMax) const
{
    // Flat up to the end of the first pulse period, then bent by the compensation.
    const double s = 0.95 / m_frequency;
    const double u = std::max(0.0, t - s) / (1 - s);
    return ampMax * (1 + (m_compensation - 0.5) * u * u * 2 / 3);
}

HapticsGraphItem::Paths HapticsGraphItem::paths(double width, double height) const
{
    Paths paths;
    paths.baseY = height / kSevenths * kBaseSevenths;
    const double ampMax = height / kSevenths * kPulseSevenths * m_amplitude;

    for (double x = 0; x <= width; x += kEnvelopeStep)
        extend(paths.envelope, x + kInset, paths.baseY - envelope(x / width, ampMax));

    const bool round = m_tickMode == HapticsProperties::TickMode::Round;
    const double edge = std::max((1 - m_pulseWidth) * 0.1, 0.02);
    // A pulse keeps the height found at its first sample.
    std::optional<double> pulse;
    double pulseHeight = 0;
    for (int i = 0; i < width; ++i) {
        const double t = i / width;
        const double phase = t * m_frequency;
        const double k = std::floor(phase);
        const double f = phase - k;
        double v = 0;
        if (f <= m_pulseWidth) {
            if (pulse != k) {
                pulse = k;
                if (round)
                    pulseHeight = envelope((k + m_pulseWidth / 2) / m_frequency, ampMax);
                else if (m_compensation > 0.5)
                    pulseHeight = envelope(t, ampMax);
                else
                    pulseHeight = envelope((k + m_pulseWidth) / m_frequency, ampMax);
            }
            const double p = f / m_pulseWidth;
            if (round)
                v = std::sin(p * M_PI) * pulseHeight;
            else if (p < edge)
                v = p / edge * pulseHeight;
            else if (p < 1 - edge)
                v = pulseHeight;
            else
                v = pulseHeight * std::max(0.0, 1 - (p - (1 - edge)) / edge);
        }
        extend(paths.waveform, i + kInset, paths.baseY - v);
    }
    return paths;
}

void HapticsGraphItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    const double w = width();
    const double h = height();
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    const Paths drawn = paths(w, h);

    painter->setPen(pen(m_baseLineColor, -1, 4));
    painter->drawLine(int(kInset), int(drawn.baseY), int(w + kInset), int(drawn.baseY));

    const std::pair<int, double> shadows[] = {{15, 9}, {20, 7}, {25, 5}};
    for (const auto& [alpha, penWidth] : shadows) {
        painter->setPen(pen(m_graphShadowColor, alpha, penWidth));
        painter->drawPath(drawn.waveform);
    }
    painter->setPen(pen(m_graphColor, -1, 3));
    painter->drawPath(drawn.waveform);
    painter->setPen(pen(m_graphColor, 40, 2, Qt::DashLine));
    painter->drawPath(drawn.envelope);
}
