#include "L03-transport/internal/ComNordicImpl.h"

#include "kits/log/Log.h"
#include "platform/serial/SerialPortOpener.h"

#include <atomic>
#include <stdexcept>

LOG_MODULE("ComImpl");

ComNordicImpl::ComNordicImpl(const ComId& port, bool ignoreWriteErrors)
    : m_port(port), m_ignoreWriteErrors(ignoreWriteErrors), m_serialPort(Serial::createPort(port.location))
{
    // Every step runs even when an earlier one failed; failures are only logged.
    // The error handler is connected last, so that a setting the port does not
    // support (a pseudo-terminal has no modem lines) does not end the transport.
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        LOG_ERROR << "Failed to open device " << m_port.location;
    }
    if (!m_serialPort->setBaudRate(kBaudRate, QSerialPort::AllDirections)) {
        LOG_ERROR << "Failed to set baudrate " << kBaudRate;
    }
    if (!m_serialPort->setFlowControl(QSerialPort::HardwareControl)) {
        LOG_ERROR << "Failed to set flow control";
    }
    // A closed port has no modem lines to set (Qt would only warn), nor has a
    // pseudo-terminal: that one is said once, as a detail.
    if (!m_serialPort->isOpen() || !m_serialPort->setDataTerminalReady(true)) {
        static std::atomic<bool> ptyNoted{false};
        if (!Serial::isPseudoTerminal(*m_serialPort)) {
            LOG_ERROR << "Failed to set data terminal ready";
        } else if (!ptyNoted.exchange(true)) {
            LOG_DEBUG << "Failed to set data terminal ready: a pseudo-terminal has no modem lines";
        }
    }

    // Made once, here: set-up never runs again, so no signal is connected twice.
    connect(m_serialPort.get(), &QSerialPort::readyRead, this, &ComNordicImpl::onNewData, Qt::QueuedConnection);
    connect(m_serialPort.get(), &QSerialPort::errorOccurred, this, &ComNordicImpl::onPortError);
}

ComNordicImpl::~ComNordicImpl()
{
    m_serialPort->disconnect(this);
}

void ComNordicImpl::write(const QByteArray& data)
{
    if (!isValid())
        throw std::runtime_error("Device is invalid");
    // Encoded into a buffer of its own size: any length fits.
    const qint64 accepted = m_serialPort->isOpen() ? m_serialPort->write(SlipCodec::encode(data)) : -1;
    if (accepted == -1 && !m_ignoreWriteErrors) {
        LOG_WARNING << "Write error occured";
        // Not inside this call: its callers may hold the context objects that
        // the invalidation deletes.
        invalidateLater();
        throw std::runtime_error("Write failed");
    }
}

void ComNordicImpl::onNewData()
{
    const QByteArray bytes = m_serialPort->readAll();
    if (bytes.isEmpty()) {
        // A queued readyRead whose bytes an earlier call already took.
        LOG_DEBUG << "Empty buffer received";
        return;
    }
    const QByteArrayList frames = m_decoder.decode(bytes);
    for (SlipCodec::Problem problem : m_decoder.problemsSeen()) {
        if (problem == SlipCodec::Problem::BadEscape) {
            LOG_ERROR << "SLIP invalid packet";
        } else {
            LOG_ERROR << "SLIP buffer overflow";
        }
    }
    for (const QByteArray& frame : frames)
        emit newData(frame);
}

void ComNordicImpl::onPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    LOG_ERROR << "Port error " << error;
    // A vanished port reports again and again; one record and one invalidation
    // are enough.
    disconnect(m_serialPort.get(), &QSerialPort::errorOccurred, this, &ComNordicImpl::onPortError);
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        // A hung-up port stays readable for ever and would keep the event loop
        // spinning; nothing more will come from it. Closed after this signal,
        // not inside the port's own notification.
        QMetaObject::invokeMethod(m_serialPort.get(), &QSerialPort::close, Qt::QueuedConnection);
    }
    invalidate();
}
