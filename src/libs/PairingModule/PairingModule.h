#pragma once

// Finds couples among the connected devices and pairs them on request.
//
// When a device with a pairing feature arrives, it is coupled with the first
// listed device of the product its feature names, if neither is in a couple
// yet; every couple gets a pairing context: the gaming brand's when both devices
// carry its pairing features, the chip vendor's otherwise. A device that
// arrives while its only partner is taken stays alone until that couple is
// dropped, which happens when either of its devices leaves; the free devices
// are then coupled again.
//
// The interface selects a device; the couple that contains it is the current
// one. pairInProgress follows the current couple, whether it was formed before
// or after the selection. oneDeviceToPair is true while exactly one device of
// each of the current couple's two products is connected.

#include "L05-device-features-base/DeviceController.h"
#include "kits/singleton/Singleton.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <memory>

class DevicesList;
class IPairingContext;

class PairingModule : public QObject, public Singleton<PairingModule>
{
    Q_OBJECT
    Q_PROPERTY(bool pairInProgress READ pairInProgress NOTIFY pairInProgressChanged)
    Q_PROPERTY(bool oneDeviceToPair READ oneDeviceToPair NOTIFY oneDeviceToPairChanged)
    Q_PROPERTY(DeviceControllerWPtr selectedDevice READ selectedDevice WRITE setSelectedDevice NOTIFY
                   selectedDeviceChanged)

public:
    explicit PairingModule(DevicesList* devicesList);
    ~PairingModule() override;

    // "PairingModules" of "CppTypes" 1.0, not creatable from QML.
    static void registerQmlType();

    DeviceControllerWPtr selectedDevice() const { return m_selectedDevice; }
    void setSelectedDevice(const DeviceControllerWPtr& device);

    bool pairInProgress() const;
    bool oneDeviceToPair() const;

    Q_INVOKABLE void pair();

    // The couples, in the order they were formed.
    const QList<std::shared_ptr<IPairingContext>>& contexts() const { return m_contexts; }

signals:
    void pairFailed();
    void pairSuccess();
    void pairInProgressChanged();
    void oneDeviceToPairChanged();
    void currentContextChanged();
    void selectedDeviceChanged(DeviceControllerWPtr device);

private:
    void rescanDevices();
    void onDeviceAdded(const DeviceControllerPtr& device);
    void onDeviceRemoved(const DeviceControllerPtr& device);

    std::shared_ptr<IPairingContext> contextOf(const DeviceController* device) const;
    std::shared_ptr<IPairingContext> currentContext() const;
    bool isCoupled(const DeviceController* device) const;
    // Forwards the current couple's pairInProgressChanged, whichever it is.
    void followCurrentContext();

    DevicesList* m_devicesList;
    DeviceControllerWPtr m_selectedDevice;
    QList<std::shared_ptr<IPairingContext>> m_contexts;
    QMetaObject::Connection m_forwarding;
    IPairingContext* m_followed = nullptr;
};
