#include "L02-device-detector/DeviceDetector.h"

#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/HidapiEntry.h"
#include "L02-device-detector/ReconnectRecord.h"
#include "kits/log/Log.h"
#include "platform/devices/DeviceChangeMonitor.h"
#include "platform/hid/HidBackend.h"
#include "platform/hid/HidrawNumbering.h"
#include "platform/power/SleepWatcher.h"
#include "platform/serial/SerialPortEnumerator.h"
#include "platform/time/BootClock.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QReadWriteLock>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <exception>

LOG_MODULE("DeviceDetector");

namespace {

// Scanned in this order; the maker's serial ports are listed under kMaker too.
constexpr quint16 kHidVendorIds[] = {VendorIds::kChipVendor, VendorIds::kMaker, VendorIds::kWch};

// The seed with which a container identifier's text becomes a device's uid.
constexpr uint kContainerIdSeed = 0x4B95F515;

// The known devices of one kind, their set for comparing with a scan, and their
// throttle records. Guarded by the detector's lock.
template <typename Id>
struct KnownDevices
{
    QList<Id> list; // in the order first seen
    QSet<Id> set;
    QHash<Id, ReconnectRecord> reconnects;

    void clear()
    {
        list.clear();
        set.clear();
        reconnects.clear();
    }
};

} // namespace

struct DeviceDetector::Private
{
    explicit Private(DeviceDetectorOptions options) : options(std::move(options))
    {
        if (!this->options.clock)
            this->options.clock = &Platform::bootClockMs;
        if (!this->options.awakeClock)
            this->options.awakeClock = &Platform::awakeClockMs;
        lastScan = this->options.clock();
        lastScanAwake = this->options.awakeClock();
    }

    // Compares the known devices with a scan's result under the write lock: drops
    // the ones gone, appends the new ones, and emits for each, removals first.
    template <typename Id>
    void applyScan(DeviceDetector* self, KnownDevices<Id>& known, const QList<Id>& found, const char* removedText,
                   const char* addedText);

    // One request to forget a device, under the write lock.
    template <typename Id>
    void forget(KnownDevices<Id>& known, const Id& id);

    DeviceDetectorOptions options;
    QFuture<void> scanFuture;
    QFutureWatcher<void> scanWatcher;
    QTimer pauseTimer;
    // A scan or the pause after it is pending; main thread only.
    bool chainActive = false;
    // Announces device changes; null: scans follow the timer. Set once, at construction.
    std::unique_ptr<Platform::DeviceChangeMonitor> monitor;
    // A change was announced since the current scan started; main thread only.
    bool changePending = false;

    QReadWriteLock lock; // not recursive
    KnownDevices<UsbId> usb;
    KnownDevices<ComId> com;

    std::atomic<bool> pollingEnabled{true};
    std::atomic<bool> sleepNoticed{false};
    std::atomic<qint64> lastScan{0}; // start of the previous scan, on options.clock
    std::atomic<qint64> lastScanAwake{0}; // the same, on options.awakeClock

    std::unique_ptr<Power::SleepWatcher> sleepWatcher;
};

template <typename Id>
void DeviceDetector::Private::applyScan(DeviceDetector* self, KnownDevices<Id>& known, const QList<Id>& found,
                                        const char* removedText, const char* addedText)
{
    const QSet<Id> foundSet(found.cbegin(), found.cend());
    QWriteLocker locker(&lock);
    QList<Id> removed;
    QList<Id> added;
    for (const Id& id : qAsConst(known.list)) {
        if (!foundSet.contains(id))
            removed.append(id);
    }
    for (const Id& id : found) {
        if (!known.set.contains(id))
            added.append(id);
    }
    known.list.erase(std::remove_if(known.list.begin(), known.list.end(),
                                    [&](const Id& id) { return !foundSet.contains(id); }),
                     known.list.end());
    known.list.append(added);
    known.set = foundSet;

    for (const Id& id : qAsConst(removed)) {
        LOG_DEBUG << removedText << id;
        known.reconnects.remove(id);
        emit self->disconnected(PhysicalDeviceId::Any(id));
    }
    for (const Id& id : qAsConst(added)) {
        LOG_DEBUG << addedText << id;
        emit self->connected(PhysicalDeviceId::Any(id));
    }
}

template <typename Id>
void DeviceDetector::Private::forget(KnownDevices<Id>& known, const Id& id)
{
    const qint64 now = options.clock();
    auto record = known.reconnects.find(id);
    if (record == known.reconnects.end())
        record = known.reconnects.insert(id, ReconnectRecord{0, now}); // so a first request is always quick
    if (now - record->lastRemoval < options.quickReconnectInterval.count()) {
        const qint32 previousAttempts = record->attempts++;
        if (previousAttempts > 2) {
            LOG_INFO << "Device blocked due to frequent reconnects: " << id;
            return;
        }
        LOG_INFO << "Device reconnecting too frequently, attempt " << record->attempts << ": " << id;
    }
    record->lastRemoval = now;
    // List and set are matched by the same equality, so they never disagree on
    // what is known (a request for another version of a device forgets nothing).
    const auto entry = std::find(known.list.begin(), known.list.end(), id);
    if (entry != known.list.end()) {
        known.set.remove(*entry);
        known.list.erase(entry);
    }
}

