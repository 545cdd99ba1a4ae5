#pragma once

// Transports for queue and protocol tests that need no HID device: the test
// sees every packet written and decides what comes back and when.
//
//   auto transport = std::make_shared<FakeTransport>();
//   transport->setWriteHandler([&](const QByteArray& packet) { transport->deliver(reply); });
//
// Like the real transports, a write to an invalid transport raises "Device is
// invalid" and a failed one "Write failed".

#include "L03-transport/ITransport.h"
#include "L03-transport/ITransportSync.h"

#include <QList>
#include <QMutex>

#include <functional>

namespace FakeTransports {

class FakeTransport : public ITransport
{
    Q_OBJECT

public:
    explicit FakeTransport(int maxPacketSize = 64);

    void write(const QByteArray& data) override;
    int maxPacketSize() const override { return m_maxPacketSize; }

    // Runs inside write, after the packet was recorded.
    void setWriteHandler(std::function<void(const QByteArray& packet)> handler);
    void failNextWrites(int count);
    // Input from the device, delivered at once.
    void deliver(const QByteArray& input);
    QList<QByteArray> written() const { return m_written; }

private:
    int m_maxPacketSize;
    int m_failWrites = 0;
    std::function<void(const QByteArray&)> m_writeHandler;
    QList<QByteArray> m_written;
};

class FakeTransportSync : public ITransportSync
{
    Q_OBJECT

public:
    // Answers a request on the calling (worker) thread: the one reply, offered as
    // an earlier request's and then to the matcher, or raises like a failed transport.
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    explicit FakeTransportSync(int maxPacketSize = 64);

    using ITransportSync::writeReadSync;
    QByteArray writeReadSync(const QByteArray& data, const Matcher& matcher, const EarlierReply& earlier) override;
    int maxPacketSize() const override { return m_maxPacketSize; }

    void setHandler(Handler handler);
    QList<QByteArray> written() const;

private:
    const int m_maxPacketSize;
    mutable QMutex m_mutex;
    Handler m_handler;
    QList<QByteArray> m_written;
};

} // namespace FakeTransports
