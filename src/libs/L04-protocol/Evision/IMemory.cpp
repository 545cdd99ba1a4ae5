#include "L04-protocol/Evision/IMemory.h"

#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_IMemory");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Evision {

IMemory::IMemory() : m_contextObject(std::make_unique<QObject>()) { LOG_DEBUG << "IMemory"; }

IMemory::~IMemory() { LOG_DEBUG << "~IMemory"; }

void IMemory::setProtocolContext(const ProtocolContext& context) { m_protocolContext = context; }

std::shared_ptr<Protocol::CommandSet> IMemory::commandSet() const { return m_protocolContext.commandSet; }

void IMemory::endPendingSession()
{
    if (!m_session)
        return;
    LOG_DEBUG << "Closing write session before read";
    sendEtx();
    m_session.reset();
}

QFuture<WriteResult> IMemory::writeTable(quint8 command, const QByteArray& data, std::optional<int> offset,
                                         bool extendedAddressing, bool forceChecksum)
{
    LOG_DEBUG << "writeTable";
    endPendingSession();
    return writeTableImpl(command, data, offset, extendedAddressing, forceChecksum);
}

QFuture<WriteResult> IMemory::writeTableWithSession(quint8 command, const QByteArray& data, std::optional<int> offset,
                                                    bool extendedAddressing, bool forceChecksum)
{
    if (!m_session) {
        LOG_DEBUG << "Starting new write session with STX";
        sendStx();
        m_session = std::make_shared<impl_t::Session>();
    }
    const std::shared_ptr<impl_t::Session> session = m_session;
    ++session->pendingWrites;
    QFuture<WriteResult> written = writeTableImpl(command, data, offset, extendedAddressing, forceChecksum);
    // Runs however the write ends; at once when it has already ended.
    UtilsQt::onFinished(written, contextObject(), [this, session](const QFuture<WriteResult>&) {
        if (m_session != session)
            return; // closed or replaced meanwhile
        if (--session->pendingWrites == 0) {
            LOG_DEBUG << "All writes completed, sending ETX";
            sendEtx();
            m_session.reset();
        }
    });
    if (!contextObject()) {
        // Invalidated: nothing will close this session, and no ETX is due.
        m_session.reset();
    }
    return written;
}

std::optional<quint8> IMemory::commandByte(Protocol::CmdId command) const
{
    return m_protocolContext.commandSet->require(command);
}

QFuture<ReadResult> IMemory::readTable(Protocol::CmdId command, quint16 size, int offset, bool forceChecksum)
{
    const std::optional<quint8> byte = commandByte(command);
    if (!byte)
        return UtilsQt::createReadyFuture(ReadResult(WriteError::ErrorOnWrite));
    return readTable(*byte, size, offset, forceChecksum);
}

QFuture<WriteResult> IMemory::writeTable(Protocol::CmdId command, const QByteArray& data, std::optional<int> offset,
                                         bool extendedAddressing, bool forceChecksum)
{
    const std::optional<quint8> byte = commandByte(command);
    if (!byte)
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));
    return writeTable(*byte, data, offset, extendedAddressing, forceChecksum);
}

QFuture<WriteResult> IMemory::writeTableWithSession(Protocol::CmdId command, const QByteArray& data,
                                                    std::optional<int> offset, bool extendedAddressing,
                                                    bool forceChecksum)
{
    const std::optional<quint8> byte = commandByte(command);
    if (!byte)
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));
    return writeTableWithSession(*byte, data, offset, extendedAddressing, forceChecksum);
}

void IMemory::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_contextObject.reset();
    m_session.reset(); // no ETX: the device is gone or going
}

} // namespace Evision
