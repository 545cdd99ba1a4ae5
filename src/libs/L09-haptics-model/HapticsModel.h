#pragma once

// The haptic presets of one device, as a list model for QML: one row per preset
// of its IHaptics feature, one role per preset field. QML edits a field through
// setData; the feature stores and writes it.
//
// The control panel binds currentDevice to the devices list's selected device.
// The model holds that device and its feature until another device is set; it
// has no rows while the device has no haptics or its feature is unavailable.

#include "L05-device-features-base/DeviceController.h"

#include <QAbstractListModel>

#include <memory>

class IHaptics;

class HapticsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr currentDevice READ currentDevice WRITE setCurrentDevice NOTIFY currentDeviceChanged)

public:
    enum Role {
        Name = Qt::UserRole,
        TickMode,
        TickDistance,
        TickForce,
        TickLength,
        SpeedCompensation,
        FreeWheelingEnabled,
        FreeWheelingThreshold,
    };
    Q_ENUM(Role)

    explicit HapticsModel(QObject* parent = nullptr);
    ~HapticsModel() override;

    DeviceControllerWPtr currentDevice() const { return m_device; }
    void setCurrentDevice(const DeviceControllerWPtr& device);

    // The factory default of the preset back; false without a feature or when nothing changed.
    Q_INVOKABLE bool resetPreset(int idx);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void currentDeviceChanged(const DeviceControllerPtr& device);

private:
    void onDeviceChanged(const DeviceControllerPtr& device);
    bool isRow(int row) const { return row >= 0 && row < rowCount(); }

    DeviceControllerPtr m_device;
    std::shared_ptr<IHaptics> m_feature;
};
