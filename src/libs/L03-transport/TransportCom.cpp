#include "L03-transport/TransportCom.h"

#include "L03-transport/internal/ComNordicImpl.h"

TransportCom::TransportCom(const ComId& port, bool ignoreWriteErrors)
    : m_impl(std::make_unique<ComNordicImpl>(port, ignoreWriteErrors))
{
    followImplementation(m_impl.get());
}

TransportCom::~TransportCom() = default;

void TransportCom::write(const QByteArray& data)
{
    m_impl->write(data);
}

int TransportCom::maxPacketSize() const
{
    return m_impl->maxPacketSize();
}
