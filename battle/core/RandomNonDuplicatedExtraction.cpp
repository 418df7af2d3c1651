#include "battle/core/RandomNonDuplicatedExtraction.h"

#include "battle/core/MatchRandom.h"
#include "utils/extensions/RandomExtensions.h"

#include <numeric>
#include <vector>

namespace Vexlings::Models::Extensions::random_extraction_detail {

int DrawIndex(int count, bool consistent, const vx::SourceLocation& caller) {
    // The battle controller registers its generator for as long as it lives.
    const bool battleRunning = Game::Battlefield::Core::MatchRandom::Current() != nullptr;
    // The indexes as a plain list: clang 14 cannot take the standard library's iota view as a range.
    std::vector<int> indexes(static_cast<std::size_t>(count > 0 ? count : 0));
    std::iota(indexes.begin(), indexes.end(), 0);
    return Game::Utils::ExtensionMethods::GetRandomElement(indexes, consistent && battleRunning, caller);
}

} // namespace Vexlings::Models::Extensions::random_extraction_detail
