#pragma once
// A projectile of a random colour: a hue drawn around its base colour (from the match's random
// numbers inside a match, so both devices draw alike), taken by its sprites, its particles and its
// trails once, at set-up.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "engine/core/math/Color.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class RandomizedTint final : public Engine::ComponentBase<RandomizedTint, BaseProjectileBehaviour> {
public:
    static constexpr int MAX_TRIES = 10;

    RandomizedTint() = default;

    // The range of the random hues, in degrees; past 360 a draw gives black and is drawn again.
    float MaxRandomDeviation = 365.0f;
    Engine::Color BaseColor = Engine::Color::red();
    // All sprite renderers among the object's descendants when none is given.
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> Sprites;
    std::vector<vx::ObjectRef<Engine::SceneObject>> AffectedParticleSystems;
    std::vector<vx::ObjectRef<Engine::TrailRenderer>> ColoredTrails;
    bool SetParticlesColorAsWell = true;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("MaxRandomDeviation", &RandomizedTint::MaxRandomDeviation);
        v.Value("BaseColor", &RandomizedTint::BaseColor);
        v.Link("Sprites", &RandomizedTint::Sprites);
        v.Link("AffectedParticleSystems", &RandomizedTint::AffectedParticleSystems);
        v.Link("ColoredTrails", &RandomizedTint::ColoredTrails);
        v.Value("SetParticlesColorAsWell", &RandomizedTint::SetParticlesColorAsWell);
    }

    vx::Event<RandomizedTint*> OnColorRandomized;

    // Draws the colour (up to ten hues, the first that is not opaque black; else the base colour)
    // and applies it everywhere.
    void RandomizeColor();
    void ApplySpritesColor(Engine::Color color);
    void ApplyParticlesColor(Engine::Color color);
    void ApplyTrailColor(Engine::Color color);

    Engine::Color RandomizedColor() const noexcept { return _randomizedColor; }
    void SetRandomizedColor(Engine::Color value) noexcept { _randomizedColor = value; }
    bool SuccessfullyRandomized() const noexcept { return _successfullyRandomized; }
    void SetSuccessfullyRandomized(bool value) noexcept { _successfullyRandomized = value; }

    // The colour of a hue in degrees with the given saturation, brightness and alpha; black past 360.
    static Engine::Color FromHueDegrees(float hue, float saturation, float brightness, float alpha);

    void ReleaseReferences() override;

protected:
    void Initialize() override;

private:
    Engine::Color _randomizedColor = Engine::Color::red();
    bool _successfullyRandomized = false;
};

} // namespace Vexlings::Game::Battlefield::Core
