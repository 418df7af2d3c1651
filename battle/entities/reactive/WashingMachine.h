#pragma once
// An appliance that also plays its fish animation when a hit of 10 or more lands while the
// animation rests. Looks only: the choice uses the engine's own random numbers.

#include "battle/entities/reactive/ApplianceBlock.h"

namespace Engine {
class Animation;
}

namespace Vexlings::Game::Battlefield::Core {

class WashingMachine final : public Engine::ComponentBase<WashingMachine, ApplianceBlock> {
public:
    WashingMachine() = default;
    WashingMachine(const WashingMachine& other);

    // The template's animation; the first one below the block when none is set.
    vx::ObjectRef<Engine::Animation> _fishAnimation;

    void HandleDamageReceived(DamageableEntity* entity, Core::Damage damage) override;
    void RemapReferences(const Engine::ReferenceMap& map) override;
};

} // namespace Vexlings::Game::Battlefield::Core
