#pragma once
// One element of a fortress design: a block, a joint, an animal or a group of further elements,
// with its place, rotation and mirroring inside its parent. Joints refer to the blocks they link
// by the blocks' Id, their number inside the design.

#include <cstdint>
#include <optional>
#include <vector>

#include "models/fortress/BuildingElementType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class BuildingElement : public VexlingsEntity {
public:
    // Local position inside the parent (the fortress root or the group).
    float OffsetX = 0;
    float OffsetY = 0;
    // Local rotation about z in degrees, 0 to 360.
    float RotationZ = 0;
    bool FlipX = false;
    bool FlipY = false;
    // The Block or Joint id, the AnimalType value or the group number.
    std::int32_t ElementId = 0;
    BuildingElementType Type = BuildingElementType::Block;
    // Carried as received and written back.
    bool IsCustom = false;
    // A group's children; absent for the other kinds.
    std::optional<std::vector<BuildingElement>> Elements;
    // For a joint, the Id of the elements it links; 0 when not linked.
    std::int32_t LinkedBodyA = 0;
    std::int32_t LinkedBodyB = 0;
    // The adjustable setting of an element that has one (a hinge's, for example).
    float CustomParameter = 0;

    BuildingElement() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
