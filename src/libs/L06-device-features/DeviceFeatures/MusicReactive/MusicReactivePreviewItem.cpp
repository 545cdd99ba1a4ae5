#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactivePreviewItem.h"

#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"

#include <QPainter>

#include <algorithm>

MusicReactivePreviewItem::MusicReactivePreviewItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setPerformanceHint(QQuickPaintedItem::FastFBOResizing);
    updateImplicitSize();
}

IMusicReactive* MusicReactivePreviewItem::source() const
{
    return m_source.data();
}

void MusicReactivePreviewItem::setSource(IMusicReactive* source)
{
    if (source == m_source.data())
        return;
    if (m_colorsConnection)
        disconnect(m_colorsConnection);
    m_source = source;
    if (source)
        m_colorsConnection = connect(source, &IMusicReactive::ledColorsChanged, this, [this] { update(); });
    emit sourceChanged();
    updateImplicitSize();
    update();
}

void MusicReactivePreviewItem::setCellSize(int size)
{
    if (size == m_cellSize || size <= 0)
        return;
    m_cellSize = size;
    updateImplicitSize();
    emit cellSizeChanged();
    update();
}

void MusicReactivePreviewItem::setSpacing(int spacing)
{
    if (spacing == m_spacing || spacing < 0)
        return;
    m_spacing = spacing;
    updateImplicitSize();
    emit spacingChanged();
    update();
}

void MusicReactivePreviewItem::updateImplicitSize()
{
    setImplicitSize(m_cellSize * kColumns + m_spacing * (kColumns - 1), m_cellSize * kRows + m_spacing * (kRows - 1));
}

void MusicReactivePreviewItem::paint(QPainter* painter)
{
    if (!m_source)
        return;
    const QVariantList colors = m_source->ledColors();
    if (colors.isEmpty())
        return;

    const qreal cellWidth = width() / kColumns;
    const qreal cellHeight = height() / kRows;
    const qreal side = std::min(cellWidth, cellHeight) - m_spacing;
    if (side <= 0)
        return;
    const qreal radius = side * kCornerRatio;

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const int count = std::min<int>(colors.size(), kColumns * kRows);
    for (int i = 0; i < count; ++i) {
        const int column = i / kRows;
        const int row = i % kRows;
        // A QColor is taken as it is, anything else converted (invalid when it cannot be).
        painter->setBrush(QBrush(colors.at(i).value<QColor>(), Qt::SolidPattern));
        painter->drawRoundedRect(QRectF(column * cellWidth + (cellWidth - side) / 2,
                                        row * cellHeight + (cellHeight - side) / 2, side, side),
                                 radius, radius, Qt::AbsoluteSize);
    }
}
