#pragma once
// The computer players' own random numbers. Their choices become the inputs of the match, so they
// draw from a generator nothing else touches: the engine's general generator is also drawn by
// effects and sounds, some of them paced by frames, and a computer match chose otherwise at another
// frame rate. Seeded from the engine's generator until a caller fixes the seed (the seeded computer
// match does). Main thread only.

#include "base/errors/Exception.h"

#include <cstddef>
#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

struct AiRandom {
    // A value in [0, 1].
    static float value();
    // A value in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // An element chosen with equal chances; ArgumentException "There are no elements in this
    // collection" when there is none.
    template <class C>
    static const auto& Element(const C& items) {
        if (items.empty()) throw vx::ArgumentException("There are no elements in this collection");
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }
    // Restarts the sequence from `seed`.
    static void InitState(std::int32_t seed);
};

} // namespace Vexlings::Game::Battlefield::Core
