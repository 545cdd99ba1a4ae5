#pragma once

// The one seam between the program and the HID library. Every hid_* call goes
// through a Hid::Backend: production uses hidapi (hidraw), tests install a fake
// that serves emulated devices, so transports, reader threads and queues run
// unchanged above it.

#include "platform/devices/DeviceChangeMonitor.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <optional>

namespace Hid {

// One HID interface collection as enumeration reports it.
struct DeviceInfo
{
    QByteArray path; // the library's device path, opaque
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 releaseNumber = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int interfaceNumber = -1;
    QString serialNumber;
    QString manufacturer;
    QString product;
};

// One open device handle. As with hidapi, a handle is used by one thread at a
// time; reading and writing are done through two separate handles.
class Device
{
public:
    virtual ~Device() = default;

    // Output report, report id first. Returns the bytes written or -1.
    virtual int write(const unsigned char* data, std::size_t length) = 0;
    // Input report into data. Returns its length, 0 on time-out, -1 on error.
    virtual int readTimeout(unsigned char* data, std::size_t length, int timeoutMs) = 0;
    // Feature report, report id first. Returns the bytes written or -1.
    virtual int sendFeatureReport(const unsigned char* data, std::size_t length) = 0;
    // Feature report; data[0] holds the report id on entry. Returns the length read or -1.
    virtual int getFeatureReport(unsigned char* data, std::size_t length) = 0;
    // The library's text for the last error of this handle.
    virtual QString lastError() const = 0;
    // A descriptor that polls readable while an input report waits and with an
    // error or hang-up once the device is gone (as a hidraw node does), so that
    // a reader can sleep on it beside other descriptors and read with a time-out
    // of 0 when it wakes; -1 when the handle has none, and input is then read
    // with timed reads alone. Owned by the handle.
    virtual int inputDescriptor() const { return -1; }
};

// Why an open failed.
struct OpenError
{
    QString text; // the library's text
    // The node is there but not the user's to open (EACCES, EPERM): on Linux the
    // udev rules that hand the hidraw nodes to the user are not installed.
    bool accessDenied = false;
};

class Backend
{
public:
    virtual ~Backend() = default;

    // Initialises the library; call once on the main thread before the first scan.
    virtual bool init() = 0;
    // Interfaces of a vendor (productId 0: any product).
    virtual QVector<DeviceInfo> enumerate(quint16 vendorId, quint16 productId = 0) = 0;
    // Opens a handle; on failure returns null and sets error when given.
    virtual std::unique_ptr<Device> open(const QByteArray& path, OpenError* error = nullptr) = 0;
    // Opens a handle that only reads input reports, with an input descriptor
    // where the system has one; the same as open() where it has none.
    virtual std::unique_ptr<Device> openInput(const QByteArray& path, OpenError* error = nullptr)
    {
        return open(path, error);
    }
    // Text that every HID interface of one physical device shares while it stays
    // plugged in, and that differs between devices; empty when it cannot be read,
    // with error set when given.
    virtual std::optional<QString> containerId(const DeviceInfo& info, QString* error = nullptr) = 0;
    // Where the device of the interface is plugged in: text that stays the same
    // when the device is plugged in again at the same place, and differs between
    // devices plugged in at once; empty where the platform cannot tell.
    virtual std::optional<QString> location(const DeviceInfo& info) const
    {
        Q_UNUSED(info)
        return std::nullopt;
    }
    // Whether a failed read of the interface at path, with the library's error
    // text, means that the device is gone (as opposed to a passing error).
    virtual bool isDeviceGoneError(const QByteArray& path, const QString& errorText) const = 0;
    // The raw report descriptor of the interface at path; empty when it cannot be
    // read, in which case callers take every input report as their own.
    virtual std::optional<QByteArray> reportDescriptor(const QByteArray& path) const
    {
        Q_UNUSED(path)
        return std::nullopt;
    }
    // For a backend that is not the system's (whose changes udev announces): a
    // monitor of its own device changes, or null when it announces none and
    // its devices are found by scanning on a timer.
    virtual std::unique_ptr<Platform::DeviceChangeMonitor> createChangeMonitor() { return nullptr; }
};

// The backend in use: hidapi unless a test installed another.
Backend& backend();
// Installs a backend (not owned); null restores hidapi. Tests only.
void setBackend(Backend* backend);
// Whether the devices listed are the system's (no test backend installed).
bool isSystemBackend();

} // namespace Hid
