#pragma once

// The table memory over an asynchronous endpoint: Evision::Ctrl on an
// Evision::QueueNormal on a TransportUsbHid. All packets of an operation are
// queued at once; a write packet that times out or is answered wrongly is sent
// once more, at once and ahead of the packets queued after it, so that a later
// write of the same bytes still lands last.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Evision/IMemory.h"

#include <optional>

namespace Evision {

class Ctrl;

class Memory : public IMemory
{
    Q_OBJECT

public:
    static constexpr int kWriteAttempts = 2;

    // replyTimeoutMs: QueueNormal's default unless a test shortens it.
    explicit Memory(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs = std::nullopt);
    explicit Memory(std::shared_ptr<Ctrl> ctrl);
    ~Memory() override;

    using IMemory::readTable;

    QFuture<ProtocolUtilities::ReadResult> readTable(quint8 command, quint16 size, int offset,
                                                     bool forceChecksum = false) override;
    void setProtocolContext(const ProtocolContext& context) override;
    quint64 answersInDoubt() const override;
    void sendStx() override;
    void sendEtx() override;
    QFuture<ProtocolUtilities::WriteResult> writeTableImpl(quint8 command, const QByteArray& data,
                                                           std::optional<int> offset, bool extendedAddressing,
                                                           bool forceChecksum) override;

    // One packet, sent again while attempts last when it times out or is answered wrongly.
    QFuture<ProtocolUtilities::WriteResult> writeWithRetry(quint8 command, int offset, const QByteArray& bytes,
                                                           bool extendedAddressing, bool withChecksum, int attempts);

private:
    void sendSessionCommand(Protocol::CmdId command);

    std::shared_ptr<Ctrl> m_ctrl;
};

} // namespace Evision
