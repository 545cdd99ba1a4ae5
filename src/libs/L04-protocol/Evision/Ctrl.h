#pragma once

// The packet controller of a chip-vendor table endpoint: reads or writes one
// packet's worth of a table through an Evision::QueueNormal.
//
// Its continuations are bound to a context object that invalidation deletes:
// from then on pending results finish cancelled, and new reads and writes
// still queue their packet but return a cancelled future.

#include "L04-protocol/Common/IQueueAsync.h"
#include "L04-protocol/Common/ProtocolContext.h"
#include "L04-protocol/Common/WriteError.h"
#include "common/IInvalidatable.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace Evision {

class QueueNormal;

class Ctrl : public IInvalidatable
{
    Q_OBJECT

public:
    explicit Ctrl(std::shared_ptr<QueueNormal> queue);
    ~Ctrl() override;

    // Stores the options and passes them on to the queue.
    void setProtocolContext(const ProtocolContext& context);
    quint64 answersInDoubt() const;
    const ProtocolContext& protocolContext() const { return m_protocolContext; }

    // The largest payload of one packet: the report size less the header, at most 255.
    int payloadCapacity() const;

    // The reply's payload. The packet form follows withChecksum alone; the plain
    // form carries 0x55 in byte 7.
    QFuture<ProtocolUtilities::ReadResult> read(quint8 command, int offset, quint8 length, bool withChecksum);
    // Checksummed when forceChecksum or the stored useChecksum. A payload longer
    // than one packet, or an offset the packet form cannot address, is refused
    // with ErrorOnWrite before anything is sent. retry: see IQueueAsync.
    QFuture<ProtocolUtilities::WriteResult> write(quint8 command, int offset, const QByteArray& payload,
                                                  bool extendedAddressing, bool forceChecksum,
                                                  IQueueAsync::Retry retry = {});

protected:
    void onInvalidation() override;

private:
    std::shared_ptr<QueueNormal> m_queue;
    ProtocolContext m_protocolContext;
    std::unique_ptr<QObject> m_contextObject;
};

} // namespace Evision
