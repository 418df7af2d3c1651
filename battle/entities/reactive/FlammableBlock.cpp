/*
 * Supplies the effect for DamageTriggeredBlock: when the base's draw succeeds, the block's own
 * material is set burning at the configured intensity, whatever the damage amount was.
 */
#include "battle/entities/reactive/FlammableBlock.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "engine/core/FieldListCopy.h"


namespace Vexlings::Game::Battlefield::Core {

void FlammableBlock::EffectTriggered(Core::Damage) {
    if (_material.alive()) BurningBlock::SetOnFire(_material.get(), _intensity);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::FlammableBlock);
