#pragma once

// The connected devices as the interface sees them: row i is the controller at
// index i of the devices list. Keeps one selected device, which the whole
// interface follows, and moves the selection when devices arrive, leave, or
// are hidden and shown again. Never owns a controller: it reads them from the
// list on each query and hands out weak references. Main thread only.

#include "L05-device-features-base/DeviceController.h"

#include <QAbstractListModel>
#include <QMultiHash>
#include <QString>

#include <functional>

class ChangeForwarder;
class DevicesList;

class DevicesListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr selectedDevice READ selectedDevice NOTIFY selectedDeviceChanged)
    Q_PROPERTY(DeviceController* selectedDeviceRaw READ selectedDeviceRaw NOTIFY selectedDeviceRawChanged)
    Q_PROPERTY(bool enableVirtualDevice READ enableVirtualDevice CONSTANT)
    Q_PROPERTY(bool enableAutoSelect READ enableAutoSelect WRITE setEnableAutoSelect NOTIFY enableAutoSelectChanged)
    // A firmware update runs on some listed device, whichever is selected. The
    // window keeps the program from ending, rescanning and selecting while it
    // is true: a device is written until its own feature says the update ended
    // or the device has left, not only while the interface looks at it.
    Q_PROPERTY(bool fwUpdateInProgress READ fwUpdateInProgress NOTIFY fwUpdateInProgressChanged)
    // A supported device is plugged in but the user may not open it (no udev rules).
    Q_PROPERTY(bool deviceAccessDenied READ deviceAccessDenied NOTIFY deviceAccessDeniedChanged)
    // The udev rules file installed with the running program (absolute path),
    // empty when the program runs from a build of its source tree.
    Q_PROPERTY(QString udevRulesFile READ udevRulesFile CONSTANT)

public:
    // The numbers are part of the interface.
    enum Role {
        ModelNameRole = Qt::DisplayRole,
        ModelIconRole = Qt::UserRole,
        ModelPictureRole,
        SideModelPictureRole,
        ModelPictureScaleRole,
        LightingsModelPictureRole,
        ControllerRole,
        IsSelectedRole,
        IsHiddenRole,
    };
    Q_ENUM(Role)

    // The list is not owned and outlives the model.
    DevicesListModel(DevicesList* devicesList, bool enableVirtualDevice, QObject* parent = nullptr);
    ~DevicesListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only isSelected set to true does anything: it selects the row.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    DeviceControllerWPtr selectedDevice() const;
    DeviceController* selectedDeviceRaw() const;
    bool enableVirtualDevice() const { return m_enableVirtualDevice; }
    bool enableAutoSelect() const { return m_enableAutoSelect; }
    bool fwUpdateInProgress() const { return m_fwUpdateInProgress; }
    bool deviceAccessDenied() const;
    QString udevRulesFile() const { return m_udevRulesFile; }
    // Off also pauses device scanning, on resumes it.
    void setEnableAutoSelect(bool enable);

    Q_INVOKABLE void injectVirtualDevice(const QString& subModel, const QString& uid);
    Q_INVOKABLE void removeVirtualDevice(const QString& subModel, const QString& uid);

    int selectedRow() const { return m_selectedRow; }

signals:
    void selectedDeviceChanged(DeviceControllerWPtr selectedDevice);
    void selectedDeviceRawChanged(DeviceController* selectedDeviceRaw);
    void enableAutoSelectChanged(bool enableAutoSelect);
    void fwUpdateInProgressChanged(bool fwUpdateInProgress);
    void deviceAccessDeniedChanged();

private:
    void onDevicePreAdded(const DeviceControllerPtr& dev, int index);
    void onDeviceAdded(const DeviceControllerPtr& dev, int index);
    void onDevicePreRemoved(const DeviceControllerPtr& dev, int index);
    void onDeviceRemoved(const DeviceControllerPtr& dev, int index);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);

    // row -1 selects nothing. force: the old row's device has just been removed,
    // so its cell is not notified and the signals go out even for the same number.
    void setSelectedDevice(int row, bool force);
    bool isHidden(int row) const;
    // The first visible row from row on, else the nearest before it; -1 when none.
    int nearestVisibleRow(int row) const;
    void forwardChanges(const DeviceControllerPtr& dev, QObject* feature, const char* signalName, Role role);
    // Calls onSignal on each of feature's signalName until dev leaves the list.
    void follow(const DeviceControllerPtr& dev, QObject* feature, const char* signalName,
                std::function<void()> onSignal);
    void updateFwUpdateInProgress();

    DevicesList* m_devicesList;
    int m_selectedRow = -1;
    QMultiHash<const DeviceController*, ChangeForwarder*> m_connections;
    bool m_enableAutoSelect = true;
    bool m_fwUpdateInProgress = false;
    const bool m_enableVirtualDevice;
    const QString m_udevRulesFile;
};
