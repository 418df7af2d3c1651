#pragma once
// A block that explodes when it is destroyed.

#include "battle/entities/behaviours/BaseBlockBehaviour.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::Core {

class ExplodeOnDestroyBlock : public Engine::ComponentBase<ExplodeOnDestroyBlock, BaseBlockBehaviour> {
public:
    ExplodeOnDestroyBlock() = default;

    float _power = 0.3f;
    float _radiusModifier = 1.0f;
    vx::ObjectRef<Engine::AudioClip> _sound;
    bool _showExplosionVfx = true;
    // Physics frames between the destruction and the blast.
    int _delay = 4;

    template <class V>
    static void Fields(V& v) {
        BaseBlockBehaviour::Fields(v);
        v.Value("Power", &ExplodeOnDestroyBlock::_power);
        v.Value("RadiusModifier", &ExplodeOnDestroyBlock::_radiusModifier);
        v.Asset("Sound", &ExplodeOnDestroyBlock::_sound);
        v.Value("ShowExplosionVfx", &ExplodeOnDestroyBlock::_showExplosionVfx);
        v.Value("Delay", &ExplodeOnDestroyBlock::_delay);
    }

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::None; }
    MatchEvents EventsToReact() const override { return MatchEvents::None; }

    // A blast at the block's position, when the power is above 0 and the behaviour still exists.
    void Explode();
    void ExplodeOnDestroy(DamageableEntity* entity);

protected:
    void Initialize() override;
};

} // namespace Vexlings::Game::Battlefield::Core
