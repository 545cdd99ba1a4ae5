#pragma once

// The pieces every identity text shares: absent optionals print "Unspecified",
// and a text goes into a log record as Latin-1, without quotes.

#include "kits/log/Log.h"

#include <QString>

#include <optional>

namespace IdentityText {

inline const QString& unspecified()
{
    static const QString text = QStringLiteral("Unspecified");
    return text;
}

template <typename T>
QString optionalNumber(const std::optional<T>& value)
{
    return value ? QString::number(*value) : unspecified();
}

inline QString optionalFlag(const std::optional<bool>& value)
{
    return value ? (*value ? QStringLiteral("1") : QStringLiteral("0")) : unspecified();
}

inline Log::Record& write(Log::Record& record, const QString& text) { return record << text.toLatin1(); }

} // namespace IdentityText
