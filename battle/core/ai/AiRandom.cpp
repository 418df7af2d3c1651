/*
 * Keeps a single SeededRandom behind all the draws, so the order of calls decides which number
 * each caller gets; InitState must come before the first draw that has to be repeatable.
 */
#include "battle/core/ai/AiRandom.h"

#include "utils/extensions/SeededRandom.h"

#include "engine/core/Random.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {

namespace {

std::unique_ptr<Utils::SeededRandom>& Generator() {
    static std::unique_ptr<Utils::SeededRandom> generator;
    if (!generator) generator = std::make_unique<Utils::SeededRandom>(Engine::Random::Range(1, 1 << 30));
    return generator;
}

} // namespace

float AiRandom::value() {
    // 2^24 + 1 equally likely steps from 0 to 1, as the engine's generator gives them.
    return static_cast<float>(Generator()->Next(0, (1 << 24) + 1)) / static_cast<float>(1 << 24);
}

float AiRandom::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

int AiRandom::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    return Generator()->Next(minInclusive, maxExclusive);
}

// On a first call Generator() still takes one number from the engine's generator before its result
// is replaced.
void AiRandom::InitState(std::int32_t seed) { Generator() = std::make_unique<Utils::SeededRandom>(seed); }

} // namespace Vexlings::Game::Battlefield::Core
