/*
 * Finds the weapon's side through its holder and remembers the last order given.
 */
#include "battle/entities/Shooter.h"

#include "battle/core/Opponent.h"
#include "battle/entities/Animal.h"

#include "engine/core/ReferenceMap.h"

namespace Vexlings::Game::Battlefield::Core {

Shooter::Shooter() = default;
// A copy fires its own orders: only the settings are taken.
Shooter::Shooter(const Shooter& other) : ComponentBase(other), TurnsNeededToReload(other.TurnsNeededToReload) {}
Shooter::~Shooter() = default;

void Shooter::ReleaseReferences() {
    Engine::ReferenceMap::DroppingDestroyed().Remap(Holder);
    Shooting.Clear();
}

vx::ObjectRef<Opponent> Shooter::Owner() const { return Holder.alive() ? Holder->Owner() : vx::ObjectRef<Opponent>(); }

// Stores the order for LastAngle and LastPower but leaves _shotsToFire alone, so HaveShootsToFire
// does not change through this base version.
void Shooter::Shoot(std::int16_t angle, std::uint8_t power) {
    _lastAngle = angle;
    _lastPower = power;
}

} // namespace Vexlings::Game::Battlefield::Core
