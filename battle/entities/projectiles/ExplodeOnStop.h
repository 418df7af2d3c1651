#pragma once
// A projectile that explodes where it stops, at once or after a delay counted in physics frames;
// the delayed explosion belongs to the behaviour, which outlives the projectile's own component.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <limits>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::Core {

class Projectile;

class ExplodeOnStop final : public Engine::ComponentBase<ExplodeOnStop, BaseProjectileBehaviour> {
public:
    vx::ObjectRef<Engine::AudioClip> ExplosionSound;
    float Intensity = 0.6f;
    float DelayBeforeExplosion = 0.0f;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Asset("ExplosionSound", &ExplodeOnStop::ExplosionSound);
        v.Value("Intensity", &ExplodeOnStop::Intensity);
        v.Value("DelayBeforeExplosion", &ExplodeOnStop::DelayBeforeExplosion);
        // A copy of a projectile in flight keeps its countdown.
        v.Kept("ExplosionTime", &ExplodeOnStop::_explosionTime);
    }

    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;

    // Arms the explosion at the stop.
    void Explode(Projectile* stoppedProjectile, bool alreadyStoppedOnce);
    std::int32_t ExplosionTime() const noexcept { return _explosionTime; }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    std::int32_t _explosionTime = std::numeric_limits<std::int32_t>::max();
};

} // namespace Vexlings::Game::Battlefield::Core
