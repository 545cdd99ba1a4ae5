#pragma once

// The gaming-brand pairing command, the same for the mouse and its dongle:
// output report [A0][FB][03 01 01], acknowledged by the input report [A1][FB].
// Only the acknowledgement counts; what the device answers in it is not read.

#include <QByteArray>
#include <QFuture>

class QObject;

namespace Brask {
class Queue;
}

namespace BraskPairingCommand {

inline constexpr quint8 kCommand = 0xFB;
inline const QByteArray kHeader = QByteArray::fromHex("030101");

// true once acknowledged; false after a time-out or a write error, logged with
// tag; cancelled when context is null (the feature was invalidated) or the
// request was.
QFuture<bool> send(Brask::Queue& queue, QObject* context, const char* tag);

} // namespace BraskPairingCommand
