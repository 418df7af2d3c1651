#include "battle/entities/behaviours/BaseSpecialMove.h"

#include "battle/core/Opponent.h"
#include "utils/extensions/ExtensionMethods.h"

namespace Vexlings::Game::Battlefield::Core {

BaseSpecialMove::BaseSpecialMove() = default;
BaseSpecialMove::BaseSpecialMove(const BaseSpecialMove& other) : ComponentBase(other) {}
BaseSpecialMove::~BaseSpecialMove() = default;

vx::ObjectRef<Opponent> BaseSpecialMove::Owner() const { return _owner; }
vx::ObjectRef<Opponent> BaseSpecialMove::OtherSide() const { return _opponent; }

void BaseSpecialMove::InitializeSpecialMove(vx::ObjectRef<Opponent> owner, vx::ObjectRef<Opponent> opponent) {
    _owner = std::move(owner);
    _opponent = std::move(opponent);
}

void BaseSpecialMove::StartActivation() { Utils::ExtensionMethods::SafeInvoke(Activated, this); }

void BaseSpecialMove::ConsiderDamage(Models::DamageTarget, DamageDestination, Damage) {}

} // namespace Vexlings::Game::Battlefield::Core
