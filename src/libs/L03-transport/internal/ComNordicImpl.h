#pragma once

// Serial implementation with SLIP framing, on the owner's thread only.
//
// Each write goes out as one frame; each frame received comes out as one
// newData. The decoder lives as long as the port, so frames may arrive in any
// pieces. The first real port error invalidates; later ones are not reacted to
// (a vanished port keeps reporting).

#include "L01-base-types/ComId.h"
#include "L03-transport/internal/ITransportImpl.h"
#include "L03-transport/internal/SlipCodec.h"

#include <QSerialPort>

#include <memory>

class ComNordicImpl : public ITransportImpl
{
    Q_OBJECT

public:
    static constexpr qint32 kBaudRate = 115200;

    ComNordicImpl(const ComId& port, bool ignoreWriteErrors);
    ~ComNordicImpl() override;

    void write(const QByteArray& data) override;
    int maxPacketSize() const override { return -1; }

private slots:
    void onNewData();
    void onPortError(QSerialPort::SerialPortError error);

private:
    const ComId m_port;
    const bool m_ignoreWriteErrors;
    std::shared_ptr<QSerialPort> m_serialPort;
    SlipCodec m_decoder;
};
