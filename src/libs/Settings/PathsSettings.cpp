#include "Settings/PathsSettings.h"

#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>

#include <cmath>
#include <exception>
#include <limits>

LOG_MODULE("PathsSettings");

namespace {

namespace JS = JsonSerialization;

const QString kKey = QStringLiteral("key");
const QString kValue = QStringLiteral("value");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The folders by kind, as stored. Not a QMap of texts: the stored folders are
// plain strings, not text envelopes.
struct FolderMap
{
    QMap<int, QString> folders;
};

} // namespace

namespace JsonSerialization {

template <>
struct Versioned<FolderMap>
{
    static constexpr quint8 version = 0;

    static QJsonValue writeContent(const FolderMap& value)
    {
        QJsonArray entries;
        for (auto it = value.folders.cbegin(); it != value.folders.cend(); ++it) {
            entries.append(QJsonObject{{kKey, JS::writeEnum(static_cast<PathsSettings::PathType>(it.key()))},
                                       {kValue, it.value()}});
        }
        return entries;
    }

    // A key naming no kind fails the whole load. A number is taken only when it
    // is a whole 32-bit number that is one of the kinds; any other number, and a
    // key that is neither a name nor a number, belongs to no kind and is left out,
    // so the map only ever holds kinds this build knows.
    static FolderMap readContent(const QJsonValue& content, quint8)
    {
        const QMetaEnum kinds = QMetaEnum::fromType<PathsSettings::PathType>();
        FolderMap value;
        for (const QJsonValue& element : content.toArray()) {
            const QJsonObject entry = element.toObject();
            const QJsonValue key = entry.value(kKey);
            int type = 0;
            if (key.isString()) {
                bool known = false;
                type = kinds.keyToValue(key.toString().toLatin1().constData(), &known);
                if (!known)
                    JsonUtils::throwIntegrityCheckFailed();
            } else if (key.isDouble()) {
                const double number = key.toDouble();
                const bool whole32 = number >= std::numeric_limits<qint32>::min()
                    && number <= std::numeric_limits<qint32>::max() && number == std::floor(number);
                if (!whole32 || !kinds.valueToKey(static_cast<int>(number))) {
                    LOG_WARNING << "Stored folder of unknown kind " << key.toVariant().toString() << " is skipped";
                    continue;
                }
                type = static_cast<int>(number);
            } else {
                continue;
            }
            value.folders.insert(type, entry.value(kValue).toString());
        }
        return value;
    }
};

} // namespace JsonSerialization

const QMap<int, QString>& PathsSettings::defaultFolders()
{
    static const QMap<int, QString> folders = [] {
        const QString documents = documentsFolder();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        return QMap<int, QString>{
            {FavoriteColors, documents},  {ProfilesExportImport, documents}, {ProfilesImages, pictures},
            {ProfilesAppLinks, applications}, {ScreenImages, pictures},        {Default, documents},
        };
    }();
    return folders;
}

PathsSettings::PathsSettings(QObject* parent) : QObject(parent)
{
    LOG_DEBUG;
    load();
}

QUrl PathsSettings::getFolder(PathsSettings::PathType type) const
{
    LOG_DEBUG;
    return QUrl::fromLocalFile(m_folders.value(type, documentsFolder()));
}

QUrl PathsSettings::openingFolder(PathsSettings::PathType type) const
{
    const auto usual = [type] {
        switch (type) {
        case ProfilesImages:
        case ScreenImages:
            return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        case Sounds:
            return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        case ProfilesAppLinks:
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        default:
            return documentsFolder();
        }
    };
    for (const QString& folder : {m_folders.value(type), usual()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QUrl::fromLocalFile(folder);
    }
    return QUrl::fromLocalFile(QDir::homePath());
}

void PathsSettings::setFolder(PathsSettings::PathType type, const QUrl& url)
{
    LOG_DEBUG;
    const bool knownKind = QMetaEnum::fromType<PathType>().valueToKey(type) != nullptr;
    if (!knownKind || !url.isValid() || !url.isLocalFile() || url.toLocalFile() == m_folders.value(type)) {
        LOG_DEBUG << "The path cannot be saved:" << url.toString();
        return;
    }
    m_folders.insert(type, url.toLocalFile());
    save();
}

void PathsSettings::load()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: default folders are used";
        m_folders = defaultFolders();
        return;
    }
    try {
        FolderMap stored;
        JS::readVersioned(settings->loadAppWide(Settings::Category::Paths), stored, true);
        m_folders = stored.folders;
        LOG_DEBUG << "Paths settings were loaded.";
    } catch (const std::exception&) {
        settings->keepAsideAppWide(Settings::Category::Paths);
        m_folders = defaultFolders();
        LOG_DEBUG << "Failed to load paths settings! Default paths settings were set.";
        save();
    }
}

void PathsSettings::save()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings || m_folders.isEmpty())
        return;
    settings->saveAppWide(Settings::Category::Paths, JS::writeVersioned(FolderMap{m_folders}, true));
}
