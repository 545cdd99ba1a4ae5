#include "L09-devices-list-model/FilteredDevicesListModel.h"

#include "L09-devices-list-model/DevicesListModel.h"
#include "kits/log/Log.h"

#include <QtQml/qqml.h>

LOG_MODULE("FilteredDevicesListModel");

FilteredDevicesListModel::FilteredDevicesListModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    LOG_DEBUG;
    // A row leaves and comes back as soon as the source reports a change of isHidden.
    setDynamicSortFilter(true);
}

void FilteredDevicesListModel::registerQmlType()
{
    qmlRegisterType<FilteredDevicesListModel>("CppTypes", 1, 0, "FilteredDevicesListModel");
}

bool FilteredDevicesListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return !sourceModel()->data(index, DevicesListModel::IsHiddenRole).toBool();
}
