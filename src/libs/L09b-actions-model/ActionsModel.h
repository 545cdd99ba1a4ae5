#pragma once

// The user keys of the selected device's active layer, one row per action of
// its IActionConfiguration, for the User Keys screen. It follows the device
// the screen binds to currentDevice, resets whenever the feature reloads its
// actions (a layer or profile switch) or changes availability, keeps the key
// names in step with the device's selected layout, and works out two values
// for the interface: whether one more macro fits on the device, and which keys
// cannot be chosen as a bound key.
//
// On a mouse the system's primary button always keeps its click: it is locked,
// and any action bound to it is unbound, until another button has been mapped
// to produce the primary click. Which button is primary follows the system's
// setting as it changes.
//
// append, remove and setData refuse, with a Warning, while there is no
// available feature or when the row does not exist.

#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/DeviceController.h"
#include "platform/mouse/MouseButtonsSource.h"

#include <QAbstractListModel>
#include <QVector>

#include <memory>

class ActionData;
class IActionConfiguration;
class IDeviceInfo;
class MouseSettings;

class ActionsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr currentDevice READ currentDevice WRITE setCurrentDevice NOTIFY currentDeviceChanged)
    Q_PROPERTY(bool macrosAvailable READ macrosAvailable NOTIFY macrosAvailableChanged)
    // QML reads the keys as an array of numbers.
    Q_PROPERTY(QVector<int> lockedKeys READ qmlLockedKeys NOTIFY lockedKeysChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole, // 256
        TypeRole,
        BoundKeyRole,
        BoundKeyNameRole,
        ActionDataRole,
        MacroCommandsAvailableRole,
    };

    // The system's button setting, unless a test hands in a source of its own.
    explicit ActionsModel(std::unique_ptr<Platform::MouseButtonsSource> mouseButtons = nullptr);
    ~ActionsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    DeviceControllerWPtr currentDevice() const { return m_currentDevice; }
    void setCurrentDevice(const DeviceControllerWPtr& device);
    bool macrosAvailable() const { return m_macrosAvailable; }
    QVector<DeviceKeys::Key> lockedKeys() const { return m_lockedKeys; }
    QVector<int> qmlLockedKeys() const;

    Q_INVOKABLE QVariant get(int index) const;
    Q_INVOKABLE void append(const QVariant& newActionVar);
    Q_INVOKABLE void remove(int index);

signals:
    void currentDeviceChanged(DeviceControllerPtr device);
    void macrosAvailableChanged(bool macrosAvailable);
    void lockedKeysChanged(QVector<DeviceKeys::Key> lockedKeys);

private:
    void onDeviceChanged(const DeviceControllerPtr& device);
    void refresh();
    void refreshKeyNames();
    void updateMacrosAvailable();
    void updateLockedKeys();
    void unbindLeftMouseKeyBinding(DeviceKeys::Key primaryButton);
    bool hasRows() const;
    bool featureAvailable() const;
    // The row exists and there is a feature to change it; logs a Warning otherwise.
    bool canChange(int row, const char* operation) const;
    DeviceKeys::Layout keysLayout() const;

    std::shared_ptr<IActionConfiguration> m_lowFeatureAC;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    DeviceControllerWPtr m_currentDevice;
    bool m_macrosAvailable = true;
    QVector<DeviceKeys::Key> m_lockedKeys;
    std::unique_ptr<MouseSettings> m_mouseSettings;
    QList<QMetaObject::Connection> m_featureConnections;
};
