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

    // The template's animation; the first one below the block when none is set.
    vx::ObjectRef<Engine::Animation> _fishAnimation;

    template <class V>
    static void Fields(V& v) {
        ApplianceBlock::Fields(v);
        v.Link("FishAnimation", &WashingMachine::_fishAnimation);
    }

    void HandleDamageReceived(DamageableEntity* entity, Core::Damage damage) override;
};

} // namespace Vexlings::Game::Battlefield::Core
