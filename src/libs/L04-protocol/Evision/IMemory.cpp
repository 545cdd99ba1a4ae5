#include "L04-protocol/Evision/IMemory.h"

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Evision/PacketsHeaders.h"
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
    return reported(writeTableImpl(command, data, offset, extendedAddressing, forceChecksum));
}

QFuture<WriteResult> IMemory::reported(const QFuture<WriteResult>& write)
{
    UtilsQt::onFinished(write, contextObject(), [this](const QFuture<WriteResult>& finished) {
        if (const std::optional<WriteResult> result = UtilsQt::resultOf(finished)) {
            const WriteError* error = std::get_if<WriteError>(&*result);
            emit writeEnded(!error || *error != WriteError::ConfirmationTimeout);
        }
    });
    return write;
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
    QFuture<WriteResult> written = reported(writeTableImpl(command, data, offset, extendedAddressing, forceChecksum));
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

bool IMemory::isAddressable(const Log::ModuleLogger& logger, const char* tag, int capacity, int offset, int size,
                            bool checksummed, bool extendedAddressing) const
{
    // A report without room for a payload would never get through the data.
    const std::optional<QString> problem = capacity < 1
        ? QStringLiteral("No payload fits one packet")
        : rangeProblem(offset, size, checksummed, extendedAddressing);
    if (!problem)
        return true;
    LOG_ERROR_TO(logger) << "Request refused: " << WriteOperationResult::failed(tag, *problem, WriteError::ErrorOnWrite);
    return false;
}

namespace {

template <class Result, class Join>
QFuture<Result> join(QObject* context, const Log::ModuleLogger& logger, const char* tag,
                     const QVector<QFuture<Result>>& pieces, Join joinSuccess)
{
    if (!context)
        return UtilsQt::createCanceledFuture<Result>();
    const auto merged = UtilsQt::mergeFutures(context, pieces);
    return UtilsQt::convert(merged, context, [&logger, tag, joinSuccess](const QVector<std::optional<Result>>& results) {
        const WriteOperationResult outcome = WriteOperationResult::combine(tag, results);
        if (outcome.isOk())
            return std::optional<Result>(joinSuccess(results));
        LOG_ERROR_TO(logger) << "Request finished with error: " << outcome;
        if (outcome.isCanceled())
            return std::optional<Result>();
        return std::optional<Result>(*outcome.code());
    });
}

} // namespace

QFuture<ReadResult> IMemory::joinPieces(const Log::ModuleLogger& logger, const char* tag,
                                        const QVector<QFuture<ReadResult>>& pieces, PayloadOf payloadOf)
{
    return join(contextObject(), logger, tag, pieces, [payloadOf](const QVector<std::optional<ReadResult>>& results) {
        QByteArray table;
        for (int i = 0; i < results.size(); ++i)
            table += payloadOf(i, std::get<QByteArray>(*results[i]));
        return ReadResult(table);
    });
}

QFuture<WriteResult> IMemory::joinPieces(const Log::ModuleLogger& logger, const char* tag,
                                         const QVector<QFuture<WriteResult>>& pieces)
{
    return join(contextObject(), logger, tag, pieces,
                [](const QVector<std::optional<WriteResult>>&) { return WriteResult(std::monostate{}); });
}

void IMemory::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_contextObject.reset();
    m_session.reset(); // no ETX: the device is gone or going
}

std::function<quint64()> answersInDoubtOf(std::shared_ptr<IMemory> memory)
{
    return [memory = std::move(memory)] { return memory ? memory->answersInDoubt() : 0; };
}

} // namespace Evision
