#include "models/extensions/RandomNonDuplicatedExtraction.h"

#include <ranges>

#include "battle/core/MatchRandom.h"
#include "utils/extensions/RandomExtensions.h"

namespace Vexlings::Models::Extensions::random_extraction_detail {

int DrawIndex(int count, bool consistent, const vx::SourceLocation& caller) {
    // The battle controller registers its generator for as long as it lives.
    const bool battleRunning = Game::Battlefield::Core::MatchRandom::Current() != nullptr;
    return Game::Utils::ExtensionMethods::GetRandomElement(std::views::iota(0, count), consistent && battleRunning,
                                                           caller);
}

} // namespace Vexlings::Models::Extensions::random_extraction_detail
