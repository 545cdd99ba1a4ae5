#pragma once

// Folds one hash into a seed the way boost's hash_combine does; the identity
// hashes are built from the same fields as their equality.

#include <QtGlobal>

#include <cstddef>

inline void hashCombine(std::size_t& seed, std::size_t hash)
{
    seed ^= hash + 0x9E3779B9u + (seed << 6) + (seed >> 2);
}

// What qHash of an identity returns: its hash folded into Qt's seed.
inline uint seededHash(std::size_t hash, uint seed)
{
    std::size_t result = seed;
    hashCombine(result, hash);
    return uint(result);
}
