#include "KeyStyles/DeviceKeyStyleSet.h"

#include "kits/qmlutils/QmlUtils.h"

namespace {

// The fill and a livelier border of the same colour.
void paint(Style* style, const QColor& fill)
{
    if (!style)
        return;
    style->setBorderColor(QmlUtils::colorMakeAccent(fill, DeviceKeyStyleSet::kBorderAccent));
    style->setColor(fill);
}

} // namespace

DeviceKeyStyleSet::DeviceKeyStyleSet(QObject* parent) : StyleSet(parent)
{
    for (Style* style : {normal(), normalHovered(), normalPressed(), normalInRect()})
        style->setBorderWidth(1);
}

QColor DeviceKeyStyleSet::lightingColor() const
{
    return m_lightingColor;
}

void DeviceKeyStyleSet::setLightingColor(const QColor& value)
{
    if (value == m_lightingColor)
        return;
    m_lightingColor = value;
    emit lightingColorChanged();

    const QColor base = QmlUtils::colorChangeAlpha(value, kBaseAlpha);
    paint(normal(), base);
    paint(normalHovered(), QmlUtils::colorMakeAccent(base, kHoveredAccent));
    paint(normalPressed(), QmlUtils::colorMakeAccent(base, kPressedAccent));
}

QColor DeviceKeyStyleSet::lightingColorPreview() const
{
    return m_lightingColorPreview;
}

void DeviceKeyStyleSet::setLightingColorPreview(const QColor& value)
{
    if (value == m_lightingColorPreview)
        return;
    m_lightingColorPreview = value;
    emit lightingColorPreviewChanged();
    updateInRectStyle();
}

double DeviceKeyStyleSet::lightingColorPreviewAccent() const
{
    return m_lightingColorPreviewAccent;
}

void DeviceKeyStyleSet::setLightingColorPreviewAccent(double value)
{
    if (qFuzzyCompare(value, m_lightingColorPreviewAccent))
        return;
    m_lightingColorPreviewAccent = value;
    emit lightingColorPreviewAccentChanged();
    updateInRectStyle();
}

void DeviceKeyStyleSet::updateInRectStyle()
{
    Style* style = normalInRect();
    if (!style)
        return;
    const double accent = m_lightingColorPreviewAccent;
    style->setBorderColor(QmlUtils::colorMakeAccent(m_lightingColorPreview, accent + kBorderAccent));
    style->setColor(QmlUtils::colorMakeAccent(m_lightingColorPreview, accent));
}
