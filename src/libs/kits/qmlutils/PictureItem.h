#pragma once

// A picture drawn by the CPU, optionally in one colour (its shape filled with
// color, as for single-colour icons) and optionally cut to a circle (profile
// pictures). It looks the same with Qt Quick's software renderer and with
// OpenGL, where graphical effects (colour overlays, opacity masks) draw
// nothing under the software renderer and need an extra layer under OpenGL.
//
// A built-in picture (a "qrc:" resource) is decoded here, at the size it is
// drawn at (or sourceSize), once, and again only when that size or the source
// changes. Any other picture (a local file the user picked, a data URL from
// stored settings or an import) comes from outside: it is decoded in the
// limited decoding process (PictureIntake) and only the pixels it returned are
// drawn, scaled here. Until they are back, status is Loading. With animated
// set, every frame of an animation is decoded and played while the item is
// visible.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

struct DecodedPicture;
class QImageReader;

class PictureItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool round READ round WRITE setRound NOTIFY roundChanged)
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    // As Image.status: Null 0, Ready 1, Loading 2, Error 3.
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    // The picture's own size, invalid until it is known.
    Q_PROPERTY(QSize naturalSize READ naturalSize NOTIFY naturalSizeChanged)
    // Where the picture is drawn in the item, fitted (not cropped): as Image.paintedWidth and paintedHeight.
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedSizeChanged)

public:
    explicit PictureItem(QQuickItem* parent = nullptr);
    ~PictureItem() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    QSize sourceSize() const { return m_sourceSize; }
    void setSourceSize(const QSize& size);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool round() const { return m_round; }
    void setRound(bool round);
    bool crop() const { return m_crop; }
    void setCrop(bool crop);
    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    int status() const { return m_status; }
    QSize naturalSize() const { return m_naturalSize; }
    qreal paintedWidth() const;
    qreal paintedHeight() const;
    // The frame shown, for tests.
    int currentFrame() const { return m_frame; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void sourceSizeChanged();
    void colorChanged();
    void roundChanged();
    void cropChanged();
    void animatedChanged();
    void statusChanged();
    void naturalSizeChanged();
    void paintedSizeChanged();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void load();
    // A built-in picture: its natural size and status, read from its header.
    void probeBuiltIn();
    // A picture from outside, asked of the decoding process.
    void requestOutside();
    void takeOutside(std::shared_ptr<const DecodedPicture> picture);
    // The picture for a drawing size, made again when it differs.
    const QImage& pictureFor(const QSize& size);
    QImage tinted(QImage image) const;
    void setStatus(int status);
    void setNaturalSize(const QSize& size);
    void updateAnimation();
    void nextFrame();

    QUrl m_source;
    QSize m_sourceSize;
    QColor m_color = Qt::transparent;
    bool m_round = false;
    bool m_crop = false;
    bool m_animated = false;
    int m_status = 0;
    QSize m_naturalSize;
    // A built-in picture, decoded for m_decodedFor.
    QImage m_decoded;
    QSize m_decodedFor;
    // A picture from outside until its frames are scaled for m_scaledFor; an
    // animation then plays from its scaled frames alone (they are scaled
    // again from those should the size change), so that a grid of them holds
    // no full-size frames.
    std::shared_ptr<const DecodedPicture> m_outside;
    std::vector<QImage> m_scaled;
    std::vector<int> m_delays;
    QSize m_scaledFor;
    int m_frame = 0;
    QTimer m_frameTimer;
    int m_request = 0;
};
