#pragma once

// The table memory of a chip-vendor device: the face through which features read
// and write every table, of any length at any offset. It splits the data into
// packets, reports one result for the whole operation, and brackets groups of
// writes in STX ... ETX sessions when a feature asks for one:
//
//   memory->writeTableWithSession(cmd, a);  // STX, a
//   memory->writeTableWithSession(cmd, b);  // b, then ETX once both have finished
//   memory->readTable(cmd, 64, 0);          // a read (or a plain write) ends a session at once
//
// Continuations are bound to a context object that invalidation deletes: pending
// operations then finish cancelled and new ones return cancelled futures.

#include "L04-protocol/Common/ProtocolContext.h"
#include "L04-protocol/Common/WriteError.h"
#include "common/IInvalidatable.h"

#include <QFuture>
#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace Log {
class ModuleLogger;
}

namespace Evision {

class IMemory : public IInvalidatable
{
    Q_OBJECT

public:
    struct impl_t
    {
        struct Session
        {
            int pendingWrites = 0; // session writes not finished yet
        };
    };

    IMemory();
    ~IMemory() override;

    // The table's bytes, concatenated over all packets, or the error of the first
    // packet that failed. Checksummed packets when forceChecksum or useChecksum.
    virtual QFuture<ProtocolUtilities::ReadResult> readTable(quint8 command, quint16 size, int offset,
                                                             bool forceChecksum = false) = 0;
    virtual void setProtocolContext(const ProtocolContext& context);
    // The queue's IQueue::answersInDoubt.
    virtual quint64 answersInDoubt() const { return 0; }
    // STX / ETX of the device's command set; the outcome is dropped.
    virtual void sendStx() = 0;
    virtual void sendEtx() = 0;
    // The write itself, without session handling; features call writeTable or writeTableWithSession.
    virtual QFuture<ProtocolUtilities::WriteResult> writeTableImpl(quint8 command, const QByteArray& data,
                                                                   std::optional<int> offset, bool extendedAddressing,
                                                                   bool forceChecksum) = 0;

    // Writes outside any session; an open session is closed first.
    QFuture<ProtocolUtilities::WriteResult> writeTable(quint8 command, const QByteArray& data,
                                                       std::optional<int> offset = std::nullopt,
                                                       bool extendedAddressing = false, bool forceChecksum = false);
    // Writes inside a session, opening one when none is open; the session is
    // closed after its last write has finished, however it finished.
    QFuture<ProtocolUtilities::WriteResult> writeTableWithSession(quint8 command, const QByteArray& data,
                                                                  std::optional<int> offset = std::nullopt,
                                                                  bool extendedAddressing = false,
                                                                  bool forceChecksum = false);

    // The same by logical command. A command the device's set lacks fails with
    // ErrorOnWrite and sends nothing.
    QFuture<ProtocolUtilities::ReadResult> readTable(Protocol::CmdId command, quint16 size, int offset,
                                                     bool forceChecksum = false);
    QFuture<ProtocolUtilities::WriteResult> writeTable(Protocol::CmdId command, const QByteArray& data,
                                                       std::optional<int> offset = std::nullopt,
                                                       bool extendedAddressing = false, bool forceChecksum = false);
    QFuture<ProtocolUtilities::WriteResult> writeTableWithSession(Protocol::CmdId command, const QByteArray& data,
                                                                  std::optional<int> offset = std::nullopt,
                                                                  bool extendedAddressing = false,
                                                                  bool forceChecksum = false);

    // Closes an open session at once, sending ETX.
    void endPendingSession();
    std::shared_ptr<Protocol::CommandSet> commandSet() const;

signals:
    // A table write has ended, answered or not: answered is false when the
    // device never answered it (every attempt timed out). Through a dongle,
    // that is a write the keyboard never got; a cancelled write reports nothing.
    void writeEnded(bool answered);

protected:
    void onInvalidation() override;

    const ProtocolContext& protocolContext() const { return m_protocolContext; }
    // Null once invalidated.
    QObject* contextObject() const { return m_contextObject.get(); }
    bool useChecksum(bool forceChecksum) const { return forceChecksum || m_protocolContext.useChecksum; }

    // Whether an operation can go out at all: a payload fits a packet and the
    // range fits the packet's offset. When not, one Error record under tag.
    bool isAddressable(const Log::ModuleLogger& logger, const char* tag, int capacity, int offset, int size,
                       bool checksummed, bool extendedAddressing) const;

    // One result for the pieces of an operation, once all have finished: the
    // concatenated payloads (payloadOf maps piece i's bytes), or the error of the
    // first failed piece; cancelled when a piece was. Failures give one Error
    // record "Request finished with error: [tag, (Item #n: ...)]".
    using PayloadOf = std::function<QByteArray(int index, const QByteArray& bytes)>;
    QFuture<ProtocolUtilities::ReadResult> joinPieces(const Log::ModuleLogger& logger, const char* tag,
                                                      const QVector<QFuture<ProtocolUtilities::ReadResult>>& pieces,
                                                      PayloadOf payloadOf);
    QFuture<ProtocolUtilities::WriteResult> joinPieces(const Log::ModuleLogger& logger, const char* tag,
                                                       const QVector<QFuture<ProtocolUtilities::WriteResult>>& pieces);

private:
    std::optional<quint8> commandByte(Protocol::CmdId command) const;
    // Reports how the write ends (writeEnded) and hands it back.
    QFuture<ProtocolUtilities::WriteResult> reported(const QFuture<ProtocolUtilities::WriteResult>& write);

    std::shared_ptr<impl_t::Session> m_session;
    ProtocolContext m_protocolContext;
    std::unique_ptr<QObject> m_contextObject;
};

// The memory's answersInDoubt, asked while the caller holds the function
// (SteadyReads::Doubts); 0 once there is no memory.
std::function<quint64()> answersInDoubtOf(std::shared_ptr<IMemory> memory);

} // namespace Evision
