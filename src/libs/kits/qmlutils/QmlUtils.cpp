#include "kits/qmlutils/QmlUtils.h"

#include "kits/log/Log.h"
#include "kits/futures/Continuations.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/pictures/PictureIntake.h"
#include "platform/window/WindowActivation.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QInputEvent>
#include <QPixmap>
#include <QQuickItem>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <QtGlobal>

#include <algorithm>

LOG_MODULE("QmlUtils");

namespace {

double clampUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

int modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return 0;
    }
}

} // namespace

QString QmlUtils::pathOf(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return {};
}

QmlUtils::QmlUtils(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QmlUtils::~QmlUtils() = default;

void QmlUtils::showWindow(QObject* window)
{
    auto* qwindow = qobject_cast<QWindow*>(window);
    if (!qwindow) {
        LOG_WARNING << "showWindow: not a window";
        return;
    }
    Platform::showWindow(qwindow);
}

QRect QmlUtils::availableGeometry(QObject* window)
{
    auto* qwindow = qobject_cast<QWindow*>(window);
    const QScreen* screen = qwindow ? qwindow->screen() : nullptr;
    return screen ? screen->availableGeometry() : QRect();
}

QString QmlUtils::getEnvironentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

void QmlUtils::clipboardSetText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QmlUtils::fileExists(const QUrl& url)
{
    return QFileInfo(pathOf(url)).isFile();
}

QUrl QmlUtils::existingFolderOrHome(const QUrl& folder)
{
    if (folder.isLocalFile() && QFileInfo(folder.toLocalFile()).isDir())
        return folder;
    return QUrl::fromLocalFile(QDir::homePath());
}

int QmlUtils::checkImage(const QUrl& url, bool animation)
{
    const int request = ++m_imageChecks;
    if (!url.isLocalFile()) {
        LOG_WARNING << "Not a local picture file: " << url.toString();
        QMetaObject::invokeMethod(
            this, [this, request] { emit imageChecked(request, false, QStringLiteral("The file is no local file")); },
            Qt::QueuedConnection);
        return request;
    }
    // A new pick of a file is decoded again: it may have changed since. The
    // answer is queued even when the decoding has already ended (a file
    // refused unread ends at once): the caller learns the number only as
    // this returns.
    const auto scope = animation ? PictureLimits::Scope::Animation : PictureLimits::Scope::Picture;
    UtilsQt::onFinished(
        PictureIntake::fileAsync(url.toLocalFile(), scope, true), this,
        [this, request](const QFuture<PictureIntake::Outcome>& checked) {
            const std::optional<PictureIntake::Outcome> outcome = UtilsQt::resultOf(checked);
            const bool picture = outcome && outcome->picture;
            emit imageChecked(request, picture,
                              picture ? QString() : outcome ? outcome->problem : QStringLiteral("The program is ending"));
        },
        UtilsQt::RunMode::Queued);
    return request;
}

void QmlUtils::expectImage()
{
    PictureIntake::expectPicture();
}

bool QmlUtils::isImage(const QUrl& url)
{
    return url.isLocalFile() && PictureIntake::heldFile(url.toLocalFile()) != nullptr;
}

QSize QmlUtils::imageSize(const QUrl& url)
{
    const DecodedPicturePtr picture = url.isLocalFile() ? PictureIntake::heldFile(url.toLocalFile()) : nullptr;
    return picture ? picture->size : QSize();
}

double QmlUtils::bound(double minimum, double value, double maximum)
{
    return std::max(minimum, std::min(value, maximum));
}

QColor QmlUtils::colorChangeAlpha(const QColor& color, double alpha)
{
    if (!color.isValid())
        return color;
    QColor result = color;
    result.setAlphaF(clampUnit(alpha));
    return result;
}

QColor QmlUtils::colorMakeAccent(const QColor& color, double factor)
{
    if (!color.isValid())
        return color;
    const double shift = factor / 2;
    const double alpha = color.alphaF();
    if (alpha <= 0.5)
        return colorChangeAlpha(color, alpha + shift);

    const QColor hsv = color.toHsv();
    double saturation = hsv.hsvSaturationF();
    double value = hsv.valueF();
    if (value <= 0.5)
        value += shift;
    else if (saturation <= 0.5)
        saturation += shift;
    else
        saturation -= shift;
    // An achromatic colour keeps its hue of -1.
    return QColor::fromHsvF(hsv.hsvHueF(), clampUnit(saturation), clampUnit(value),
                            clampUnit(alpha + (1 - alpha) * factor));
}

bool QmlUtils::isImageUrl(const QUrl& url)
{
    static const QStringList kSuffixes{QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("webp"), QStringLiteral("svg"), QStringLiteral("bmp"),
                                       QStringLiteral("gif")};
    const QString path = url.path();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kSuffixes.contains(path.mid(dot + 1).toLower());
}

int QmlUtils::keyModifiers() const
{
    return m_keyModifiers;
}

void QmlUtils::setItemCursorShape(QQuickItem* item, int shape)
{
    if (item)
        item->setCursor(QCursor(static_cast<Qt::CursorShape>(shape)));
}

void QmlUtils::setItemPixmapCursor(QQuickItem* item, const QString& picture, int hotX, int hotY)
{
    if (!item)
        return;
    QString path = picture;
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 3);
    const QPixmap pixmap(path);
    if (pixmap.isNull()) {
        item->setCursor(QCursor(Qt::ArrowCursor));
        return;
    }
    item->setCursor(QCursor(pixmap, hotX, hotY));
}

void QmlUtils::unsetItemCursor(QQuickItem* item)
{
    if (item)
        item->unsetCursor();
}

int QmlUtils::itemCursorShape(QQuickItem* item)
{
    return item ? int(item->cursor().shape()) : int(Qt::ArrowCursor);
}

bool QmlUtils::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The event of a modifier key itself carries the state before it, on
        // some platforms; the key says what changes.
        const auto* key = static_cast<QKeyEvent*>(event);
        int modifiers = int(key->modifiers());
        const int own = modifierOfKey(key->key());
        if (own != 0)
            modifiers = event->type() == QEvent::KeyPress ? (modifiers | own) : (modifiers & ~own);
        setKeyModifiers(modifiers);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys released in another program are never seen here.
        setKeyModifiers(0);
        break;
    // Moves are left out: synthesised ones (tests, touch) carry no modifiers.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        setKeyModifiers(int(static_cast<QInputEvent*>(event)->modifiers()));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void QmlUtils::setKeyModifiers(int modifiers)
{
    if (modifiers == m_keyModifiers)
        return;
    m_keyModifiers = modifiers;
    emit keyModifiersChanged();
}
