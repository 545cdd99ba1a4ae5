#include "kits/qml/QmlUtils.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QtGlobal>

namespace {

bool readableImageFile(const QUrl& fileUrl, QImageReader& reader)
{
    if (!fileUrl.isLocalFile())
        return false;
    const QFileInfo info(fileUrl.toLocalFile());
    if (!info.isFile() || info.size() > QmlUtils::kMaxImageFileSize)
        return false;
    reader.setFileName(info.absoluteFilePath());
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

} // namespace

QmlUtils::QmlUtils(QObject* parent) : QObject(parent) {}

bool QmlUtils::isImage(const QUrl& fileUrl) const
{
    QImageReader reader;
    return readableImageFile(fileUrl, reader);
}

QSize QmlUtils::imageSize(const QUrl& fileUrl) const
{
    QImageReader reader;
    if (!readableImageFile(fileUrl, reader))
        return {};
    return reader.size();
}

QString QmlUtils::getEnvironentVariable(const QString& name) const
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

int QmlUtils::keyModifiers() const
{
    return static_cast<int>(QGuiApplication::queryKeyboardModifiers());
}

QColor QmlUtils::colorChangeAlpha(const QColor& color, qreal alpha) const
{
    QColor result = color;
    result.setAlphaF(qBound<qreal>(0.0, alpha, 1.0));
    return result;
}

qreal QmlUtils::bound(qreal minimum, qreal value, qreal maximum) const
{
    return qMax(minimum, qMin(value, maximum));
}
