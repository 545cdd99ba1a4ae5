#include "L01-base-types/ComId.h"

#include "L01-base-types/IdentityText.h"

#include <QHashFunctions>

namespace {
constexpr uint kLocationSeed = 0x4B95F515u;
}

QString ComId::toString() const
{
    return QStringLiteral("ComId(Location = %1, VID = 0x%2, PID = 0x%3)")
        .arg(location, fourHexDigits(vid), fourHexDigits(pid));
}

std::size_t ComId::hash() const
{
    std::size_t seed = 0;
    hashCombine(seed, version);
    hashCombine(seed, pid);
    hashCombine(seed, vid);
    hashCombine(seed, ::qHash(location, kLocationSeed));
    return seed;
}

Log::Record& operator<<(Log::Record& record, const ComId& id)
{
    return IdentityText::write(record, id.toString());
}
