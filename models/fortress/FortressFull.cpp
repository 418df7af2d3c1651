/*
 * Works out a design's block count and its average fire, electric and explosion resistances by
 * walking the element tree and looking up each block in the cache. Both getters share one lazy
 * computation, with a negative _blockCount meaning that it has yet to run. Code that changes
 * Elements must call ResetBlockCount, or the getters keep answering for the old tree.
 */
#include "models/fortress/FortressFull.h"

#include <array>
#include <exception>

#include "data/Cache.h"
#include "engine/core/Debug.h"
#include "models/staticdata/Block.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

// The position of a type here is also its position in ResistanceSums::Sums.
constexpr std::array<DamageType, 3> AveragedTypes = {DamageType::Fire, DamageType::Electric, DamageType::Explosion};

struct ResistanceSums {
    std::int32_t Blocks = 0;
    std::array<float, 3> Sums{};
};

// Children first, then the element itself.
void AddBlocks(const std::vector<BuildingElement>& elements, Caching::Cache& cache, ResistanceSums& sums) {
    for (const BuildingElement& element : elements) {
        // Recursing before the type test lets blocks inside groups count, although the group
        // itself is then skipped.
        if (element.Elements) AddBlocks(*element.Elements, cache, sums);
        if (element.Type != BuildingElementType::Block) continue;
        const auto block = cache.Get<Block>(element.ElementId);
        for (std::size_t i = 0; i < AveragedTypes.size(); ++i) sums.Sums[i] += block->GetResistance(AveragedTypes[i]);
        // Counted after the lookup and the sums, so a block that throws on the way is not
        // included.
        ++sums.Blocks;
    }
}

} // namespace

const std::map<DamageType, float>& FortressFull::Resistances() const {
    if (_blockCount < 0) ComputeResistances();
    return _resistances;
}

std::int32_t FortressFull::BlockCount() const {
    if (_blockCount < 0) ComputeResistances();
    return _blockCount;
}

void FortressFull::ComputeResistances() const {
    // Leaves the "not computed" state before anything can fail.
    _blockCount = 0;
    ResistanceSums sums;
    try {
        if (Elements) AddBlocks(*Elements, Caching::Cache::Manager(), sums);
        _blockCount = sums.Blocks;
        for (std::size_t i = 0; i < AveragedTypes.size(); ++i) {
            // Without blocks there is nothing to average: the neutral factor, as for a block
            // whose material lacks the type, rather than 0 / 0.
            _resistances[AveragedTypes[i]] =
                sums.Blocks == 0 ? 1.0f : sums.Sums[i] / static_cast<float>(sums.Blocks);
        }
    } catch (...) {
        // Keeps the blocks counted before the failure. The count is not negative, so later getter
        // calls do not repeat the failing walk until ResetBlockCount.
        _blockCount = sums.Blocks;
        Engine::Debug::LogException(std::current_exception());
    }
}

const TypeDescriptor& FortressFull::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<FortressFull>("FortressFull")
                                                 .Base<Fortress>()
                                                 .Field("Elements", &FortressFull::Elements)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
