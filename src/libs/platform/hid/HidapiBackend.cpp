#include "platform/hid/HidapiBackend.h"

#include "platform/hid/HidrawNumbering.h"

#include <hidapi/hidapi.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Hid {
namespace {

QString fromWide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString libraryError(hid_device* device)
{
    return fromWide(hid_error(device));
}

class HidapiDevice final : public Device
{
public:
    explicit HidapiDevice(hid_device* handle) : m_handle(handle) {}
    ~HidapiDevice() override { hid_close(m_handle); }

    int write(const unsigned char* data, std::size_t length) override { return hid_write(m_handle, data, length); }
    int readTimeout(unsigned char* data, std::size_t length, int timeoutMs) override
    {
        return hid_read_timeout(m_handle, data, length, timeoutMs);
    }
    int sendFeatureReport(const unsigned char* data, std::size_t length) override
    {
        return hid_send_feature_report(m_handle, data, length);
    }
    int getFeatureReport(unsigned char* data, std::size_t length) override
    {
        return hid_get_feature_report(m_handle, data, length);
    }
    QString lastError() const override { return libraryError(m_handle); }

private:
    hid_device* m_handle;
};

// A hidraw node opened for input only, by the program itself: hidapi keeps its
// descriptor to itself, and a reader that cannot poll it beside others must
// wake on a time-out to find out whether to stop. Reads give the same bytes as
// hidapi's (hidraw hands over each report whole, report id first) and fail with
// the same texts.
class HidrawInputDevice final : public Device
{
public:
    explicit HidrawInputDevice(int fd) : m_fd(fd) {}
    ~HidrawInputDevice() override { ::close(m_fd); }

    int write(const unsigned char*, std::size_t) override { return refuse(); }
    int sendFeatureReport(const unsigned char*, std::size_t) override { return refuse(); }
    int getFeatureReport(unsigned char*, std::size_t) override { return refuse(); }

