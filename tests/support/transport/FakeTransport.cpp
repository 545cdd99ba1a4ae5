#include "transport/FakeTransport.h"

#include <QMutexLocker>

#include <stdexcept>

namespace FakeTransports {

FakeTransport::FakeTransport(int maxPacketSize) : m_maxPacketSize(maxPacketSize) {}

void FakeTransport::write(const QByteArray& data)
{
    if (!isValid())
        throw std::runtime_error("Device is invalid");
    if (m_failWrites > 0) {
        --m_failWrites;
        throw std::runtime_error("Write failed");
    }
    m_written.append(data);
    if (m_writeHandler)
        m_writeHandler(data);
}

void FakeTransport::setWriteHandler(std::function<void(const QByteArray&)> handler)
{
    m_writeHandler = std::move(handler);
}

void FakeTransport::failNextWrites(int count)
{
    m_failWrites = count;
}

void FakeTransport::deliver(const QByteArray& input)
{
    emit newData(input);
}

FakeTransportSync::FakeTransportSync(int maxPacketSize) : m_maxPacketSize(maxPacketSize) {}

QByteArray FakeTransportSync::writeReadSync(const QByteArray& data, const Matcher& matcher,
                                            const EarlierReply& earlier)
{
    if (!isValid())
        throw std::runtime_error("Device is invalid (writeReadSync)");
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        m_written.append(data);
        handler = m_handler;
    }
    QByteArray reply = handler ? handler(data) : QByteArray();
    for (;;) {
        if (reply.isEmpty())
            return {};
        const Earlier taken = earlier ? earlier(reply, true) : Earlier::No;
        if (taken == Earlier::No)
            break;
        if (taken == Earlier::Taken)
            return {};
        // Written once more: the handler answers the copy.
        {
            QMutexLocker lock(&m_mutex);
            m_written.append(data);
        }
        reply = handler ? handler(data) : QByteArray();
    }
    if (matcher && !matcher(data, reply))
        return {};
    return reply;
}

void FakeTransportSync::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

QList<QByteArray> FakeTransportSync::written() const
{
    QMutexLocker lock(&m_mutex);
    return m_written;
}

} // namespace FakeTransports
