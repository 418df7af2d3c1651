#pragma once
// The life of a damageable entity: initialised over its first world updates, then running, then
// disabled once destroyed.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(DamageableEntityStatus, std::uint8_t, (Uninitialized, 0), (AwaitingForBasicParameters, 1),
        (AwaitingForMassCalculation, 2), (Running, 3), (Disabled, 4));

// How the densities of a body's colliders follow its material.
VX_ENUM(MassCalculationMode, std::uint8_t, (AutoMass, 0), (KeepEditorSpecified, 1), (MultiplyAutoByEditorSpecified, 2));

} // namespace Vexlings::Game::Battlefield::Core
