#include "platform/serial/SysfsSerialPortEnumerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <atomic>

namespace Serial {

namespace {

// A four-digit hexadecimal id file of a USB device ("3151\n").
std::optional<quint16> readHexId(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const uint value = file.read(16).trimmed().toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

} // namespace

SysfsSerialPortEnumerator::SysfsSerialPortEnumerator(QString sysRoot, QString devRoot)
    : m_sysRoot(std::move(sysRoot))
    , m_devRoot(std::move(devRoot))
{
}

QVector<PortInfo> SysfsSerialPortEnumerator::availablePorts()
{
    QVector<PortInfo> result;
    const QDir ttys(m_sysRoot + QStringLiteral("/class/tty"));
    const QString sysDevices = QDir(m_sysRoot).canonicalPath();
    for (const QString& name : ttys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        // The device behind the terminal; virtual terminals have none.
        const QString device = QFileInfo(ttys.filePath(name + QStringLiteral("/device"))).canonicalFilePath();
        if (device.isEmpty())
            continue;
        PortInfo port;
        port.systemLocation = m_devRoot + QLatin1Char('/') + name;
        // The USB device is the nearest folder above with both ids; stop at
        // the top of the tree so a stray layout cannot walk out of it.
        for (QDir dir(device); dir.path().startsWith(sysDevices) && dir.path() != sysDevices; ) {
            const std::optional<quint16> vendor = readHexId(dir.filePath(QStringLiteral("idVendor")));
            const std::optional<quint16> product = readHexId(dir.filePath(QStringLiteral("idProduct")));
            if (vendor && product) {
                port.hasVendorId = port.hasProductId = true;
                port.vendorId = *vendor;
                port.productId = *product;
                break;
            }
            if (!dir.cdUp())
                break;
        }
        result.append(std::move(port));
    }
    return result;
}

QVector<PortInfo> SysfsSerialPortEnumerator::usbPortsOf(const QVector<quint16>& vendorIds)
{
    QVector<PortInfo> result;
    const QDir usb(m_sysRoot + QStringLiteral("/bus/usb/devices"));
    // Devices ("1-2", "usb1") and their interfaces ("1-2:1.0"), all links.
    const QStringList entries = usb.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& device : entries) {
        if (device.contains(QLatin1Char(':')))
            continue;
        const std::optional<quint16> vendor = readHexId(usb.filePath(device + QStringLiteral("/idVendor")));
        if (!vendor || !vendorIds.contains(*vendor))
            continue;
        const std::optional<quint16> product = readHexId(usb.filePath(device + QStringLiteral("/idProduct")));
        if (!product)
            continue;
        const QString interfacePrefix = device + QLatin1Char(':');
        for (const QString& interface : entries) {
            if (!interface.startsWith(interfacePrefix))
                continue;
            // An ACM port hangs off the interface in tty/, a converter's port
            // is a folder of the interface itself.
            const QDir folder(usb.filePath(interface));
            QStringList ttys = QDir(folder.filePath(QStringLiteral("tty")))
                                   .entryList({QStringLiteral("tty*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            ttys += folder.entryList({QStringLiteral("tty?*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& tty : qAsConst(ttys)) {
                PortInfo port;
                port.systemLocation = m_devRoot + QLatin1Char('/') + tty;
                port.hasVendorId = port.hasProductId = true;
                port.vendorId = *vendor;
                port.productId = *product;
                result.append(std::move(port));
            }
        }
    }
    std::sort(result.begin(), result.end(),
              [](const PortInfo& a, const PortInfo& b) { return a.systemLocation < b.systemLocation; });
    return result;
}

namespace {
std::atomic<PortEnumerator*> g_installed{nullptr};
}

PortEnumerator& portEnumerator()
{
    static SysfsSerialPortEnumerator sysfs;
    PortEnumerator* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : sysfs;
}

void setPortEnumerator(PortEnumerator* enumerator) { g_installed.store(enumerator, std::memory_order_release); }

bool isSystemPortEnumerator() { return g_installed.load(std::memory_order_acquire) == nullptr; }

} // namespace Serial
