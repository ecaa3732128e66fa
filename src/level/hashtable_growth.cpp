/*
 * Works out how many buckets a hashtable ends up with for a given number of entries by replaying
 * its growth. From the initial size, each step doubles the buckets and moves up to a prime, until
 * the load limit covers the count.
 */
#include "level/hashtable_growth.h"

#include <array>

namespace Vantoro::Level {

namespace {

// The runtime's own table of bucket-count primes.
constexpr std::array<std::int32_t, 72> PRIMES = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591,
    17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437,
    187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr std::int32_t HASH_PRIME = 101;
// The largest bucket array the runtime allows.
constexpr std::int32_t MAX_PRIME_ARRAY_LENGTH = 0x7FEFFFFD;

// Trial division by odd numbers up to the square root; even candidates are settled first.
bool IsPrime(std::int64_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

std::int32_t PrimeAtLeast(std::int64_t minimum) {
    for (std::int32_t prime : PRIMES) {
        if (prime >= minimum) return prime;
    }
    // Past the table's end, odd numbers are tried in turn; setting the lowest bit makes an even
    // start odd.
    for (std::int64_t candidate = minimum | 1; candidate < INT32_MAX; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % HASH_PRIME != 0) return static_cast<std::int32_t>(candidate);
    }
    return static_cast<std::int32_t>(minimum);
}

}  // namespace

std::int32_t HashtableGrowth::LoadSize(std::int32_t buckets) {
    return static_cast<std::int32_t>(LOAD_FACTOR * static_cast<float>(buckets));
}

std::int32_t HashtableGrowth::Grown(std::int32_t buckets) {
    // Doubled in 64 bits, as the result may not fit an int32.
    const std::int64_t doubled = 2 * static_cast<std::int64_t>(buckets);
    if (doubled > MAX_PRIME_ARRAY_LENGTH && MAX_PRIME_ARRAY_LENGTH > buckets) return MAX_PRIME_ARRAY_LENGTH;
    // 3 buckets double to 6 and become 7; 7 double to 14 and become 17.
    return PrimeAtLeast(doubled);
}

std::int32_t HashtableGrowth::SizeFor(std::size_t count) {
    // Growth also stops at the largest allowed array, even if the count is still above its load
    // limit.
    std::int32_t buckets = INITIAL_SIZE;
    while (count > static_cast<std::size_t>(LoadSize(buckets)) && buckets < MAX_PRIME_ARRAY_LENGTH) buckets = Grown(buckets);
    return buckets;
}

}  // namespace Vantoro::Level
