#pragma once

// A picture (a file, a resource or a data URL) drawn by the CPU, optionally in one colour (its shape filled with
// color, as for single-colour icons) and optionally cut to a circle (profile
// pictures). It looks the same with Qt Quick's software renderer and with
// OpenGL, where graphical effects (colour overlays, opacity masks) draw
// nothing under the software renderer and need an extra layer under OpenGL.
//
// The picture is decoded at the size it is drawn at (or sourceSize), once,
// and again only when that size or the source changes.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>

class QBuffer;
class QImageReader;

class PictureItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool round READ round WRITE setRound NOTIFY roundChanged)
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged)
    // As Image.status: Null 0, Ready 1, Loading 2, Error 3.
    Q_PROPERTY(int status READ status NOTIFY statusChanged)

public:
    explicit PictureItem(QQuickItem* parent = nullptr);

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
    int status() const { return m_status; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void sourceSizeChanged();
    void colorChanged();
    void roundChanged();
    void cropChanged();
    void statusChanged();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Reads the picture's natural size (for the implicit size) and its status.
    void probe();
    // The decoded picture for a drawing size, decoded again when it differs.
    const QImage& pictureFor(const QSize& size);
    void setStatus(int status);
    // Reads from the file or resource, or from the bytes of a data URL (through buffer).
    void openReader(QImageReader& reader, QBuffer& buffer) const;

    QUrl m_source;
    QByteArray m_embedded; // a data URL's picture
    QSize m_sourceSize;
    QColor m_color = Qt::transparent;
    bool m_round = false;
    bool m_crop = false;
    int m_status = 0;
    QSize m_naturalSize;
    QImage m_decoded;
    QSize m_decodedFor;
};
