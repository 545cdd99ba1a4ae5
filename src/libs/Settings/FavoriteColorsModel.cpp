#include "Settings/FavoriteColorsModel.h"

#include "Settings/Settings.h"
#include "common/JsonErrors.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/Log.h"

#include <QUrl>

#include <exception>

LOG_MODULE("FavoriteColorsModel");

namespace {

namespace JS = JsonSerialization;

const QString kColorsKey = QStringLiteral("colors");

struct FavoriteColorsData
{
    static constexpr quint8 kJsonVersion = 0;

    QList<QColor> colors;

    QJsonObject writeJsonContent() const
    {
        QJsonObject content;
        JS::writeField(content, kColorsKey, colors);
        return content;
    }

    static FavoriteColorsData readJsonContent(const QJsonValue& json, quint8)
    {
        FavoriteColorsData data;
        data.colors = JS::readField<QList<QColor>>(json.toObject(), kColorsKey);
        return data;
    }
};

// A plain path is taken as it is; the file dialogs hand over URLs.
QString localPath(const QString& fileUrl)
{
    const QUrl url(fileUrl);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() || url.scheme().size() == 1) // a path, or a drive letter
        return fileUrl;
    return {};
}

// Anything that is no colour becomes an invalid colour; a text is checked
// first, since QColor warns about a name it does not know.
QColor toColor(const QVariant& value)
{
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString();
        return QColor::isValidColor(text) ? QColor(text) : QColor();
    }
    return value.value<QColor>();
}

} // namespace

FavoriteColorsModel::FavoriteColorsModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_defaults(defaultColors())
{
    LOG_DEBUG;
    load();
}

QList<QColor> FavoriteColorsModel::defaultColors()
{
    static const char* const kNamed[] = {"#ff0000", "#ff5400", "#ffaa00", "#ffff00", "#aaff00",
                                         "#54ff00", "#00ff00", "#00ff55", "#00ffa9", "#00ffff",
                                         "#00a9ff", "#0054ff", "#0000ff", "#5400ff", "#aa00ff",
                                         "#ff00ff", "#ff00aa", "#ff0055", "#000000", "#ffffff"};
    QList<QColor> colors;
    for (const char* name : kNamed)
        colors.append(QColor(QLatin1String(name)));
    while (colors.size() < kDefaultCount)
        colors.append(QColor(Qt::white));
    return colors;
}

int FavoriteColorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_colors.size();
}

QVariant FavoriteColorsModel::data(const QModelIndex& index, int role) const
{
    if (role != ColorRole || index.parent().isValid() || !isRow(index.row()))
        return {};
    return m_colors.at(index.row());
}

bool FavoriteColorsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    LOG_DEBUG;
    if (role != ColorRole)
        return false;
    if (index.parent().isValid() || !isRow(index.row())) {
        LOG_WARNING << "No favourite colour at row " << index.row() << " of " << m_colors.size();
        return false;
    }
    m_colors[index.row()] = toColor(value);
    save();
    emit dataChanged(index, index, {ColorRole});
    return true;
}

QHash<int, QByteArray> FavoriteColorsModel::roleNames() const
{
    return {{ColorRole, QByteArrayLiteral("color")}};
}

void FavoriteColorsModel::restoreColor(int index)
{
    LOG_DEBUG;
    if (!isRow(index) || index >= m_defaults.size()) {
        LOG_WARNING << "No default favourite colour for row " << index << " of " << m_colors.size();
        return;
    }
    m_colors[index] = m_defaults.at(index);
    save();
    const QModelIndex cell = this->index(index);
    emit dataChanged(cell, cell, {ColorRole});
}

bool FavoriteColorsModel::exportColors(const QString& fileUrl)
{
    LOG_DEBUG;
    const QString path = localPath(fileUrl);
    LOG_INFO << "Exporting favorite colors";
    if (path.isEmpty()) {
        LOG_ERROR << "Cannot export favorite colors to " << fileUrl << ": not a local file";
        return false;
    }
    Settings* settings = Settings::instance();
    return settings && settings->exportSettings(Settings::Category::FavoriteColors, toStored(m_colors), path);
}

bool FavoriteColorsModel::importColors(const QString& fileUrl)
{
    LOG_DEBUG;
    const QString path = localPath(fileUrl);
    Settings* settings = Settings::instance();
    const QJsonValue value = path.isEmpty() || !settings
        ? QJsonValue(QJsonValue::Null)
        : settings->importSettings(Settings::Category::FavoriteColors, path, kImportSizeLimit);
    if (value.isNull()) {
        LOG_ERROR << "Failed to import favorite colors from " << (path.isEmpty() ? fileUrl : path);
        return false;
    }
    QList<QColor> imported;
    try {
        imported = fromStored(value);
    } catch (const std::exception&) {
        LOG_ERROR << "Failed to import favorite colors";
        return false;
    }
    beginResetModel();
    m_colors = imported;
    endResetModel();
    save();
    LOG_DEBUG << "Favorite colors imported successfully from " << path;
    return true;
}

QJsonValue FavoriteColorsModel::toStored(const QList<QColor>& colors)
{
    return JS::writeVersioned(FavoriteColorsData{colors}, true);
}

QList<QColor> FavoriteColorsModel::fromStored(const QJsonValue& stored)
{
    FavoriteColorsData data;
    JS::readVersioned(stored, data, true);
    if (data.colors.isEmpty() || data.colors.size() > kMaxColors)
        JsonUtils::throwOutOfRange();
    return data.colors;
}

void FavoriteColorsModel::load()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    try {
        if (!settings)
            JsonUtils::throwIntegrityCheckFailed();
        m_colors = fromStored(settings->loadAppWide(Settings::Category::FavoriteColors));
    } catch (const std::exception&) {
        const bool stored = settings && !settings->loadAppWide(Settings::Category::FavoriteColors).isUndefined();
        // Nothing stored yet is a first start; a stored value that fails is an error.
        if (stored) {
            LOG_ERROR << "Failed to load settings!";
            settings->keepAsideAppWide(Settings::Category::FavoriteColors);
        } else {
            LOG_INFO << "Failed to load settings!";
        }
        m_colors = m_defaults;
        save();
    }
}

void FavoriteColorsModel::save() const
{
    LOG_DEBUG;
    if (Settings* settings = Settings::instance())
        settings->saveAppWide(Settings::Category::FavoriteColors, toStored(m_colors));
}

bool FavoriteColorsModel::isRow(int row) const
{
    return row >= 0 && row < m_colors.size();
}
