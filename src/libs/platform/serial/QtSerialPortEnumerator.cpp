#include "platform/serial/QtSerialPortEnumerator.h"

#include <QSerialPortInfo>

#include <atomic>

namespace Serial {

QVector<PortInfo> QtSerialPortEnumerator::availablePorts()
{
    QVector<PortInfo> result;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    result.reserve(ports.size());
    for (const QSerialPortInfo& port : ports) {
        PortInfo info;
        info.systemLocation = port.systemLocation();
        info.hasVendorId = port.hasVendorIdentifier();
        info.vendorId = port.vendorIdentifier();
        info.hasProductId = port.hasProductIdentifier();
        info.productId = port.productIdentifier();
        result.append(std::move(info));
    }
    return result;
}

namespace {
std::atomic<PortEnumerator*> g_installed{nullptr};
}

PortEnumerator& portEnumerator()
{
    static QtSerialPortEnumerator qt;
    PortEnumerator* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : qt;
}

void setPortEnumerator(PortEnumerator* enumerator) { g_installed.store(enumerator, std::memory_order_release); }

} // namespace Serial
