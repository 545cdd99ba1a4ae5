#pragma once

// The live devices. Turns the detector's reports into controllers through the
// devices factory, owns each controller, and removes it when its device leaves
// or when it invalidates itself; in the latter case, and when a construction
// fails, the detector is asked to forget the device so that a later scan builds
// it anew. Every change is announced with the index of the entry at the time.
//
// A USB device whose HID nodes the user may not open (the udev rules that give
// them to the user are missing) would fail the same way on every attempt. It
// is kept aside as inaccessible instead: the detector goes on knowing it, so
// its departure is reported, and every access-retry interval one of its nodes
// is opened on trial; once that succeeds (the rules were installed and applied),
// the detector forgets it and the next scan builds it.
// Main thread only.

#include "L01-base-types/PhysicalDeviceId.h"
#include "L01-base-types/VirtualId.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/LiveDevices.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "kits/singleton/Singleton.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class DeviceDetector;

class DevicesList : public LiveDevices, public SingletonGlobal<DevicesList>
{
    Q_OBJECT

public:
    using SingletonGlobal<DevicesList>::instance;

    static constexpr std::chrono::milliseconds kAccessRetryInterval{2000};

    // Neither is owned; both outlive the list. The devices the detector already
    // knows are built before the constructor returns, USB devices first.
    DevicesList(DeviceDetector* detector, DevicesFactory* factory,
                std::chrono::milliseconds accessRetryInterval = kAccessRetryInterval);
    ~DevicesList() override;

    // The virtual demonstration device, built from the catalogue like any other;
    // an identity that is already listed is refused.
    void injectVirtualDevice(const VirtualId& id);
    void removeVirtualDevice(const VirtualId& id);

    // Switches the detector's scanning off and on.
    void enablePolling(bool enabled);

    int devicesCount() const;
    // index must be in range.
    DeviceControllerPtr deviceAt(int index) const;
    // The position of the entry holding this very controller, or -1.
    int indexOf(const DeviceControllerPtr& device) const;
    QList<DeviceControllerPtr> devices() const override;
    // The controllers of USB devices with that product id, in list order.
    QList<DeviceControllerPtr> devicesByPid(quint16 pid) const;
    // Devices found but not listed because the user may not open them.
    int inaccessibleCount() const { return m_inaccessible.size(); }

signals:
    void devicePreAdded(DeviceControllerPtr dev, int index);
    void deviceAdded(DeviceControllerPtr dev, int index);
    void devicePreRemoved(DeviceControllerPtr dev, int index);
    void deviceRemoved(DeviceControllerPtr dev, int index);
    // devicesListChanged (LiveDevices) follows every addition and removal.
    void inaccessibleCountChanged(int count);

public slots:
    void onDeviceConnected(const PhysicalDeviceId::Any& id);
    void onDeviceDisconnected(const PhysicalDeviceId::Any& id);

private:
    struct Entry
    {
        PhysicalDeviceId::Any id;
        DeviceControllerPtr controller;
        QMetaObject::Connection invalidatedConnection;
    };

    int indexOfId(const PhysicalDeviceId::Any& id) const;
    void onConstructed(const PhysicalDeviceId::Any& id, const QFuture<DevicesFactory::Result>& result);
    void append(const PhysicalDeviceId::Any& id, const DeviceControllerPtr& controller);
    // Cuts the entry's link, announces and removes it; forget asks the detector to build the device anew.
    void remove(int index, bool forget);
    void onInvalidated(const DeviceController* controller);
    // Whether a node of the device refuses the user: it is then kept aside.
    bool keepIfInaccessible(const PhysicalDeviceId::Any& id);
    void setInaccessible(const UsbId& id, bool inaccessible);
    void retryInaccessible();

    DeviceDetector* m_detector;
    DevicesFactory* m_factory;
    QList<Entry> m_entries;
    QList<UsbId> m_inaccessible;
    QTimer m_accessRetry;
};
