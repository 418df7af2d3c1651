#pragma once
// A pooled effect made of named particle systems (its parts: dust, sparks, pieces, symbols ...), tuned
// by the intensity of what it shows. The first particle system of the object plays the whole effect.

#include "battle/presentation/effects/SpecialEffect.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <map>

namespace Engine {
class ParticleSystem;
}

namespace Vexlings::Game::Battlefield {

class ParticleEffect : public SpecialEffect {
public:
    // The parts an effect may have; each is the descendant object named exactly like the value.
    enum class EffectDetail : std::uint8_t { Dust = 0, Sparks = 1, Flame = 2, Pieces = 3, Parts = 4, Symbols = 5 };

    // The part's particle system; a part the effect lacks is a KeyNotFoundException.
    Engine::ParticleSystem& operator[](EffectDetail detail) const;
    bool Has(EffectDetail detail) const { return _effects.contains(detail); }
    float TotalDuration() const override { return _totalDuration; }

    // The parts are found again by the copy when it wakes.
    template <class V>
    static void Fields(V& v) {
        SpecialEffect::Fields(v);
    }

    void Awake() override;
    void ReleaseReferences() override;

protected:
    ParticleEffect();
    ~ParticleEffect() override;

    // Plays the whole effect at (x, y, -1.5) with the rotation, and keeps it busy until it is over.
    void PlayMain(Engine::Vector3 position, Engine::Quaternion rotation);

private:
    vx::ObjectRef<Engine::ParticleSystem> _mainEffect;
    std::map<EffectDetail, vx::ObjectRef<Engine::ParticleSystem>> _effects;
    float _totalDuration = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
