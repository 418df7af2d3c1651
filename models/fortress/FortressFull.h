#pragma once
// A fortress with its design: the tree of building elements that the designer saves and the
// fortress loader builds, and the blocks' resistance averages worked out from it.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "models/fortress/BuildingElement.h"
#include "models/staticdata/DamageType.h"
#include "models/fortress/Fortress.h"

namespace Vexlings::Models {

class FortressFull : public Fortress {
public:
    // The top-level elements, in the order of the fortress's children.
    std::optional<std::vector<BuildingElement>> Elements;

    FortressFull() = default;

    // Fire, electric and explosion resistance averaged over the design's blocks (a block whose
    // material has no entry for a type counts 1, and so does a design without blocks). Worked out
    // on first use and again after ResetBlockCount; a failure on the way is logged and keeps what
    // was worked out so far.
    const std::map<DamageType, float>& Resistances() const;
    // The number of blocks in the tree.
    std::int32_t BlockCount() const;
    // Makes the next Resistances or BlockCount work the design out again.
    void ResetBlockCount() noexcept { _blockCount = -1; }
    bool CompositionLoaded() const noexcept { return Elements.has_value(); }

    static const TypeDescriptor& Describe();

private:
    void ComputeResistances() const;

    mutable std::map<DamageType, float> _resistances;
    mutable std::int32_t _blockCount = -1;
};

} // namespace Vexlings::Models
