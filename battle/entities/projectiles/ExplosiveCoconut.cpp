/*
 * Applies the component field macro to the coconut, which declares no fields.
 */
#include "battle/entities/projectiles/ExplosiveCoconut.h"

#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ExplosiveCoconut);
