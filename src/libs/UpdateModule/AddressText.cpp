#include "UpdateModule/AddressText.h"

namespace AddressText {

namespace {

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '_'
           || u == '-';
}

} // namespace

bool isSafe(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxLength || text.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : text) {
        if (!isNameCharacter(c))
            return false;
    }
    return true;
}

QString rule()
{
    return QStringLiteral("1 to %1 of A-Z a-z 0-9 . _ -, not starting with \".\"").arg(kMaxLength);
}

bool isSafePath(const QString& path)
{
    const QStringList elements = path.split(QLatin1Char('/'));
    for (const QString& element : elements) {
        if (!isSafe(element))
            return false;
    }
    return true;
}

} // namespace AddressText
