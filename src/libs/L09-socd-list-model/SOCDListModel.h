#pragma once

// The SOCD pairs of the selected device's active layer, as a list for the
// interface. The model holds no pairs of its own: each row is a pair of the
// device's SOCD_Vorlan feature, and every change goes through the feature,
// which stores it and writes it to the keyboard. It also derives what the
// panels need: the keys used by the pairs (locked keys), the selected row and
// the two keys of the selected pair.
//
// Active while it holds an available SOCD feature and the device information.
// Created once at start-up, without a parent; the control panel binds
// currentDevice to the devices list model's selectedDevice.

#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/DeviceController.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCDPair.h"

#include <QAbstractListModel>
#include <QMetaObject>
#include <QVector>

#include <memory>

class IDeviceInfo;
class SOCD_Vorlan;

class SOCDListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr currentDevice READ currentDevice WRITE setCurrentDevice NOTIFY currentDeviceChanged)
    Q_PROPERTY(QVector<DeviceKeys::Key> lockedKeys READ lockedKeys NOTIFY lockedKeysChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(DeviceKeys::Key currentFirstKey READ currentFirstKey NOTIFY currentFirstKeyChanged)
    Q_PROPERTY(DeviceKeys::Key currentSecondKey READ currentSecondKey NOTIFY currentSecondKeyChanged)

public:
    enum Roles {
        ModeRole = Qt::UserRole,
        ItemModeRole,
        FirstKeyRole,
        FirstKeyNameRole,
        SecondKeyRole,
        SecondKeyNameRole,
    };
    Q_ENUM(Roles)

    explicit SOCDListModel(QObject* parent = nullptr);
    ~SOCDListModel() override;

    DeviceControllerWPtr currentDevice() const { return m_device; }
    void setCurrentDevice(const DeviceControllerWPtr& device);
    QVector<DeviceKeys::Key> lockedKeys() const { return m_lockedKeys; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    DeviceKeys::Key currentFirstKey() const { return m_currentFirstKey; }
    DeviceKeys::Key currentSecondKey() const { return m_currentSecondKey; }

    // Adds an empty pair (later input first, no keys) and selects it.
    Q_INVOKABLE bool append();
    Q_INVOKABLE void remove(int index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "Later input priority", "Absolute priority" or "Neutral", translated.
    static QString modeToText(SOCDPair::Mode mode);

signals:
    void currentDeviceChanged(DeviceControllerPtr device);
    void lockedKeysChanged(QVector<DeviceKeys::Key> lockedKeys);
    void selectedIndexChanged(int index);
    void currentFirstKeyChanged(DeviceKeys::Key key);
    void currentSecondKeyChanged(DeviceKeys::Key key);

private:
    bool isActive() const;
    bool editPair(int row, const SOCDPair& pair);
    bool isRow(int row) const;
    QString keyName(DeviceKeys::Key key) const;
    void onDeviceChanged(const DeviceControllerPtr& device);
    void disconnectFeatures();
    void afterPairsChange();
    void fixSelectedIndex();
    void changeSelectedIndex(int index);
    void updateCurrentKeys();
    void updateLockedKeys();

    DeviceControllerPtr m_device;
    std::shared_ptr<SOCD_Vorlan> m_socd;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    QVector<QMetaObject::Connection> m_connections;
    QVector<DeviceKeys::Key> m_lockedKeys;
    int m_selectedIndex = -1;
    DeviceKeys::Key m_currentFirstKey = DeviceKeys::Key::Key_Unknown;
    DeviceKeys::Key m_currentSecondKey = DeviceKeys::Key::Key_Unknown;
    bool m_resetting = false;
    // While the model edits through the feature it announces the change itself.
    bool m_editing = false;
};
