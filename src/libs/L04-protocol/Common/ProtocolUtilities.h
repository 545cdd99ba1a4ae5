#pragma once

// Small functions every protocol object shares: turning an optional request
// result into an outcome, logging a failed outcome, and cutting data into packets.

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/WriteError.h"
#include "kits/futures/Futures.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ProtocolUtilities {

// An empty item (the future was cancelled) gives Canceled under the context;
// otherwise the outcome of the read or write result.
template <typename Success>
WriteOperationResult checkOptionalWriteResult(const char* context,
                                              const std::optional<std::variant<Success, WriteError>>& item)
{
    return WriteOperationResult::fromOptionalWriteResult(context, item);
}

// One Error record: the message in quotes, then the outcome's text. Written
// whatever the outcome, Ok included.
void logProtocolError(const WriteOperationResult& status, const QString& message);

// A slice of data and its offset.
using Chunk = std::pair<int, QByteArray>;

// Cuts data into consecutive slices of chunkSize bytes (the last may be shorter),
// each paired with startOffset plus its position. Empty data gives one empty
// slice at startOffset. A chunk size of 0 is refused: an Error record and no slices.
std::vector<Chunk> splitToChunks(const QByteArray& data, unsigned int chunkSize, int startOffset);

// The success flag of a request, for the features. The conversion runs on the
// context object's thread; a failure is logged under tag and gives false; a
// cancelled request, a null context or a context destroyed first give a
// cancelled future.
template <typename Success>
QFuture<bool> toBoolFuture(const QFuture<std::variant<Success, WriteError>>& future, QObject* context, const char* tag)
{
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(future, context, [tag](const std::variant<Success, WriteError>& result) {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(tag, result);
        if (outcome.isOk())
            return true;
        logProtocolError(outcome, QString());
        return false;
    });
}

} // namespace ProtocolUtilities