DeviceDetector::DeviceDetector() : DeviceDetector(DeviceDetectorOptions{}) {}

DeviceDetector::DeviceDetector(DeviceDetectorOptions options) : d(std::make_unique<Private>(std::move(options)))
{
    LOG_DEBUG;
    PhysicalDeviceId::registerMetaTypes();
    if (!Hid::backend().init()) {
        LOG_ERROR << "Failed to initialise the HID library";
    }
    d->pollingEnabled = d->options.startPolling;

    d->pauseTimer.setSingleShot(true);
    d->pauseTimer.setTimerType(Qt::PreciseTimer);
    d->pauseTimer.setInterval(d->options.scanPause);
    connect(&d->pauseTimer, &QTimer::timeout, this, &DeviceDetector::regularScan);
    connect(&d->scanWatcher, &QFutureWatcher<void>::finished, this, &DeviceDetector::onScanFinished);

    if (d->options.changeMonitor)
        d->monitor = d->options.changeMonitor();
    else if (Hid::isSystemBackend() && Serial::isSystemPortEnumerator())
        d->monitor = Platform::createSystemDeviceChangeMonitor();
    else if (!Hid::isSystemBackend())
        d->monitor = Hid::backend().createChangeMonitor();
    if (d->monitor) {
        LOG_INFO << "Device changes are announced: scanning after each";
        connect(d->monitor.get(), &Platform::DeviceChangeMonitor::changed, this, &DeviceDetector::requestScan);
    }

    if (d->options.watchPower) {
        d->sleepWatcher = std::make_unique<Power::SleepWatcher>(d->options.powerBusAddress);
        connect(d->sleepWatcher.get(), &Power::SleepWatcher::prepareForSleep, this,
                &DeviceDetector::onPrepareForSleep);
    }

    if (d->pollingEnabled)
        regularScan();
}

DeviceDetector::~DeviceDetector()
{
    LOG_DEBUG;
    d->pauseTimer.stop();
    d->scanFuture.waitForFinished();
}

void DeviceDetector::enablePolling(bool enabled)
{
    LOG_DEBUG;
    if (d->pollingEnabled.exchange(enabled) == enabled)
        return;
    // A chain whose scan or pause is still pending picks the new value up at its
    // next regularScan; starting another would let two scans overlap.
    if (enabled && !d->chainActive)
        regularScan();
}

bool DeviceDetector::scansOnChanges() const
{
    return d->monitor != nullptr;
}

void DeviceDetector::removeDevice(const PhysicalDeviceId::Any& id)
{
    LOG_DEBUG;
    {
        QWriteLocker locker(&d->lock);
        if (const UsbId* usb = std::get_if<UsbId>(&id)) {
            d->forget(d->usb, *usb);
        } else if (const ComId* com = std::get_if<ComId>(&id)) {
            d->forget(d->com, *com);
        } else {
            LOG_ERROR << "Unsupported device type: " << id.index();
            return;
        }
        LOG_DEBUG << "Invalidated device removed: " << id;
    }
    // Nothing may be announced for a device that stays plugged in: the scan
    // that reports it again is ours to ask for.
    if (d->monitor)
        requestScan();
}

QList<UsbId> DeviceDetector::listAllUsbDevices(bool rescanFirst)
{
    LOG_DEBUG;
    if (rescanFirst)
        rescanUsb();
    QReadLocker locker(&d->lock);
    return d->usb.list;
}

QList<ComId> DeviceDetector::listAllComDevices(bool rescanFirst)
{
    LOG_DEBUG;
    if (rescanFirst)
        rescanCom();
    QReadLocker locker(&d->lock);
    return d->com.list;
}

void DeviceDetector::regularScan()
{
    if (!d->pollingEnabled) {
        LOG_DEBUG << "Polling is disabled. Skipping regular scan.";
        d->chainActive = false;
        return;
    }
    d->chainActive = true;
    d->changePending = false;
    d->scanFuture = QtConcurrent::run(QThreadPool::globalInstance(), [this] { rescan(); });
    d->scanWatcher.setFuture(d->scanFuture);
}

void DeviceDetector::requestScan()
{
    d->changePending = true;
    if (d->chainActive)
        return; // the scan or pause pending sees it, or is followed by one that does
    d->chainActive = true;
    d->pauseTimer.start();
}

void DeviceDetector::onScanFinished()
{
    if (!d->monitor || d->changePending)
        d->pauseTimer.start();
    else
        d->chainActive = false;
}

