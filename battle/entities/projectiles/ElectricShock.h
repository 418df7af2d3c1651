/*
 * Declares a behaviour driven by collision events: it adds no update of its own and holds no state
 * beyond its configured intensity.
 */
#pragma once
// A projectile that shocks whatever it hits, at every collision.

#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {

class ElectricShock final : public Engine::ComponentBase<ElectricShock, BaseProjectileBehaviour> {
public:
    // Passed on unchanged at each hit, so later hits are not weakened here.
    float ShockIntensity = 0.2f;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("ShockIntensity", &ElectricShock::ShockIntensity);
    }

    void Shock(std::shared_ptr<CollisionDetector::CollisionDetails> details);

protected:
    void Initialize() override;
    // Takes back the handler added by Initialize before the base class does its own teardown.
    bool OnBeforeDestroyed() override;
};

} // namespace Vexlings::Game::Battlefield::Core
