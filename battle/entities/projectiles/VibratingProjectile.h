/*
 * Declares a projectile behaviour that owns one VibratingAction and feeds it from four
 * configurable fields. Fields lists them after the base's own, Initialize builds the action from
 * them, and UpdateEntity advances it.
 */
#pragma once
// A projectile that waits, shakes for a while, then is destroyed; it holds the projectile's stop
// checks meanwhile.

#include "battle/entities/behaviours/VibratingAction.h"
#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::Core {

class VibratingProjectile final : public Engine::ComponentBase<VibratingProjectile, BaseProjectileBehaviour> {
public:
    VibratingProjectile() = default;

    float Intensity = 7.0f;
    // The wait comes before the shaking and is not part of Duration: with the defaults, 5.0 of
    // waiting and 3.0 of shaking make 8.0 in all.
    float TimeBeforeActivating = 5.0f;
    float Duration = 3.0f;
    vx::ObjectRef<Engine::AudioClip> Sound;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("Intensity", &VibratingProjectile::Intensity);
        v.Value("TimeBeforeActivating", &VibratingProjectile::TimeBeforeActivating);
        v.Value("Duration", &VibratingProjectile::Duration);
        v.Asset("Sound", &VibratingProjectile::Sound);
    }

    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;
    // Null until Initialize has run and again after ReleaseReferences; the behaviour keeps
    // ownership.
    const VibratingAction* Vibration() const noexcept { return _vibrating.get(); }

    void ReleaseReferences() override;

protected:
    void Initialize() override;

private:
    std::unique_ptr<VibratingAction> _vibrating;
};

} // namespace Vexlings::Game::Battlefield::Core
