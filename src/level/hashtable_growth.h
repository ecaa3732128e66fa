#pragma once
// How the runtime's hash table that stores an object's settings grows, since files carry the
// results: the table starts with 3 buckets, holds up to 72% of its buckets, and when full moves
// to the first prime of the runtime's table of primes at least twice its size (primes past that
// table are found by trial, skipping those one more than a multiple of 101). Each growth counts
// as a change of the table, so it shows in the stored `Version`.
#include <cstddef>
#include <cstdint>

namespace Vantoro::Level {

class HashtableGrowth {
public:
    static constexpr std::int32_t INITIAL_SIZE = 3;
    static constexpr float LOAD_FACTOR = 0.72f;

    // Entries a table of this many buckets holds before it grows.
    static std::int32_t LoadSize(std::int32_t buckets);
    // The bucket count after one growth.
    static std::int32_t Grown(std::int32_t buckets);
    // The bucket count of a new table after `count` entries were added to it.
    static std::int32_t SizeFor(std::size_t count);
};

}  // namespace Vantoro::Level
