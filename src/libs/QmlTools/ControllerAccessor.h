#pragma once

// Pins a device controller for the lifetime of a QML item and exposes it as a
// weak reference and as a raw pointer, so that bindings can read the
// controller's properties. Main thread only.

#include "L05-device-features-base/DeviceController.h"

#include <QObject>

class ControllerAccessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(DeviceController* controllerRaw READ controllerRaw NOTIFY controllerRawChanged)

public:
    explicit ControllerAccessor(QObject* parent = nullptr);
    ~ControllerAccessor() override;

    DeviceControllerWPtr controller() const;
    DeviceController* controllerRaw() const;

public slots:
    // An expired or empty reference holds nothing.
    void setController(DeviceControllerWPtr weakDev);

signals:
    void controllerChanged(DeviceControllerWPtr controller);
    void controllerRawChanged(DeviceController* controllerRaw);

private slots:
    void setControllerRaw(DeviceController* value);

private:
    DeviceControllerPtr m_controller;
    DeviceController* m_controllerRaw = nullptr;
};
