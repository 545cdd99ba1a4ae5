#include "simulation/Models.h"

#include "simulation/Mice.h"
#include "simulation/TableKeyboards.h"

#include <functional>
#include <utility>
#include <vector>

namespace Sim {

namespace {

using Maker = std::function<std::unique_ptr<SimDevice>()>;

template <class T>
std::pair<QString, Maker> row(const char* name)
{
    return {QString::fromLatin1(name), [] { return std::make_unique<T>(); }};
}

const std::vector<std::pair<QString, Maker>>& table()
{
    static const std::vector<std::pair<QString, Maker>> rows{
        row<K75>("K75"), row<V65>("V65"), row<D87>("D87"), row<M5>("M5"), row<B7>("B7"),
    };
    return rows;
}

} // namespace

QStringList modelNames()
{
    QStringList names;
    for (const auto& entry : table())
        names << entry.first;
    return names;
}

std::unique_ptr<SimDevice> makeModel(const QString& name)
{
    for (const auto& entry : table()) {
        if (entry.first == name)
            return entry.second();
    }
    return nullptr;
}

} // namespace Sim
