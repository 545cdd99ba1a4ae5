#include "kits/qmlutils/QmlUtils.h"

#include "kits/log/Log.h"
#include "platform/window/WindowActivation.h"

#include <QFileInfo>
#include <QImageReader>
#include <QWindow>
#include <QtGlobal>

LOG_MODULE("QmlUtils");

namespace {

// Local files come as file: urls, compiled-in ones as qrc: urls.
QString pathOf(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.toString();
}

} // namespace

QmlUtils::QmlUtils(QObject* parent)
    : QObject(parent)
{
}

void QmlUtils::showWindow(QObject* window)
{
    auto* qwindow = qobject_cast<QWindow*>(window);
    if (!qwindow) {
        LOG_WARNING << "showWindow: not a window";
        return;
    }
    Platform::showWindow(qwindow);
}

QString QmlUtils::getEnvironentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

bool QmlUtils::fileExists(const QUrl& url)
{
    return QFileInfo(pathOf(url)).isFile();
}

bool QmlUtils::isImage(const QUrl& url)
{
    QImageReader reader(pathOf(url));
    return reader.canRead();
}

QSize QmlUtils::imageSize(const QUrl& url)
{
    QImageReader reader(pathOf(url));
    return reader.canRead() ? reader.size() : QSize();
}

double QmlUtils::bound(double minimum, double value, double maximum)
{
    return qBound(minimum, value, maximum);
}
