#pragma once

#include "platform/serial/SerialPortEnumerator.h"

namespace Serial {

// The production enumerator: the kernel's own list of terminals in sysfs.
// Every /sys/class/tty entry with a hardware device behind it is a port
// ("/dev/<name>"); a USB port carries the vendor and product of the USB device
// it belongs to, found by walking up from the terminal's device. Virtual
// terminals (no "device" link) are not ports. A few dozen directory reads
// and no udev database walk.
//
// The USB ports of given vendors come from the USB devices instead
// (/sys/bus/usb/devices): only a device of such a vendor has its interfaces
// looked into, so a machine's many terminals cost nothing to the scan that
// repeats every half second where device changes are not announced.
class SysfsSerialPortEnumerator final : public PortEnumerator
{
public:
    // The roots are for tests: a fake sysfs tree and the folder ports are opened in.
    explicit SysfsSerialPortEnumerator(QString sysRoot = QStringLiteral("/sys"),
                                       QString devRoot = QStringLiteral("/dev"));
    QVector<PortInfo> availablePorts() override;
    QVector<PortInfo> usbPortsOf(const QVector<quint16>& vendorIds) override;

private:
    QString m_sysRoot;
    QString m_devRoot;
};

} // namespace Serial
