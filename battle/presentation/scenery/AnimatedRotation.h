#pragma once
// Turns a piece of scenery about the depth axis by a few degrees every fixed step (a windmill's
// sails), as fast as the battle's wind blows when it follows the wind, the other way round when the
// piece is mirrored. Looks only.

#include "engine/core/Component.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield {

class AnimatedRotation final : public Engine::ComponentBase<AnimatedRotation> {
public:
    // Degrees per fixed step at no wind and at full wind.
    float MinSpeed = 0.0f;
    float MaxSpeed = 5.0f;
    bool BasedOnWind = false;

    // A wind of 0 to 1.
    void UpdateSpeed(float windSpeed);
    float DegreesPerStep() const noexcept { return _delta; }
    bool Inverted() const noexcept { return _inverted; }

    void ReadAssetFields(Engine::AssetFields& fields);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float _delta = 0.0f;
    bool _inverted = false;
    bool _listening = false;
};

} // namespace Vexlings::Game::Battlefield
