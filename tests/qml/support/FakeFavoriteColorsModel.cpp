#include "FakeFavoriteColorsModel.h"

#include <QQmlEngine>

namespace {

QVector<QColor> defaultColors()
{
    static const char* const first[] = {"#ff0000", "#ff5400", "#ffaa00", "#ffff00", "#aaff00", "#54ff00", "#00ff00",
                                        "#00ff55", "#00ffa9", "#00ffff", "#00a9ff", "#0054ff", "#0000ff", "#5400ff",
                                        "#aa00ff", "#ff00ff", "#ff00aa", "#ff0055", "#000000", "#ffffff"};
    QVector<QColor> colors;
    for (const char* name : first)
        colors.append(QColor(name));
    while (colors.size() < 50)
        colors.append(QColor("#ffffff"));
    return colors;
}

} // namespace

FakeFavoriteColorsModel::FakeFavoriteColorsModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_colors(defaultColors())
{
}

int FakeFavoriteColorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_colors.size();
}

QVariant FakeFavoriteColorsModel::data(const QModelIndex& index, int role) const
{
    if (role != ColorRole || index.row() < 0 || index.row() >= m_colors.size())
        return {};
    return m_colors.at(index.row());
}

bool FakeFavoriteColorsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != ColorRole || index.row() < 0 || index.row() >= m_colors.size())
        return false;
    m_colors[index.row()] = value.value<QColor>();
    emit dataChanged(index, index, {ColorRole});
    return true;
}

QHash<int, QByteArray> FakeFavoriteColorsModel::roleNames() const
{
    return {{ColorRole, "color"}};
}

QColor FakeFavoriteColorsModel::colorAt(int row) const
{
    return m_colors.value(row);
}

void FakeFavoriteColorsModel::setColorAt(int row, const QColor& color)
{
    setData(index(row), color, ColorRole);
}

void FakeFavoriteColorsModel::restoreColor(int row)
{
    setColorAt(row, defaultColors().value(row));
}

bool FakeFavoriteColorsModel::importColors(const QUrl& url)
{
    m_lastImportUrl = url;
    return m_importResult;
}

bool FakeFavoriteColorsModel::exportColors(const QUrl& url)
{
    m_lastExportUrl = url;
    return m_exportResult;
}

void FakeFavoriteColorsModel::reset()
{
    beginResetModel();
    m_colors = defaultColors();
    endResetModel();
}

void FakeFavoriteColorsModel::registerQmlType()
{
    qmlRegisterType<FakeFavoriteColorsModel>("ZelTestFakes", 1, 0, "FakeFavoriteColors");
}
