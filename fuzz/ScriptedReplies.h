#pragma once

// A device behind a fake transport that answers each packet written with the
// next chunk of the harness's input; what is left arrives unasked at the end.

#include "FuzzSupport.h"
#include "transport/FakeTransport.h"

#include <memory>

namespace Fuzz {

class ScriptedReplies
{
public:
    // A time-out short enough for thousands of inputs a second.
    static constexpr int kTimeoutMs = 5;

    explicit ScriptedReplies(QList<QByteArray> replies)
        : m_replies(std::move(replies)), m_transport(std::make_shared<FakeTransports::FakeTransport>(64))
    {
        m_transport->setWriteHandler([this](const QByteArray&) {
            if (!m_replies.isEmpty())
                m_transport->deliver(m_replies.takeFirst());
        });
    }

    const std::shared_ptr<FakeTransports::FakeTransport>& transport() const { return m_transport; }

    // The rest of the input as unasked reports, like the device's own events.
    void deliverRest()
    {
        while (!m_replies.isEmpty())
            m_transport->deliver(m_replies.takeFirst());
        QCoreApplication::processEvents();
    }

private:
    QList<QByteArray> m_replies;
    std::shared_ptr<FakeTransports::FakeTransport> m_transport;
};

} // namespace Fuzz
