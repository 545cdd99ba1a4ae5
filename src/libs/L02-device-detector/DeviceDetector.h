#pragma once

// Finds the supported devices that are plugged in and reports the ones that
// come and go.
//
// A scan runs on the global thread pool. Where the system announces device
// changes (udev), a scan runs at start, then a pause after a change is
// announced, and never while nothing changes; several announcements during a
// pause or a scan make one more scan, a pause after the previous one ended.
// Elsewhere the next scan starts a pause after the previous one ended. It enumerates the HID interfaces of the known vendor
// IDs and the maker's serial ports, groups the HID interfaces of one physical
// device into one UsbId, and emits disconnected for every known device that is
// gone (USB first), then connected for every new one. After a resume, and after
// a long gap between two scans while no suspend is pending, every device is
// dropped, so that the next scan finds them all again.
//
// Signals are emitted while the detector's lock is held: from the pool thread
// they reach main-thread receivers queued, but the resume clearing runs on the
// main thread and reaches them directly, so a receiver must not call the
// detector from its slot.

#include "L01-base-types/ComId.h"
#include "L01-base-types/PhysicalDeviceId.h"
#include "L01-base-types/UsbId.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Hid {
struct DeviceInfo;
}

namespace Platform {
class DeviceChangeMonitor;
}

struct DeviceDetectorOptions
{
    static constexpr std::chrono::milliseconds kScanPause{500};
    static constexpr std::chrono::milliseconds kQuickReconnectInterval{3000};
    static constexpr std::chrono::milliseconds kLongGap{60000};

    // Milliseconds on a monotonic clock that goes on during suspend; the boot
    // clock when empty. Called from the scan thread and the main thread.
    std::function<qint64()> clock;
    // Milliseconds on a clock that stands still during suspend; the monotonic
    // clock when empty. With announced changes scans lie far apart, so only the
    // time suspended between two scans counts towards the long gap.
    std::function<qint64()> awakeClock;
    // Where device changes are announced; its result may be null (scan on the
    // timer). Unset: udev's monitor, where the HID backend and the serial list
    // are the system's (a test's fake devices are announced by nobody).
    std::function<std::unique_ptr<Platform::DeviceChangeMonitor>()> changeMonitor;
    // Wait between the end of a scan and the start of the next (after an
    // announced change, the wait before the scan).
    std::chrono::milliseconds scanPause = kScanPause;
    // A request to forget a device that comes sooner than this after the
    // previous one counts towards blocking the device.
    std::chrono::milliseconds quickReconnectInterval = kQuickReconnectInterval;
    // A longer gap between the starts of two scans, with no suspend notified,
    // drops all devices.
    std::chrono::milliseconds longGap = kLongGap;
    // Scan from construction on; false leaves the first scan to enablePolling(true),
    // for callers that connect to the signals first.
    bool startPolling = true;
    // Listen to the system's suspend and resume notifications.
    bool watchPower = true;
    // The D-Bus to listen on; empty: the system bus.
    QString powerBusAddress;
};

class DeviceDetector final : public QObject
{
    Q_OBJECT

public:
    DeviceDetector();
    explicit DeviceDetector(DeviceDetectorOptions options);
    ~DeviceDetector() override;

    // Switches scanning off and on; off lets a running scan and a pending pause
    // end, on resumes the scan chain (never a second one).
    void enablePolling(bool enabled);
    // Whether scans follow announced changes (true) or the timer.
    bool scansOnChanges() const;

    // Forgets a device whose controller failed, so that the next scan reports it
    // again; a device forgotten too often in quick succession is kept, silent,
    // until it leaves a scan. Main thread.
    void removeDevice(const PhysicalDeviceId::Any& id);

    // The known devices in the order first seen, optionally after a scan run on
    // the caller's thread.
    QList<UsbId> listAllUsbDevices(bool rescanFirst);
    QList<ComId> listAllComDevices(bool rescanFirst);

signals:
    void connected(PhysicalDeviceId::Any id);
    void disconnected(PhysicalDeviceId::Any id);

private slots:
    // true: the system is about to suspend; false: it has resumed.
    void onPrepareForSleep(bool sleeping);

private:
    struct Private;

    void regularScan();
    // After an announced change, or a change of our own that the next scan must
    // see: a scan a pause from now, unless one is pending already.
    void requestScan();
    void onScanFinished();
    void rescan();
    void rescanUsb();
    void rescanCom();
    // The hashed container identifier of the interface, or nothing when it
    // cannot be read (the interface then forms no identity).
    std::optional<quint32> extractDeviceSysUid(const Hid::DeviceInfo& record);
    qint32 extractEndpointIndex(const Hid::DeviceInfo& record, int collectionIndex);

    std::unique_ptr<Private> d;
};
