#pragma once

// The live devices as features see them: a feature that decides by what else is
// connected (device hiding) asks here, below the layer of the devices list that
// implements it.

#include "L05-device-features-base/DeviceController.h"
#include "kits/singleton/Singleton.h"

#include <QList>
#include <QObject>

class LiveDevices : public QObject, public SingletonGlobal<LiveDevices>
{
    Q_OBJECT

public:
    explicit LiveDevices(QObject* parent = nullptr);
    ~LiveDevices() override;

    // In list order.
    virtual QList<DeviceControllerPtr> devices() const = 0;

signals:
    // After every addition and removal.
    void devicesListChanged();
};
