#pragma once

// The table memory over a synchronous endpoint: Evision::QueueSync on a
// TransportUsbHidSync. A write goes to the queue's worker thread as one request
// of all its packets, stops at the first packet without a reply (no retry) and
// reports progress from 0 to 100.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Evision/IMemory.h"

#include <optional>

namespace Evision {

class QueueSync;

class MemorySync : public IMemory
{
    Q_OBJECT

public:
    // replyTimeoutMs: the blocking transport's default unless a test shortens it.
    explicit MemorySync(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs = std::nullopt);
    explicit MemorySync(std::shared_ptr<QueueSync> queue);
    ~MemorySync() override;

    using IMemory::readTable;

    QFuture<ProtocolUtilities::ReadResult> readTable(quint8 command, quint16 size, int offset,
                                                     bool forceChecksum = false) override;
    void setProtocolContext(const ProtocolContext& context) override;
    quint64 answersInDoubt() const override;
    // Always the plain form, whatever useChecksum says.
    void sendStx() override;
    void sendEtx() override;
    QFuture<ProtocolUtilities::WriteResult> writeTableImpl(quint8 command, const QByteArray& data,
                                                           std::optional<int> offset, bool extendedAddressing,
                                                           bool forceChecksum) override;

private:
    void sendSessionCommand(Protocol::CmdId command);
    int payloadCapacity() const;

    std::shared_ptr<QueueSync> m_queue;
};

} // namespace Evision
