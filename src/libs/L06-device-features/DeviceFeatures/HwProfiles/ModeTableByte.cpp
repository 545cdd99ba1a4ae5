#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableByte.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/SteadyReads.h"
#include "kits/futures/Futures.h"

namespace ModeTableByte {

QFuture<bool> write(const std::shared_ptr<Evision::IMemory>& memory, QObject* context, const Request& request,
                    quint8 value)
{
    if (!context || !memory)
        return UtilsQt::createCanceledFuture<bool>();
    const int at = ModeTable::address(request.field, request.profile);
    const QByteArray byte(1, char(value));
    const auto written = request.inSession
        ? memory->writeTableWithSession(ModeTable::kWriteCommand, byte, at, request.form.extendedAddressing,
                                        request.form.forceChecksum)
        : memory->writeTable(ModeTable::kWriteCommand, byte, at, request.form.extendedAddressing,
                             request.form.forceChecksum);
    return ProtocolUtilities::toBoolFuture(written, context, request.tag);
}

namespace {

QFuture<ProtocolUtilities::ReadResult> readBytes(const std::shared_ptr<Evision::IMemory>& memory,
                                                 const Request& request, int length)
{
    return memory->readTable(ModeTable::kReadCommand, quint16(length),
                             ModeTable::address(request.field, request.profile), request.form.forceChecksum);
}

std::optional<quint8> byteOf(const ProtocolUtilities::ReadResult& result, const char* tag)
{
    const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(tag, result);
    if (!outcome.isOk()) {
        ProtocolUtilities::logProtocolError(outcome, QString());
        return std::nullopt;
    }
    const QByteArray& reply = std::get<QByteArray>(result);
    if (reply.isEmpty())
        return std::nullopt;
    return quint8(reply.at(0));
}

} // namespace

QFuture<quint8> read(const std::shared_ptr<Evision::IMemory>& memory, QObject* context, const Request& request)
{
    if (!context || !memory)
        return UtilsQt::createCanceledFuture<quint8>();
    const char* tag = request.tag;
    return UtilsQt::convert(readBytes(memory, request, 1), context,
                            [tag](const ProtocolUtilities::ReadResult& result) { return byteOf(result, tag); });
}

QFuture<std::optional<quint8>> steadyRead(const std::shared_ptr<Evision::IMemory>& memory, QObject* context,
                                          const Request& request, int n)
{
    if (!context || !memory)
        return UtilsQt::createCanceledFuture<std::optional<quint8>>();
    const int length = SteadyReads::lengthOf(request.field.size, n);
    const int at = ModeTable::address(request.field, request.profile);
    // The byte more of a field at the block's end is the one before it: the one
    // after would be the next block's, or past the table's end.
    const int from = request.field.offset + length > ModeTable::kBlockSize ? at - (length - request.field.size) : at;
    const auto bytes =
        memory->readTable(ModeTable::kReadCommand, quint16(length), from, request.form.forceChecksum);
    const int skipped = at - from;
    return SteadyReads::fromReply<quint8>(bytes, context, request.tag,
                                          [skipped](const QByteArray& reply) -> std::optional<quint8> {
        if (reply.size() <= skipped)
            return std::nullopt;
        return quint8(reply.at(skipped));
    });
}

} // namespace ModeTableByte
