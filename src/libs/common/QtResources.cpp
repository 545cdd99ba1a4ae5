#include "common/QtResources.h"

#include "common/FatalError.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QResource>
#include <QStringList>

LOG_MODULE("Qtresources");

namespace QtResources {

namespace {

// Absolute paths of the packs registered so far, in order; it only grows.
QStringList& loadedPacks()
{
    static QStringList packs;
    return packs;
}

QString absolutePackPath(const QString& path)
{
    // Neither cleaned nor canonicalised: the text is what tells packs apart.
    if (QDir::isAbsolutePath(path))
        return path;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
}

} // namespace

bool loadRCC(const QByteArray& utf8Path)
{
    const QString path = absolutePackPath(QString::fromUtf8(utf8Path));
    if (loadedPacks().contains(path)) {
        LOG_DEBUG << "Resource file already loaded: " << path;
        return false;
    }
    LOG_INFO << "Loading " << path;
    if (!QResource::registerResource(path, QString()))
        showFatalErrorAndExit(QLatin1String("Failed to load ") + path);
    loadedPacks().append(path);
    return true;
}

} // namespace QtResources
