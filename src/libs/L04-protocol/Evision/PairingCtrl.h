#pragma once

// The pairing endpoint of a chip-vendor dongle or wireless device. writeCmd sends
// a pairing command in the packet form it needs:
//
//   0x01        [08][01]                    no reply; succeeds when the time-out expires
//   0x20, 0x21  [04 00 00 cmd 00 00 00 00]  succeeds on the exact echo of those 8 bytes
//
// Continuations are bound to a context object that invalidation deletes; later
// commands still go to the queue but return cancelled futures.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/WriteError.h"
#include "common/IInvalidatable.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace Evision {

class QueuePairing;

class PairingCtrl : public IInvalidatable
{
    Q_OBJECT

public:
    static constexpr quint8 kEnterPairingCommand = 0x01;
    static constexpr quint8 kPrepareCommand = 0x20;
    static constexpr quint8 kStartPairingCommand = 0x21;
    static constexpr int kDefaultTimeoutMs = 3000;

    // Opens the endpoint with write errors ignored. timeoutMs: how long a command
    // waits for its echo, and how long a command without reply occupies the queue.
    explicit PairingCtrl(const UsbEndpoint& endpoint, int timeoutMs = kDefaultTimeoutMs);
    explicit PairingCtrl(std::shared_ptr<QueuePairing> queue);
    ~PairingCtrl() override;

    // Whether an input is the echo of a normal pairing command. The commands
    // share their interface with the table protocol, so the table queue gets
    // the echo too, and takes it for no reply of its own.
    static bool isNormalCommandEcho(const QByteArray& input);

    // A command byte not in the table above sends nothing and gives a cancelled future.
    QFuture<ProtocolUtilities::WriteResult> writeCmd(quint8 command);
    QFuture<ProtocolUtilities::WriteResult> writeNormalCmd(quint8 command);
    QFuture<ProtocolUtilities::WriteResult> writePairingEndpointCmd(quint8 command);

protected:
    void onInvalidation() override;

private:
    QFuture<ProtocolUtilities::WriteResult> send(const QByteArray& packet, bool noReply, const char* context);

    std::shared_ptr<QueuePairing> m_queue;
    std::unique_ptr<QObject> m_contextObject;
};

} // namespace Evision
