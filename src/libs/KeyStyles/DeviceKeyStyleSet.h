#pragma once

// The styles of a key that shows its own lighting colour. The normal, hovered
// and pressed styles are derived from `lightingColor`; the in-rectangle style
// from the preview colour (what a click would paint) and its pulsing accent.
// Derived colours go into whatever styles the references name at that moment.

#include "KeyStyles/StyleSet.h"

#include <QColor>

class DeviceKeyStyleSet : public StyleSet
{
    Q_OBJECT
    Q_PROPERTY(QColor lightingColor READ lightingColor WRITE setLightingColor NOTIFY lightingColorChanged)
    Q_PROPERTY(QColor lightingColorPreview READ lightingColorPreview WRITE setLightingColorPreview NOTIFY
                   lightingColorPreviewChanged)
    Q_PROPERTY(double lightingColorPreviewAccent READ lightingColorPreviewAccent WRITE setLightingColorPreviewAccent
                   NOTIFY lightingColorPreviewAccentChanged)

public:
    // How much livelier the hovered and pressed fills and every border are.
    static constexpr double kHoveredAccent = 0.3;
    static constexpr double kPressedAccent = 0.6;
    static constexpr double kBorderAccent = 0.2;
    static constexpr double kBaseAlpha = 0.5;

    explicit DeviceKeyStyleSet(QObject* parent = nullptr);

    QColor lightingColor() const;
    void setLightingColor(const QColor& value);
    QColor lightingColorPreview() const;
    void setLightingColorPreview(const QColor& value);
    double lightingColorPreviewAccent() const;
    void setLightingColorPreviewAccent(double value);

signals:
    void lightingColorChanged();
    void lightingColorPreviewChanged();
    void lightingColorPreviewAccentChanged();

private:
    void updateInRectStyle();

    QColor m_lightingColor;
    QColor m_lightingColorPreview;
    double m_lightingColorPreviewAccent = 0.0;
};
