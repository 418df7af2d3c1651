#include "utils/extensions/RandomExtensions.h"
#include "runtime/InterfaceHooks.h"

#include "base/errors/Exception.h"
#include "utils/extensions/SeededRandom.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace random_extensions_detail {

int ConsistentRandomIndex(int count, const vx::SourceLocation& caller) {
    // A draw scaled to [0, count) and floored gives every element the same chance. The clamp covers
    // the one case the floor misses: a double just below 1 times count rounds to count itself in
    // single precision. Both devices apply the same rule to the same draw.
    const float draw = SimulationHooks::MatchRandomNumber(static_cast<float>(count), caller);
    return std::min(count - 1, static_cast<int>(std::floor(draw)));
}

int LocalRandomIndex(int count) { return Engine::Random::Range(0, count); }

int RandomIndex(SeededRandom& randomGeneratorToUse, int count) { return randomGeneratorToUse.Next(count); }

void CheckNotEmpty(std::ptrdiff_t count) {
    if (count == 0) throw vx::ArgumentException("There are no elements in this collection");
}

} // namespace random_extensions_detail

float Range(SeededRandom& randomGeneratorToUse, float minValue, float maxValue) {
    const float span = maxValue - minValue;
    return static_cast<float>(randomGeneratorToUse.NextDouble() * span + minValue);
}

bool IsRandomlyTrue(SeededRandom& randomGeneratorToUse, float probability) {
    return randomGeneratorToUse.NextDouble() < static_cast<double>(probability);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
