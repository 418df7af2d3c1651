#pragma once
// The random-choice family of the program-wide helpers. Three sources, chosen by the caller: the
// match's synchronised generator (identical on both devices of an online match), a generator the
// caller gives (seeded alike on both devices, so synchronised too), and the engine's general
// generator (Engine::Random) for choices that only affect this device.

#include "base/errors/SourceLocation.h"

#include <iterator>
#include <ranges>

namespace Vexlings::Game::Utils {
class SeededRandom;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace random_extensions_detail {
// An index in [0, count) drawn from the current match's generator (logged in the match log);
// InvalidOperationException outside a battle.
int ConsistentRandomIndex(int count, const vx::SourceLocation& caller);
// An index in [0, count) from the engine's general generator.
int LocalRandomIndex(int count);
// An index in [0, count) from the given generator.
int RandomIndex(SeededRandom& randomGeneratorToUse, int count);
// ArgumentException "There are no elements in this collection" when count is 0.
void CheckNotEmpty(std::ptrdiff_t count);
} // namespace random_extensions_detail

// A value in [minValue, maxValue): one draw of the generator.
float Range(SeededRandom& randomGeneratorToUse, float minValue, float maxValue);

// True when the generator's next double is below `probability`: one draw.
bool IsRandomlyTrue(SeededRandom& randomGeneratorToUse, float probability = 0.5f);

// An element chosen with equal chances. With `useConsistentRandomGeneration` the draw comes from the
// match's generator, so both devices choose the same element (it fails outside a battle, and a
// one-element collection still consumes a draw); otherwise from the engine's general generator.
template <std::ranges::forward_range Collection>
std::ranges::range_value_t<Collection> GetRandomElement(const Collection& collection,
                                                        bool useConsistentRandomGeneration = false,
                                                        vx::SourceLocation caller = vx::SourceLocation::current()) {
    const auto count = std::ranges::distance(collection);
    random_extensions_detail::CheckNotEmpty(count);
    const int index = useConsistentRandomGeneration
                          ? random_extensions_detail::ConsistentRandomIndex(static_cast<int>(count), caller)
                          : random_extensions_detail::LocalRandomIndex(static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(collection), index);
}

// An element chosen with equal chances by the given generator: one draw of an integer in [0, n).
template <std::ranges::forward_range Collection>
std::ranges::range_value_t<Collection> GetRandomElement(const Collection& collection,
                                                        SeededRandom& randomGeneratorToUse) {
    const auto count = std::ranges::distance(collection);
    random_extensions_detail::CheckNotEmpty(count);
    const int index = random_extensions_detail::RandomIndex(randomGeneratorToUse, static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(collection), index);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
