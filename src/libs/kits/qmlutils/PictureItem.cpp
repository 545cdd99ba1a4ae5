#include "kits/qmlutils/PictureItem.h"

#include "kits/pictures/PictureLimits.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace {

constexpr int kNull = 0;
constexpr int kReady = 1;
constexpr int kError = 3;


// The bytes of a "data:image/...;base64," URL; empty for any other.
QByteArray embeddedBytes(const QUrl& url)
{
    if (url.scheme() != QLatin1String("data"))
        return {};
    const QByteArray text = url.toEncoded();
    const int comma = text.indexOf(',');
    if (comma < 0 || !text.left(comma).endsWith(";base64"))
        return {};
    return QByteArray::fromBase64(QByteArray::fromPercentEncoding(text.mid(comma + 1)));
}

} // namespace

PictureItem::PictureItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PictureItem::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    m_embedded = embeddedBytes(source);
    m_decoded = QImage();
    m_decodedFor = QSize();
    probe();
    update();
    emit sourceChanged();
}

void PictureItem::setSourceSize(const QSize& size)
{
    if (m_sourceSize == size)
        return;
    m_sourceSize = size;
    update();
    emit sourceSizeChanged();
}

void PictureItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_decodedFor = QSize(); // tinted while decoding
    update();
    emit colorChanged();
}

void PictureItem::setRound(bool round)
{
    if (m_round == round)
        return;
    m_round = round;
    update();
    emit roundChanged();
}

void PictureItem::setCrop(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    update();
    emit cropChanged();
}

void PictureItem::setStatus(int status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void PictureItem::probe()
{
    if (m_source.isEmpty()) {
        m_naturalSize = QSize();
        setStatus(kNull);
        return;
    }
    QBuffer buffer(&m_embedded);
    QImageReader reader;
    openReader(reader, buffer);
    // Measured before the first decode, in the format the reader goes by (a
    // file's name may choose it): a GIF's header names its first frame, not its canvas.
    const QByteArray format = reader.format();
    const bool measured =
        m_embedded.isEmpty()
            ? PictureLimits::fileProblem(reader.fileName(), PictureLimits::Scope::Picture, format).isEmpty()
            : PictureLimits::problem(buffer, PictureLimits::Scope::Picture, format).isEmpty();
    m_naturalSize = measured && reader.canRead() ? reader.size() : QSize();
    setImplicitSize(m_naturalSize.width(), m_naturalSize.height());
    setStatus(m_naturalSize.isValid() ? kReady : kError);
}

void PictureItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PictureItem::openReader(QImageReader& reader, QBuffer& buffer) const
{
    if (m_embedded.isEmpty()) {
        reader.setFileName(QmlUtils::pathOf(m_source));
        return;
    }
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
}

const QImage& PictureItem::pictureFor(const QSize& size)
{
    if (size == m_decodedFor || m_status != kReady)
        return m_decoded;
    m_decodedFor = size;
    QBuffer buffer(&m_embedded);
    QImageReader reader;
    openReader(reader, buffer);
    reader.setAutoTransform(true);
    // Fitted or cropped into size, keeping the picture's proportions.
    reader.setScaledSize(m_naturalSize.scaled(size, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
    m_decoded = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_decoded.isNull()) {
        setStatus(kError);
        return m_decoded;
    }
    if (m_color.alpha() > 0) {
        QPainter tint(&m_decoded);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(m_decoded.rect(), m_color);
    }
    return m_decoded;
}

void PictureItem::paint(QPainter* painter)
{
    const QSizeF box = size();
    if (box.isEmpty() || m_status != kReady)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize wanted = m_sourceSize.isValid() && !m_sourceSize.isEmpty()
                             ? m_sourceSize
                             : (box * ratio).toSize();
    const QImage& picture = pictureFor(wanted);
    if (picture.isNull())
        return;
    // Centred in the item, fitted or cropped as decoded.
    QSizeF drawn = QSizeF(picture.size()).scaled(box, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_round) {
        QPainterPath circle;
        circle.addEllipse(QRectF(QPointF(0, 0), box));
        painter->setClipPath(circle);
    } else if (m_crop) {
        painter->setClipRect(QRectF(QPointF(0, 0), box));
    }
    painter->drawImage(target, picture);
}
