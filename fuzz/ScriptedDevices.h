#pragma once

// Bootloaders as the harnesses see them: a HID interface on the fake backend,
// or a serial port at the far end of a pseudo-terminal, that answers each
// report or frame written with the next chunk of the harness's input. The
// clients build their real transports and queues on them.

#include "FuzzSupport.h"
#include "hid/EmulatedInterface.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "serial/PtyPair.h"

#include <QSocketNotifier>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace Fuzz {

// Answers each output report with the next chunk as an input report (an empty
// chunk: no answer), and each feature report read with the next chunk.
class ScriptedHid final : public FakeHid::EmulatedInterface
{
public:
    ScriptedHid(FakeHid::FakeHidBackend& backend, QList<QByteArray> replies)
        : EmulatedInterface(backend, FakeHid::interfaceInfo("/dev/hidraw-fuzz", 0x3151, 0x4001, -1, 0xFF00, 0x0001),
                            QStringLiteral("fuzz")),
          m_replies(std::move(replies))
    {
    }
    ~ScriptedHid() override { detach(); }

    UsbEndpoint endpoint() const { return FakeHid::endpointOf(node()->info()); }

protected:
    QList<QByteArray> respond(const QByteArray&) override
    {
        const QByteArray reply = next();
        return reply.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{reply};
    }
    QByteArray corrupt(const QByteArray& reply) const override { return reply; }
    QByteArray getFeature(quint8, int) override { return next(); }

private:
    QByteArray next()
    {
        QMutexLocker lock(&deviceMutex());
        return m_replies.isEmpty() ? QByteArray() : m_replies.takeFirst();
    }

    QList<QByteArray> m_replies;
};

// Answers each SLIP frame the program writes (whatever ends with END, 0xC0)
// with the next chunk followed by END; the chunk is sent as it stands, so the
// input may hold escapes of its own.
class ScriptedSerial
{
public:
    explicit ScriptedSerial(QList<QByteArray> replies) : m_replies(std::move(replies))
    {
        FUZZ_CHECK(m_pty.isOpen());
        m_notifier = std::make_unique<QSocketNotifier>(m_pty.masterFd(), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    }

    QString devicePath() const { return m_pty.slavePath(); }

private:
    void onReadable()
    {
        char buffer[4096];
        const ssize_t count = ::read(m_pty.masterFd(), buffer, sizeof buffer);
        if (count < 0 && errno == EAGAIN)
            return;
        if (count <= 0) {
            m_notifier->setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < count; ++i) {
            if (quint8(buffer[i]) == 0xC0 && !m_replies.isEmpty())
                m_pty.send(m_replies.takeFirst() + char(0xC0));
        }
    }

    TestSupport::PtyPair m_pty;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<QByteArray> m_replies;
};

// The progress a client reports: never beyond the bytes it was given.
template <class Client>
void checkProgress(Client& client, qint64 limit)
{
    QObject::connect(&client, &Client::fwDataSent, [limit](int bytes) { FUZZ_CHECK(bytes >= 0 && bytes <= limit); });
}

} // namespace Fuzz
