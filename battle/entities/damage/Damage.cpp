/*
 * Formats a damage value as its amount, its type and the word damage.
 */
#include "battle/entities/damage/Damage.h"

#include "base/text/Format.h"

namespace Vexlings::Game::Battlefield::Core {

std::string Damage::ToString() const { return vx::Format("{0} {1} damage", Amount, Type); }

} // namespace Vexlings::Game::Battlefield::Core
