#pragma once

// The seam through which the program lists serial ports: sysfs in production,
// a fake in tests. Called from the scan thread.

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

namespace Serial {

// One serial port as the system lists it.
struct PortInfo
{
    QString systemLocation; // what the port is opened by ("/dev/ttyACM0")
    bool hasVendorId = false;
    quint16 vendorId = 0;
    bool hasProductId = false;
    quint16 productId = 0;
};

class PortEnumerator
{
public:
    virtual ~PortEnumerator() = default;
    // The ports present now; safe to call from any thread.
    virtual QVector<PortInfo> availablePorts() = 0;
    // The USB ports present now whose device has one of the vendor ids, in the
    // order of availablePorts(); safe to call from any thread.
    virtual QVector<PortInfo> usbPortsOf(const QVector<quint16>& vendorIds)
    {
        QVector<PortInfo> ports = availablePorts();
        ports.erase(std::remove_if(ports.begin(), ports.end(),
                                   [&vendorIds](const PortInfo& port) {
                                       return !port.hasVendorId || !vendorIds.contains(port.vendorId);
                                   }),
                    ports.end());
        return ports;
    }
};

// The enumerator in use: sysfs unless a test installed another.
PortEnumerator& portEnumerator();
// Installs an enumerator (not owned); null restores sysfs. Tests only.
void setPortEnumerator(PortEnumerator* enumerator);
// Whether the ports listed are the system's (no test enumerator installed).
bool isSystemPortEnumerator();

} // namespace Serial
