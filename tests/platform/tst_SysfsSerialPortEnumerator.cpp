// The serial ports as sysfs lists them, over a small tree laid out as the
// kernel lays out a machine's terminals.

#include "platform/serial/SysfsSerialPortEnumerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SysfsTree
{
public:
    QString root() const { return m_dir.path(); }

    void file(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(m_dir.filePath(path)).path());
        QFile out(m_dir.filePath(path));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // A terminal in /sys/class/tty whose device lies at devicePath (none: virtual).
    void terminal(const QString& name, const QString& devicePath)
    {
        const QString node = devicePath.isEmpty() ? QStringLiteral("devices/virtual/tty/") + name
                                                  : devicePath + QStringLiteral("/tty/") + name;
        QDir().mkpath(m_dir.filePath(node));
        QDir().mkpath(m_dir.filePath(QStringLiteral("class/tty")));
        QVERIFY(QFile::link(m_dir.filePath(node), m_dir.filePath(QStringLiteral("class/tty/") + name)));
        if (!devicePath.isEmpty()) {
            QDir().mkpath(m_dir.filePath(devicePath));
            QVERIFY(QFile::link(m_dir.filePath(devicePath), m_dir.filePath(node + QStringLiteral("/device"))));
        }
    }

    // A USB device or interface as /sys/bus/usb/devices links it.
    void usbEntry(const QString& name, const QString& devicePath)
    {
        QDir().mkpath(m_dir.filePath(devicePath));
        QDir().mkpath(m_dir.filePath(QStringLiteral("bus/usb/devices")));
        QVERIFY(QFile::link(m_dir.filePath(devicePath), m_dir.filePath(QStringLiteral("bus/usb/devices/") + name)));
    }

private:
    QTemporaryDir m_dir;
};

QString describe(const Serial::PortInfo& port)
{
    QString text = port.systemLocation;
    if (port.hasVendorId)
        text += QStringLiteral(" %1").arg(port.vendorId, 4, 16, QLatin1Char('0'));
    if (port.hasProductId)
        text += QStringLiteral(":%1").arg(port.productId, 4, 16, QLatin1Char('0'));
    return text;
}

} // namespace

class tst_SysfsSerialPortEnumerator : public QObject
{
    Q_OBJECT
private slots:
    // USB ports carry their USB device's ids, whether the terminal hangs off
    // the interface (ACM) or a converter below it; ports of other buses carry
    // none; virtual terminals and unreadable ids are told apart.
    void listsHardwareTerminalsWithTheirUsbIds()
    {
        SysfsTree sys;
        const QString usb = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1");
        sys.file(usb + QStringLiteral("/1-1/idVendor"), "3151\n");
        sys.file(usb + QStringLiteral("/1-1/idProduct"), "4010\n");
        sys.terminal(QStringLiteral("ttyACM0"), usb + QStringLiteral("/1-1/1-1:1.0"));
        sys.file(usb + QStringLiteral("/1-2/idVendor"), "1a86\n");
        sys.file(usb + QStringLiteral("/1-2/idProduct"), "7523\n");
        sys.terminal(QStringLiteral("ttyUSB0"), usb + QStringLiteral("/1-2/1-2:1.0/ttyUSB0"));
        sys.file(usb + QStringLiteral("/1-3/idVendor"), "zz\n");
        sys.file(usb + QStringLiteral("/1-3/idProduct"), "4010\n");
        sys.terminal(QStringLiteral("ttyACM1"), usb + QStringLiteral("/1-3/1-3:1.0"));
        sys.terminal(QStringLiteral("ttyS0"), QStringLiteral("devices/platform/serial8250"));
        sys.terminal(QStringLiteral("tty0"), QString());
        sys.terminal(QStringLiteral("ptmx"), QString());

        Serial::SysfsSerialPortEnumerator ports(sys.root(), QStringLiteral("/dev"));
        QStringList found;
        for (const Serial::PortInfo& port : ports.availablePorts())
            found << describe(port);
        QCOMPARE(found, (QStringList{"/dev/ttyACM0 3151:4010", "/dev/ttyACM1", "/dev/ttyS0",
                                     "/dev/ttyUSB0 1a86:7523"}));
    }

