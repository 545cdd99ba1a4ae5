#include "kits/qmlutils/PictureItem.h"

#include "kits/futures/Continuations.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/pictures/PictureIntake.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace {

constexpr int kNull = 0;
constexpr int kReady = 1;
constexpr int kLoading = 2;
constexpr int kError = 3;
// The fastest an animation plays, whatever its frames ask for.
constexpr int kMinFrameDelayMs = 20;

bool isBuiltIn(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc");
}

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
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &PictureItem::nextFrame);
}

PictureItem::~PictureItem() = default;

void PictureItem::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    load();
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
    // Tinted while decoding or scaling.
    m_decodedFor = QSize();
    m_scaledFor = QSize();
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
    m_scaledFor = QSize();
    update();
    emit cropChanged();
}

void PictureItem::setAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    // An animation needs every frame; a still view of it only the first.
    if (!m_source.isEmpty() && !isBuiltIn(m_source))
        load();
    emit animatedChanged();
}

void PictureItem::setStatus(int status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void PictureItem::setNaturalSize(const QSize& size)
{
    if (m_naturalSize == size)
        return;
    m_naturalSize = size;
    setImplicitSize(size.width(), size.height());
    emit naturalSizeChanged();
    emit paintedSizeChanged();
}

qreal PictureItem::paintedWidth() const
{
    return m_naturalSize.isValid() ? QSizeF(m_naturalSize).scaled(size(), Qt::KeepAspectRatio).width() : 0;
}

qreal PictureItem::paintedHeight() const
{
    return m_naturalSize.isValid() ? QSizeF(m_naturalSize).scaled(size(), Qt::KeepAspectRatio).height() : 0;
}

void PictureItem::load()
{
    ++m_request;
    m_decoded = QImage();
    m_decodedFor = QSize();
    m_outside.reset();
    m_scaled.clear();
    m_delays.clear();
    m_scaledFor = QSize();
    m_frame = 0;
    m_frameTimer.stop();
    if (m_source.isEmpty()) {
        setNaturalSize(QSize());
        setStatus(kNull);
    } else if (isBuiltIn(m_source)) {
        probeBuiltIn();
    } else {
        requestOutside();
    }
}

void PictureItem::probeBuiltIn()
{
    QImageReader reader(QmlUtils::pathOf(m_source));
    const QSize size = reader.canRead() ? reader.size() : QSize();
    setNaturalSize(size);
    setStatus(size.isValid() ? kReady : kError);
}

void PictureItem::requestOutside()
{
    const PictureLimits::Scope scope = m_animated ? PictureLimits::Scope::Animation : PictureLimits::Scope::Picture;
    QFuture<PictureIntake::Outcome> decoded;
    if (m_source.isLocalFile()) {
        decoded = PictureIntake::fileAsync(m_source.toLocalFile(), scope);
    } else {
        const QByteArray bytes = embeddedBytes(m_source);
        if (bytes.isEmpty()) {
            takeOutside(nullptr);
            return;
        }
        decoded = PictureIntake::bytesAsync(bytes, scope);
    }
    setStatus(kLoading);
    const int request = m_request;
    UtilsQt::onFinished(decoded, this, [this, request](const QFuture<PictureIntake::Outcome>& finished) {
        if (request != m_request)
            return; // the source changed meanwhile
        const std::optional<PictureIntake::Outcome> outcome = UtilsQt::resultOf(finished);
        takeOutside(outcome ? outcome->picture : nullptr);
    });
}

void PictureItem::takeOutside(std::shared_ptr<const DecodedPicture> picture)
{
    m_outside = std::move(picture);
    m_scaled.clear();
    m_delays.clear();
    if (m_outside) {
        for (const DecodedFrame& frame : m_outside->frames)
            m_delays.push_back(frame.delayMs);
    }
    m_scaledFor = QSize();
    m_frame = 0;
    setNaturalSize(m_outside ? m_outside->size : QSize());
    setStatus(m_outside ? kReady : kError);
    updateAnimation();
    update();
}

void PictureItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        emit paintedSizeChanged();
        update();
    }
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        updateAnimation();
}

void PictureItem::updateAnimation()
{
    const bool plays = m_animated && m_delays.size() > 1 && isVisible();
    if (!plays) {
        m_frameTimer.stop();
    } else if (!m_frameTimer.isActive()) {
        m_frameTimer.start(qMax(kMinFrameDelayMs, m_delays.at(size_t(m_frame))));
    }
}

void PictureItem::nextFrame()
{
    if (m_delays.empty())
        return;
    m_frame = (m_frame + 1) % int(m_delays.size());
    update();
    updateAnimation();
}

QImage PictureItem::tinted(QImage image) const
{
    if (m_color.alpha() > 0 && !image.isNull()) {
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), m_color);
    }
    return image;
}

const QImage& PictureItem::pictureFor(const QSize& size)
{
    if (m_status != kReady)
        return m_decoded;
    const Qt::AspectRatioMode fit = m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    if (!m_delays.empty()) {
        if (size != m_scaledFor) {
            std::vector<QImage> sources;
            if (m_outside) {
                for (const DecodedFrame& frame : m_outside->frames)
                    sources.push_back(frame.image);
            } else {
                sources = m_scaled;
            }
            m_scaled.clear();
            for (const QImage& frame : sources) {
                const QSize target = QSizeF(frame.size()).scaled(size, fit).toSize().expandedTo(QSize(1, 1));
                m_scaled.push_back(tinted(frame.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            }
            m_scaledFor = size;
            if (m_animated)
                m_outside.reset();
        }
        return m_scaled.at(size_t(m_frame));
    }
    if (size == m_decodedFor)
        return m_decoded;
    m_decodedFor = size;
    QImageReader reader(QmlUtils::pathOf(m_source));
    reader.setAutoTransform(true);
    // Fitted or cropped into size, keeping the picture's proportions.
    reader.setScaledSize(m_naturalSize.scaled(size, fit));
    m_decoded = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_decoded.isNull()) {
        setStatus(kError);
        return m_decoded;
    }
    m_decoded = tinted(std::move(m_decoded));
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
