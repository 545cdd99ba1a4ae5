#pragma once

// The devices list model without its hidden rows, for the device strip. QML
// creates it with sourceModel: DevicesListModel; writes go through to the
// source, so selecting a row here selects the device there.

#include <QSortFilterProxyModel>

class FilteredDevicesListModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit FilteredDevicesListModel(QObject* parent = nullptr);

    // "FilteredDevicesListModel" of "CppTypes" 1.0.
    static void registerQmlType();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
