#pragma once

// A serial-port list for tests: installs itself as the process's enumerator
// while it lives.
//
//   FakeSerialPortEnumerator ports;
//   ports.addPort("/dev/ttyACM0", 0x3151, 0x4002);

#include "platform/serial/SerialPortEnumerator.h"

#include <QMutex>

class FakeSerialPortEnumerator final : public Serial::PortEnumerator
{
public:
    FakeSerialPortEnumerator();
    ~FakeSerialPortEnumerator() override;

    void addPort(const Serial::PortInfo& port);
    void addPort(const QString& location, quint16 vendorId, quint16 productId);
    void removePort(const QString& location);
    int enumerateCalls() const;

    QVector<Serial::PortInfo> availablePorts() override;

private:
    mutable QMutex m_mutex;
    QVector<Serial::PortInfo> m_ports;
    int m_enumerateCalls = 0;
};
