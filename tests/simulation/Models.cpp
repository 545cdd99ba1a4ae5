#include "simulation/Models.h"

#include "simulation/DeskPad.h"
#include "simulation/Mice.h"
#include "simulation/TableKeyboards.h"

#include <QVector>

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

const std::vector<std::pair<QString, Maker>>& askedTable()
{
    static const std::vector<std::pair<QString, Maker>> rows{
        row<K87WOnBothPaths>("K87W+D87"),
    };
    return rows;
}

const std::vector<std::pair<QString, Maker>>& laterTable()
{
    static const std::vector<std::pair<QString, Maker>> rows{
        row<DeskPad>("P1"),
    };
    return rows;
}

const std::vector<std::pair<QString, Maker>>& newerTable()
{
    static const std::vector<std::pair<QString, Maker>> rows{
        row<B7D>("B7D"),
    };
    return rows;
}

QStringList namesOf(const std::vector<std::pair<QString, Maker>>& rows)
{
    QStringList names;
    for (const auto& entry : rows)
        names << entry.first;
    return names;
}

} // namespace

QStringList modelNames()
{
    return namesOf(table());
}

QStringList askedModelNames()
{
    return namesOf(askedTable());
}

QStringList laterModelNames()
{
    return namesOf(laterTable());
}

QStringList newerModelNames()
{
    return namesOf(newerTable());
}

bool drawnBeside(const QString& name, const QStringList& others)
{
    // Each of these pairs is one device to the program.
    static const QVector<QStringList> oneDevice{{QStringLiteral("K87W+D87"), QStringLiteral("D87")},
                                                {QStringLiteral("B7"), QStringLiteral("B7D")}};
    for (const QStringList& pair : oneDevice) {
        if (pair.contains(name)) {
            for (const QString& other : others) {
                if (other != name && pair.contains(other))
                    return false;
            }
        }
    }
    return true;
}

std::unique_ptr<SimDevice> makeModel(const QString& name)
{
    for (const auto* rows : {&table(), &askedTable(), &laterTable(), &newerTable()}) {
        for (const auto& entry : *rows) {
            if (entry.first == name)
                return entry.second();
        }
    }
    return nullptr;
}

} // namespace Sim
