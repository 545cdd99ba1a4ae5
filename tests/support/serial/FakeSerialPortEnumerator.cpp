#include "serial/FakeSerialPortEnumerator.h"

#include <QMutexLocker>

#include <algorithm>

FakeSerialPortEnumerator::FakeSerialPortEnumerator() { Serial::setPortEnumerator(this); }

FakeSerialPortEnumerator::~FakeSerialPortEnumerator() { Serial::setPortEnumerator(nullptr); }

void FakeSerialPortEnumerator::addPort(const Serial::PortInfo& port)
{
    QMutexLocker lock(&m_mutex);
    m_ports.append(port);
}

void FakeSerialPortEnumerator::addPort(const QString& location, quint16 vendorId, quint16 productId)
{
    addPort(Serial::PortInfo{location, true, vendorId, true, productId});
}

void FakeSerialPortEnumerator::removePort(const QString& location)
{
    QMutexLocker lock(&m_mutex);
    m_ports.erase(std::remove_if(m_ports.begin(), m_ports.end(),
                                 [&](const Serial::PortInfo& port) { return port.systemLocation == location; }),
                  m_ports.end());
}

int FakeSerialPortEnumerator::enumerateCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_enumerateCalls;
}

QVector<Serial::PortInfo> FakeSerialPortEnumerator::availablePorts()
{
    QMutexLocker lock(&m_mutex);
    ++m_enumerateCalls;
    return m_ports;
}
