#pragma once
// The wolves' special move: lightning strikes the rival's fortress, one bolt per action of the
// charge, each at a step and an x drawn from the match's generator; a struck block is shocked and
// set on fire. Each bolt is drawn from its start to the point struck.

#include "battle/entities/behaviours/StepsIncrementSpecialMove.h"
#include "battle/presentation/effects/LightningBoltEffect.h"

#include "engine/core/math/Rect.h"

namespace Engine {
class AudioClip;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class WolvesSpecialMove final : public Engine::ComponentBase<WolvesSpecialMove, StepsIncrementSpecialMove> {
public:
    // Seconds added to every drawn strike time.
    static constexpr float FIRST_STRIKE_SECONDS = 2.0f;

    // Template values.
    // Seconds over which the strikes are spread.
    float Duration = 10.0f;
    // Where strikes fall: the rival fortress's bounds at the activation.
    Engine::Rect TargetArea;
    // Height of the bolt's start above the top of the battlefield.
    float VerticalOffset = 5.0f;
    float ShockIntensity = 0.3f;
    float FireIntensity = 0.15f;
    vx::ObjectRef<Engine::AudioClip> LightningSound;
    // The look of a bolt; each bolt's life time is drawn anew, 0.2 to 0.3 s.
    LightningBoltEffect::Parameters Bolt;

    template <class V>
    static void Fields(V& v) {
        StepsIncrementSpecialMove::Fields(v);
        v.Value("Duration", &WolvesSpecialMove::Duration);
        v.Value("TargetArea", &WolvesSpecialMove::TargetArea);
        v.Value("VerticalOffset", &WolvesSpecialMove::VerticalOffset);
        v.Value("ShockIntensity", &WolvesSpecialMove::ShockIntensity);
        v.Value("FireIntensity", &WolvesSpecialMove::FireIntensity);
        v.Asset("LightningSound", &WolvesSpecialMove::LightningSound);
        v.Kept("Bolt", &WolvesSpecialMove::Bolt);
    }

    // One bolt: one draw for its x.
    void StrikeLightning();
    // The height the bolts start from: above the stage and above the area struck, the same on
    // every device whatever its camera shows.
    float StrikeTop() const;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
};

} // namespace Vexlings::Game::Battlefield::Core