    // Asked for vendors, the list comes from the USB devices: ACM ports and
    // converter ports of a device of such a vendor, nothing of other vendors,
    // of devices with unreadable ids, or of other buses.
    void listsTheUsbPortsOfTheVendorsAsked()
    {
        SysfsTree sys;
        const QString usb = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1");
        const auto device = [&](const QString& name, const QByteArray& vendor, const QByteArray& product) {
            sys.file(usb + QLatin1Char('/') + name + QStringLiteral("/idVendor"), vendor + '\n');
            sys.file(usb + QLatin1Char('/') + name + QStringLiteral("/idProduct"), product + '\n');
            sys.usbEntry(name, usb + QLatin1Char('/') + name);
        };
        const auto interface = [&](const QString& name) {
            const QString path = usb + QLatin1Char('/') + name.section(QLatin1Char(':'), 0, 0) + QLatin1Char('/') + name;
            sys.usbEntry(name, path);
            return path;
        };
        sys.file(usb + QStringLiteral("/idVendor"), "1d6b\n"); // the root hub
        sys.file(usb + QStringLiteral("/idProduct"), "0002\n");
        sys.usbEntry(QStringLiteral("usb1"), usb);
        device(QStringLiteral("1-1"), "3151", "4010");
        sys.terminal(QStringLiteral("ttyACM0"), interface(QStringLiteral("1-1:1.0")));
        interface(QStringLiteral("1-1:1.1")); // its data interface: no port
        device(QStringLiteral("1-2"), "3151", "4011");
        const QString converter = interface(QStringLiteral("1-2:1.0"));
        QDir().mkpath(QDir(sys.root()).filePath(converter + QStringLiteral("/ttyUSB1/tty/ttyUSB1")));
        device(QStringLiteral("1-3"), "1a86", "7523");
        sys.terminal(QStringLiteral("ttyACM1"), interface(QStringLiteral("1-3:1.0")));
        device(QStringLiteral("1-4"), "zz", "4010");
        sys.terminal(QStringLiteral("ttyACM2"), interface(QStringLiteral("1-4:1.0")));
        sys.terminal(QStringLiteral("ttyS0"), QStringLiteral("devices/platform/serial8250"));

        Serial::SysfsSerialPortEnumerator ports(sys.root(), QStringLiteral("/dev"));
        QStringList found;
        for (const Serial::PortInfo& port : ports.usbPortsOf({0x3151}))
            found << describe(port);
        QCOMPARE(found, (QStringList{"/dev/ttyACM0 3151:4010", "/dev/ttyUSB1 3151:4011"}));
        found.clear();
        for (const Serial::PortInfo& port : ports.usbPortsOf({0x3151, 0x1a86}))
            found << describe(port);
        QCOMPARE(found, (QStringList{"/dev/ttyACM0 3151:4010", "/dev/ttyACM1 1a86:7523", "/dev/ttyUSB1 3151:4011"}));
        QVERIFY(ports.usbPortsOf({0x0c45}).isEmpty());
    }

    void missingTreeListsNothing()
    {
        Serial::SysfsSerialPortEnumerator ports(QStringLiteral("/nonexistent-sysfs"));
        QVERIFY(ports.availablePorts().isEmpty());
        QVERIFY(ports.usbPortsOf({0x3151}).isEmpty());
    }

    // The machine's own list: whatever it holds, every port is a device node.
    void systemListHoldsDeviceNodes()
    {
        for (const Serial::PortInfo& port : Serial::portEnumerator().availablePorts())
            QVERIFY2(port.systemLocation.startsWith(QLatin1String("/dev/tty")), qPrintable(port.systemLocation));
    }
};

QTEST_GUILESS_MAIN(tst_SysfsSerialPortEnumerator)
#include "tst_SysfsSerialPortEnumerator.moc"
