#pragma once
// The kind of a material: the battle and the asset database key sounds, effects and physics
// materials by it.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(MaterialType, std::int32_t, Generic, Bamboo, HardWood, Brick, Stone, Iron, Sand, HardPlastic, Cardboard,
        Organic, Glass, Rubber, Soil, Ceramic, (Animal, 200), (Ambient, 201), (None, 255));

} // namespace Vexlings::Models
