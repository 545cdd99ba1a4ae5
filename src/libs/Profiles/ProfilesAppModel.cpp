#include "Profiles/ProfilesAppModel.h"

#include "common/ImageUtils.h"
#include "kits/log/Log.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>

LOG_MODULE("ProfilesAppModel");

namespace {

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

} // namespace

ProfilesAppModel::ProfilesAppModel()
{
    LOG_DEBUG;
}

ProfilesAppModel::~ProfilesAppModel()
{
    LOG_DEBUG;
}

QString ProfilesAppModel::displayName(const QString& path)
{
    return QFileInfo(path).baseName().toUpper();
}

void ProfilesAppModel::setAppList(const QStringList& appList)
{
    beginResetModel();
    m_appList = appList;
    endResetModel();
}

void ProfilesAppModel::append(const QUrl& path)
{
    LOG_DEBUG;
    const QString local = path.toLocalFile();
    if (!isExecutableFile(local))
        return;
    const int row = m_appList.size();
    beginInsertRows(QModelIndex(), row, row);
    m_appList.append(local);
    endInsertRows();
    emit appListChanged(m_appList);
}

void ProfilesAppModel::remove(int index)
{
    LOG_DEBUG;
    if (index >= 0 && index < m_appList.size()) {
        beginRemoveRows(QModelIndex(), index, index);
        m_appList.removeAt(index);
        endRemoveRows();
    }
    emit appListChanged(m_appList);
}

QString ProfilesAppModel::getAppNameIfExists(const QUrl& path) const
{
    LOG_DEBUG;
    const QString local = path.toLocalFile();
    return m_appList.contains(local) ? displayName(local) : QString();
}

bool ProfilesAppModel::compareLists(const QStringList& newList) const
{
    return newList == m_appList;
}

QString ProfilesAppModel::linkNameFilter() const
{
#if defined(Q_OS_WIN)
    return tr("Executable files") + QStringLiteral(" (*.exe)");
#else
    return tr("Executable files") + QStringLiteral(" (*)");
#endif
}

bool ProfilesAppModel::isLinkableApplication(const QUrl& path) const
{
#if defined(Q_OS_WIN)
    return path.toString().endsWith(QStringLiteral(".exe"));
#else
    return isExecutableFile(path.toLocalFile());
#endif
}

int ProfilesAppModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_appList.size();
}

QString ProfilesAppModel::iconOf(const QString& path) const
{
    // The file icons come from the widget style, which needs a QApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    return ImageUtils::iconToBase64(icon, kIconSize, kIconSize, QStringLiteral("webp"), true);
}

QVariant ProfilesAppModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_appList.size())
        return {};
    const QString& path = m_appList.at(index.row());
    switch (role) {
    case NameRole:
        return displayName(path);
    case IconRole:
        return iconOf(path);
    case PathRole:
        return path;
    case ExistsRole:
        return QFileInfo::exists(path);
    }
    LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
    return {};
}

QHash<int, QByteArray> ProfilesAppModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {IconRole, "icon"},
        {PathRole, "path"},
        {ExistsRole, "exists"},
    };
}
