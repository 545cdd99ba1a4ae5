#pragma once

// A device's 16-bit version number, as a rule a USB release number in BCD form (0x0104).

#include <QString>
#include <QtGlobal>

using Version = quint16;

// The four lower-case, zero-filled hexadecimal digits that identity texts use for
// versions, vendor and product IDs and usages (without the "0x").
inline QString fourHexDigits(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}
