#include "Profiles/GenerateUniqueId.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

quint32 generateUniqueId(const QString& text)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();

    std::vector<std::uint32_t> seed;
    seed.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(nanoseconds)));
    for (const char byte : text.toUtf8())
        seed.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte))));

    std::seed_seq sequence(seed.begin(), seed.end());
    std::mt19937 engine(sequence);
    return static_cast<quint32>(engine());
}
