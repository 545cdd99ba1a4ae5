#pragma once

// A request future's outcome as one comparable text: "pending", "canceled",
// "ok:<reply in hex>" or "error:<WriteError key>". Header only: the tests that
// use it link the protocol library themselves.

#include "L04-protocol/Common/WriteError.h"

#include <QFuture>
#include <QString>

namespace FakeTransports {

inline QString outcomeOf(const QFuture<ProtocolUtilities::ReadResult>& future)
{
    if (!future.isFinished())
        return QStringLiteral("pending");
    if (future.isCanceled() || future.resultCount() == 0)
        return QStringLiteral("canceled");
    const ProtocolUtilities::ReadResult result = future.result();
    if (const auto* bytes = std::get_if<QByteArray>(&result))
        return QStringLiteral("ok:") + QString::fromLatin1(bytes->toHex());
    return QStringLiteral("error:") +
           ProtocolUtilities::writeErrorKey(std::get<ProtocolUtilities::WriteError>(result));
}

} // namespace FakeTransports
