#pragma once
// Small list helpers. Randomness always comes from the caller's seeded generator, so a run with
// the same seed shuffles the same way.
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Vantoro::Engine {

class ListFunctions {
public:
    // The first element moves to the end.
    template <typename T>
    static void MoveLeft(std::vector<T>& list) {
        if (list.size() > 1) std::rotate(list.begin(), list.begin() + 1, list.end());
    }

    // The last element moves to the front.
    template <typename T>
    static void MoveRight(std::vector<T>& list) {
        if (list.size() > 1) std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    }

    // Swaps element i with one strictly before it, for i from the end down to 1, so every element
    // leaves its place (a single cycle through the whole list).
    template <typename T>
    static void Shuffle(std::vector<T>& list, std::mt19937& random) {
        for (std::size_t i = list.size(); i-- > 1;) std::swap(list[i], list[RandomIndexBelow(i, random)]);
    }

    // Uniform in [0, bound). Unlike std::uniform_int_distribution its sequence is the same with every
    // standard library, which keeps seeded runs reproducible across builds. `bound` must be > 0.
    static std::size_t RandomIndexBelow(std::size_t bound, std::mt19937& random);
};

}  // namespace Vantoro::Engine
