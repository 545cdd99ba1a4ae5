#pragma once

// A picture of a haptic tick pattern: a base line, the pulses of the ticks
// across the width, and the dashed envelope that the speed compensation bends.
// HapticsView binds every property from the selected preset before the first
// paint.
//
//   HapticsGraphItem { tickMode: HapticsProperties.Round; amplitude: 0.4
//                      frequency: 3.0; pulseWidth: 0.3; compensation: 0.5 }

#include "L06-device-features/DeviceFeatures/Haptics/HapticsProperties.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>

class HapticsGraphItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(HapticsProperties::TickMode tickMode READ tickMode WRITE setTickMode NOTIFY tickModeChanged)
    Q_PROPERTY(double amplitude READ amplitude WRITE setAmplitude NOTIFY amplitudeChanged)
    Q_PROPERTY(double frequency READ frequency WRITE setFrequency NOTIFY frequencyChanged)
    Q_PROPERTY(double pulseWidth READ pulseWidth WRITE setPulseWidth NOTIFY pulseWidthChanged)
    Q_PROPERTY(double compensation READ compensation WRITE setCompensation NOTIFY compensationChanged)
    Q_PROPERTY(QColor baseLineColor READ baseLineColor WRITE setBaseLineColor NOTIFY baseLineColorChanged)
    Q_PROPERTY(QColor graphColor READ graphColor WRITE setGraphColor NOTIFY graphColorChanged)
    Q_PROPERTY(QColor graphShadowColor READ graphShadowColor WRITE setGraphShadowColor NOTIFY graphShadowColorChanged)

public:
    explicit HapticsGraphItem(QQuickItem* parent = nullptr);

    HapticsProperties::TickMode tickMode() const { return m_tickMode; }
    double amplitude() const { return m_amplitude; }
    double frequency() const { return m_frequency; }
    double pulseWidth() const { return m_pulseWidth; }
    double compensation() const { return m_compensation; }
    QColor baseLineColor() const { return m_baseLineColor; }
    QColor graphColor() const { return m_graphColor; }
    QColor graphShadowColor() const { return m_graphShadowColor; }

    void setTickMode(HapticsProperties::TickMode tickMode);
    void setAmplitude(double amplitude);
    void setFrequency(double frequency);
    void setPulseWidth(double pulseWidth);
    void setCompensation(double compensation);
    void setBaseLineColor(const QColor& color);
    void setGraphColor(const QColor& color);
    void setGraphShadowColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The two paths of an item of that size, in item coordinates; empty where
    // nothing is drawn. Shared by paint and the benchmark.
    struct Paths
    {
        double baseY = 0;
        QPainterPath envelope;
        QPainterPath waveform;
    };
    Paths paths(double width, double height) const;

signals:
    void tickModeChanged();
    void amplitudeChanged();
    void frequencyChanged();
    void pulseWidthChanged();
    void compensationChanged();
    void baseLineColorChanged();
    void graphColorChanged();
    void graphShadowColorChanged();

private:
    // The envelope's height at t (0 to 1 across the width).
    double envelope(double t, double ampMax) const;

    HapticsProperties::TickMode m_tickMode = HapticsProperties::TickMode::Round;
    double m_amplitude = 0.5;
    double m_frequency = 2.0;
    double m_pulseWidth = 0.5;
    double m_compensation = 0.5;
    QColor m_baseLineColor = Qt::lightGray;
    QColor m_graphColor = Qt::black;
    QColor m_graphShadowColor = Qt::black;
};
