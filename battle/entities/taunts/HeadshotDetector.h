#pragma once
// On an animal's head: a clean projectile hit there deals extra impact damage, and a kill soon
// after it is a headshot taunt. The extra damage is part of the simulation, so the detector joins
// the match as soon as the sides are set up, before a resumed or re-simulated match replays its
// recorded turns: both devices and every replay then deal it alike.

#include "battle/entities/damage/CollisionDetector.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class DamageableEntity;

class HeadshotDetector : public Engine::ComponentBase<HeadshotDetector> {
public:
    // Seconds of game time after a clean head hit within which a kill is a headshot.
    static constexpr float DAMAGE_WINDOW = 1.5f;
    static constexpr float HEADSHOT_DAMAGE_MULTIPLIER = 3.0f;
    // The least extra damage, as a share of the body's maximum durability.
    static constexpr float MIN_DAMAGE_SHARE = 0.4f;

    // A copy links its own entity and animal when it awakes.
    template <class V>
    static void Fields(V&) {}

    HeadshotDetector();
    ~HeadshotDetector() override;

    void Awake() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

    // Binds the detector to its body and animal; called when the match's sides are set up.
    void Initialize();
    void CheckForHeadshot(std::shared_ptr<CollisionDetector::CollisionDetails> collision);
    void CheckForAnimalDeath(Animal* animal);

private:
    void Unlink();

    vx::ObjectRef<DamageableEntity> _damageableEntity;
    vx::ObjectRef<Animal> _animal;
    vx::ObjectRef<CollisionDetector> _detector;
    float _collisionTimeLimit = 0.0f;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::Core
