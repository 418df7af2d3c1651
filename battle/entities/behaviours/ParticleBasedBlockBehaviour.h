#pragma once
// A block behaviour shown by particle effects spread over the block's sprites (flames, sparks): the
// effects' emission follows the behaviour's intensity and is shared out by collider area. Looks
// only: nothing here reaches the simulation, and a missing effect template shows nothing.

#include "battle/entities/behaviours/BaseBlockBehaviour.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Vexlings::Game::Battlefield::Core {

class ParticleBasedBlockBehaviour : public BaseBlockBehaviour {
public:
    struct ParticleElement {
        vx::ObjectRef<Engine::ParticleSystem> Particles;
        float StandardIntensity = 0.0f;
    };

    ParticleBasedBlockBehaviour();
    ~ParticleBasedBlockBehaviour() override;

    float ParticlesIntensity() const noexcept { return _particlesIntensity; }
    // 0 or less lets the effects die out; a positive value creates them when there are none and
    // scales their emission.
    void SetParticlesIntensity(float value);
    // Detaches the effects and lets them die out on their own; a later positive intensity makes new
    // ones.
    void DisableParticles();
    bool HasParticles() const noexcept { return _particles.has_value(); }

    vx::Event<Engine::ParticleSystem*> ParticleSystemCreated;

    void ReleaseReferences() override;

protected:
    virtual std::string ParticleSystemName() const = 0;
    virtual void AdjustParticleEffect(Engine::ParticleSystem&) {}
    void Initialize() override;

private:
    void CreateParticles();
    void DisableParticlesOnDestruction(DamageableEntity*) { DisableParticles(); }

    std::optional<std::vector<ParticleElement>> _particles;
    float _totalArea = 0.0f;
    float _particlesIntensity = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
