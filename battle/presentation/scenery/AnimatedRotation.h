#pragma once
// Turns a piece of scenery about the depth axis by a few degrees every fixed step (a windmill's
// sails), as fast as the battle's wind blows when it follows the wind, the other way round when the
// piece is mirrored. Looks only.

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield {

class AnimatedRotation final : public Engine::ComponentBase<AnimatedRotation> {
public:
    // Degrees per fixed step at no wind and at full wind.
    float MinSpeed = 0.0f;
    float MaxSpeed = 5.0f;
    bool BasedOnWind = false;

    // The speed and the wind it listens to are the state of play: a copy takes them when it starts.
    template <class V>
    static void Fields(V& v) {
        v.Value("MinSpeed", &AnimatedRotation::MinSpeed);
        v.Value("MaxSpeed", &AnimatedRotation::MaxSpeed);
        v.Value("BasedOnWind", &AnimatedRotation::BasedOnWind);
    }

    // A wind of 0 to 1.
    void UpdateSpeed(float windSpeed);
    float DegreesPerStep() const noexcept { return _delta; }
    bool Inverted() const noexcept { return _inverted; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float _delta = 0.0f;
    bool _inverted = false;
    bool _listening = false;
};

} // namespace Vexlings::Game::Battlefield