void DeviceDetector::rescan()
{
    const qint64 now = d->options.clock();
    const qint64 awakeNow = d->options.awakeClock();
    qint64 sinceLastScan = now - d->lastScan;
    // Scans that follow announcements lie as far apart as the changes do: only
    // the time the machine was suspended in between counts as a gap.
    if (d->monitor)
        sinceLastScan -= awakeNow - d->lastScanAwake;
    const qint64 longGap = d->options.longGap.count();
    if (!d->sleepNoticed && sinceLastScan > longGap) {
        // The machine slept without telling us: devices may have been swapped meanwhile.
        onPrepareForSleep(false);
    } else if (sinceLastScan <= longGap) {
        // A suspend that was announced but did not come is forgotten.
        d->sleepNoticed = false;
    }
    d->lastScan = now;
    d->lastScanAwake = awakeNow;

    if (d->pollingEnabled) {
        rescanUsb();
        rescanCom();
    } else {
        LOG_DEBUG << "Polling is disabled. Skipping rescan.";
    }
}

void DeviceDetector::rescanUsb()
{
    LOG_DEBUG;
    QVector<HidapiEntry> entries;
    for (const quint16 vendorId : kHidVendorIds) {
        const QVector<Hid::DeviceInfo> records = Hid::backend().enumerate(vendorId);
        const QVector<int> collectionIndexes = Hid::collectionIndexes(records);
        for (int i = 0; i < records.size(); ++i) {
            const Hid::DeviceInfo& record = records[i];
            try {
                const std::optional<quint32> sysUid = extractDeviceSysUid(record);
                if (!sysUid)
                    continue;
                HidapiEntry entry;
                entry.sysUid = *sysUid;
                entry.vid = record.vendorId;
                entry.pid = record.productId;
                entry.interfaceNum = record.interfaceNumber;
                entry.usagePage = record.usagePage;
                entry.usage = record.usage;
                entry.path = QString::fromUtf8(record.path);
                entry.releaseNumber = record.releaseNumber;
                entry.endpointIndex = extractEndpointIndex(record, collectionIndexes[i]);
                entry.serialNumber = record.serialNumber;
                entry.location = Hid::backend().location(record).value_or(QString());
                entries.append(std::move(entry));
            } catch (const std::exception& error) {
                LOG_ERROR << "Failed to add HidapiEntry instance! Reason: " << error.what();
            }
        }
    }
    std::sort(entries.begin(), entries.end());

    QList<UsbId> found;
    for (const HidapiEntry& entry : qAsConst(entries)) {
        if (found.isEmpty() || found.last().uid != entry.sysUid)
            found.append(UsbId{entry.sysUid, entry.vid, entry.pid, entry.releaseNumber, {}});
        found.last().endpoints.append(entry.toEndpoint());
    }

    d->applyScan(this, d->usb, found, "USB device removed: ", "USB device added: ");
    LOG_DEBUG << "onRescanHid done";
}

void DeviceDetector::rescanCom()
{
    LOG_DEBUG;
    QList<ComId> found;
    // Only the maker's USB ports are asked for: the machine's other terminals
    // are never looked at.
    const QVector<Serial::PortInfo> ports = Serial::portEnumerator().usbPortsOf({VendorIds::kMaker});
    for (const Serial::PortInfo& port : ports) {
        if (port.hasVendorId && port.vendorId == VendorIds::kMaker)
            found.append(ComId{port.systemLocation, port.vendorId, port.productId, 0});
    }
    d->applyScan(this, d->com, found, "COM device removed: ", "COM device added: ");
    LOG_DEBUG << "onRescanCom done";
}

std::optional<quint32> DeviceDetector::extractDeviceSysUid(const Hid::DeviceInfo& record)
{
    LOG_DEBUG;
    QString error;
    const std::optional<QString> containerId = Hid::backend().containerId(record, &error);
    if (!containerId) {
        LOG_ERROR << Log::raw(error.isEmpty() ? QStringLiteral("No container id for ") + QString::fromUtf8(record.path)
                                              : error);
        return std::nullopt;
    }
    return qHash(*containerId, kContainerIdSeed);
}

qint32 DeviceDetector::extractEndpointIndex(const Hid::DeviceInfo& record, int collectionIndex)
{
    // Linux paths name the hidraw node, not the collection: the index is the
    // collection's position within its node (HidrawNumbering.h).
    LOG_DEBUG;
    return collectionIndex;
}

void DeviceDetector::onPrepareForSleep(bool sleeping)
{
    if (sleeping) {
        LOG_DEBUG << "System is about to suspend. Scanning will not work.";
        d->sleepNoticed = true;
        return;
    }
    {
        QWriteLocker locker(&d->lock);
        for (const UsbId& id : qAsConst(d->usb.list)) {
            LOG_DEBUG << "USB device removed: " << id;
            emit disconnected(PhysicalDeviceId::Any(id));
        }
        for (const ComId& id : qAsConst(d->com.list)) {
            LOG_DEBUG << "COM device removed: " << id;
            emit disconnected(PhysicalDeviceId::Any(id));
        }
        d->usb.clear();
        d->com.clear();
        LOG_DEBUG << "Devices cleared. System and scanning have resumed.";
    }
    d->sleepNoticed = false;
    // The devices dropped must be found again, announced or not.
    if (d->monitor)
        QMetaObject::invokeMethod(this, &DeviceDetector::requestScan, Qt::QueuedConnection);
}
