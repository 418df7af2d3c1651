#pragma once
// A block that explodes when it is destroyed.

#include "battle/entities/behaviours/BaseBlockBehaviour.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class AudioClip;
}

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::Core {

class ExplodeOnDestroyBlock : public Engine::ComponentBase<ExplodeOnDestroyBlock, BaseBlockBehaviour> {
public:
    ExplodeOnDestroyBlock() = default;
    ExplodeOnDestroyBlock(const ExplodeOnDestroyBlock& other);

    float _power = 0.3f;
    float _radiusModifier = 1.0f;
    vx::ObjectRef<Engine::AudioClip> _sound;
    bool _showExplosionVfx = true;
    // Physics frames between the destruction and the blast.
    int _delay = 4;

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::None; }
    MatchEvents EventsToReact() const override { return MatchEvents::None; }

    // A blast at the block's position, when the power is above 0 and the behaviour still exists.
    void Explode();
    void ExplodeOnDestroy(DamageableEntity* entity);

    // The template's values.
    void ReadAssetFields(Engine::AssetFields& fields);
protected:
    void Initialize() override;
};

} // namespace Vexlings::Game::Battlefield::Core
