#include "L01-base-types/VirtualId.h"

#include "L01-base-types/IdentityText.h"

#include <QHashFunctions>

QString VirtualId::toString() const
{
    return QStringLiteral("VirtualId(SubModel = %1, UID = %2, Version = 0x%3)")
        .arg(subModel, uid, fourHexDigits(version));
}

std::size_t VirtualId::hash() const
{
    std::size_t seed = 0;
    hashCombine(seed, version);
    hashCombine(seed, ::qHash(uid));
    hashCombine(seed, ::qHash(subModel));
    return seed;
}

Log::Record& operator<<(Log::Record& record, const VirtualId& id)
{
    return IdentityText::write(record, id.toString());
}
