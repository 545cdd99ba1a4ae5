#pragma once

// Why a device request failed, and the two result kinds every request future
// carries. A request never fails by exception; its future holds the result, a
// WriteError, or finishes cancelled.

#include <QByteArray>
#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <variant>

namespace ProtocolUtilities {
Q_NAMESPACE

enum class WriteError {
    ErrorOnWrite = 1,         // the request could not be sent or executed
    ConfirmationTimeout = 2,  // no matching reply within the request's time-out
    ConfirmationFail = 3,     // the device refused, or a synchronous exchange brought no reply
    ValidationFailed = 4,     // an input answered neither this request nor the previous one
    TransportInvalidated = 5, // the transport is invalid; the request was not sent, or dropped
};
Q_ENUM_NS(WriteError)

// The bytes are what the producing operation documents (a whole reply, a table payload).
using ReadResult = std::variant<QByteArray, WriteError>;
// The empty alternative is success.
using WriteResult = std::variant<std::monostate, WriteError>;

// The registered key ("ConfirmationTimeout"); empty for a value outside the enumeration.
inline QString writeErrorKey(WriteError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<WriteError>().valueToKey(static_cast<int>(error)));
}

} // namespace ProtocolUtilities
