#pragma once

// Serial transport with SLIP framing (facade of ComNordicImpl): each write is
// one frame, each frame received is one newData, all on this object's thread.

#include "L01-base-types/ComId.h"
#include "L03-transport/ITransport.h"

#include <memory>

class ComNordicImpl;

class TransportCom : public ITransport
{
    Q_OBJECT

public:
    // Opens and configures the port at once; never fails, failures are logged.
    TransportCom(const ComId& port, bool ignoreWriteErrors);
    ~TransportCom() override;

    void write(const QByteArray& data) override;
    // -1: frames of any length.
    int maxPacketSize() const override;

private:
    std::unique_ptr<ComNordicImpl> m_impl;
};