    int readTimeout(unsigned char* data, std::size_t length, int timeoutMs) override
    {
        m_error.clear();
        pollfd descriptor{m_fd, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&descriptor, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0)
            return 0;
        if (ready < 0) {
            m_error = QStringLiteral("hid_read_timeout: poll error: ") + QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        if (descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            m_error = QStringLiteral("hid_read_timeout: unexpected poll error (device disconnected)");
            return -1;
        }
        const ssize_t read = ::read(m_fd, data, length);
        if (read >= 0)
            return int(read);
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        m_error = QStringLiteral("hid_read_timeout: error reading from device: ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    QString lastError() const override { return m_error; }
    int inputDescriptor() const override { return m_fd; }

private:
    int refuse()
    {
        m_error = QStringLiteral("Handle opened for input only");
        return -1;
    }

    const int m_fd;
    QString m_error;
};

QString readSysfsText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace

bool HidapiBackend::init() { return hid_init() == 0; }

QVector<DeviceInfo> HidapiBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QVector<DeviceInfo> result;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* it = list; it; it = it->next) {
        DeviceInfo info;
        info.path = QByteArray(it->path ? it->path : "");
        info.vendorId = it->vendor_id;
        info.productId = it->product_id;
        info.releaseNumber = it->release_number;
        info.usagePage = it->usage_page;
        info.usage = it->usage;
        // As Windows numbers it, so that catalogue entries fit both (HidrawNumbering.h).
        info.interfaceNumber = windowsInterfaceNumber(it->interface_number, info.path);
        info.serialNumber = fromWide(it->serial_number);
        info.manufacturer = fromWide(it->manufacturer_string);
        info.product = fromWide(it->product_string);
        result.append(std::move(info));
    }
    hid_free_enumeration(list);
    return result;
}

std::unique_ptr<Device> HidapiBackend::open(const QByteArray& path, OpenError* error)
{
    errno = 0;
    hid_device* handle = hid_open_path(path.constData());
    // hidraw's open(2) failure, which the library only puts into its text.
    const int openErrno = errno;
    if (!handle) {
        if (error) {
            error->text = libraryError(nullptr);
            error->accessDenied = openErrno == EACCES || openErrno == EPERM;
        }
        return nullptr;
    }
    return std::make_unique<HidapiDevice>(handle);
}

std::unique_ptr<Device> HidapiBackend::openInput(const QByteArray& path, OpenError* error)
{
    return path.startsWith("/dev/hidraw") ? openInputNode(path, error) : open(path, error);
}

std::unique_ptr<Device> HidapiBackend::openInputNode(const QByteArray& path, OpenError* error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int openErrno = errno;
        if (error) {
            error->text = QStringLiteral("Failed to open ") + QString::fromLocal8Bit(path) + QStringLiteral(": ") +
                          QString::fromLocal8Bit(std::strerror(openErrno));
            error->accessDenied = openErrno == EACCES || openErrno == EPERM;
        }
        return nullptr;
    }
    return std::make_unique<HidrawInputDevice>(fd);
}

std::optional<QString> HidapiBackend::usbDeviceFolderOf(const QByteArray& hidrawPath, const QString& sysfsRoot)
{
    const QString node = QFileInfo(QString::fromLocal8Bit(hidrawPath)).fileName();
    if (!node.startsWith(QLatin1String("hidraw")))
        return std::nullopt;
    // /sys/class/hidraw/hidrawN/device is the HID device; its ancestors lead to the
    // USB interface and then to the USB device, the first folder with "busnum".
    QString folder = QFileInfo(sysfsRoot + QStringLiteral("/class/hidraw/") + node + QStringLiteral("/device"))
                         .canonicalFilePath();
    if (folder.isEmpty())
        return std::nullopt;
    const QString devicesRoot = QFileInfo(sysfsRoot + QStringLiteral("/devices")).canonicalFilePath();
    while (!folder.isEmpty() && folder != devicesRoot && folder.startsWith(devicesRoot)) {
        if (QFileInfo::exists(folder + QStringLiteral("/busnum")) && QFileInfo::exists(folder + QStringLiteral("/devnum")))
            return folder;
        folder = QFileInfo(folder).path();
    }
    return std::nullopt;
}

std::optional<QByteArray> HidapiBackend::reportDescriptorOf(const QByteArray& hidrawPath, const QString& sysfsRoot)
{
    const QString node = QFileInfo(QString::fromLocal8Bit(hidrawPath)).fileName();
    if (!node.startsWith(QLatin1String("hidraw")))
        return std::nullopt;
    QFile file(sysfsRoot + QStringLiteral("/class/hidraw/") + node + QStringLiteral("/device/report_descriptor"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray descriptor = file.readAll();
    if (descriptor.isEmpty())
        return std::nullopt;
    return descriptor;
}

std::optional<QByteArray> HidapiBackend::reportDescriptor(const QByteArray& path) const
{
    return reportDescriptorOf(path);
}

std::optional<QString> HidapiBackend::containerId(const DeviceInfo& info, QString* error)
{
    const std::optional<QString> folder = usbDeviceFolderOf(info.path);
    if (!folder) {
        if (error)
            *error = QStringLiteral("No USB device found in sysfs for ") + QString::fromLocal8Bit(info.path);
        return std::nullopt;
    }
    // The folder names the port; bus and device numbers change when the device is
    // plugged in again, so a replugged device is a new identity, as it should be.
    return *folder + QLatin1Char('#') + readSysfsText(*folder + QStringLiteral("/busnum")) + QLatin1Char('-') +
           readSysfsText(*folder + QStringLiteral("/devnum"));
}

std::optional<QString> HidapiBackend::location(const DeviceInfo& info) const
{
    return usbDeviceFolderOf(info.path);
}

bool HidapiBackend::isDeviceGoneError(const QByteArray& path, const QString& errorText) const
{
    return errorText.contains(QLatin1String("device disconnected")) ||
           errorText.contains(QLatin1String("No such device")) || !QFileInfo::exists(QString::fromLocal8Bit(path));
}

namespace {
std::atomic<Backend*> g_installed{nullptr};
}

Backend& backend()
{
    static HidapiBackend hidapi;
    Backend* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : hidapi;
}

void setBackend(Backend* backend) { g_installed.store(backend, std::memory_order_release); }

bool isSystemBackend() { return g_installed.load(std::memory_order_acquire) == nullptr; }

} // namespace Hid
