#pragma once

#include <QString>
#include <QtGlobal>

// A random 32-bit identifier: a Mersenne Twister seeded with the monotonic
// clock in nanoseconds and the bytes of the text. Nothing checks it against
// identifiers already in use; uniqueness rests on the clock and the 32-bit range.
// Used for software profiles (empty text) and for device identities kept in
// device memory.
quint32 generateUniqueId(const QString& text);
