#pragma once

// The simulation's only source of chance: the same seed draws the same numbers
// on every machine and every run (splitmix64; the standard library's
// distributions differ between implementations, so none is used).

#include <QtGlobal>

#include <QVector>

namespace Sim {

class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 .. n - 1; 0 for n below 1.
    int below(int n) { return n < 1 ? 0 : int(next() % quint64(n)); }
    // from .. to, both included.
    int between(int from, int to) { return from + below(to - from + 1); }
    bool percent(int chance) { return below(100) < chance; }

    template <class T>
    const T& pick(const QVector<T>& items)
    {
        return items.at(below(items.size()));
    }

private:
    quint64 m_state;
};

} // namespace Sim
