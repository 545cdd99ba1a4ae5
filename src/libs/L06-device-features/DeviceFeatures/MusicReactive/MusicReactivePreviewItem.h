#pragma once

// The colours of a music-reactive feature drawn as the default LED grid, 28
// columns of 6 rounded squares, for a device whose lighting cannot show them
// (the virtual one). Cells follow the grid's column-major order: colour i sits
// in column i / 6, row i % 6; colours beyond the 168 cells are not drawn.
//
// The painted cells follow the item's actual size; cellSize and spacing only
// set the implicit size (558 x 118 at the defaults).

#include <QPointer>
#include <QQuickPaintedItem>

class IMusicReactive;

class MusicReactivePreviewItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(IMusicReactive* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize NOTIFY cellSizeChanged)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    static constexpr int kColumns = 28;
    static constexpr int kRows = 6;
    static constexpr int kDefaultCellSize = 18;
    static constexpr int kDefaultSpacing = 2;
    static constexpr double kCornerRatio = 0.22;

    explicit MusicReactivePreviewItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    IMusicReactive* source() const;
    void setSource(IMusicReactive* source);
    int cellSize() const { return m_cellSize; }
    void setCellSize(int size);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);

signals:
    void sourceChanged();
    void cellSizeChanged();
    void spacingChanged();

private:
    void updateImplicitSize();

    QPointer<IMusicReactive> m_source;
    QMetaObject::Connection m_colorsConnection;
    int m_cellSize = kDefaultCellSize;
    int m_spacing = kDefaultSpacing;
};
