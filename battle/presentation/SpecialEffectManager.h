#pragma once
// Shows the battle's one-off visual effects ("Explosion", "JointBreak", ...): a copy of the effect's
// template from the special-effects bundle, placed in the scene and removed once it has played.
// Looks only: nothing here may reach a simulated value.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <string>

namespace vx {
class Object;
}

namespace Vexlings::Game::Battlefield {

class SpecialEffectManager {
public:
    // How long a shown effect stays in the scene, in seconds of game time.
    static constexpr float EFFECT_LIFETIME = 3.0f;

    // Shows the effect at the position. The intensity (above 0) scales the copy. A missing template
    // is an ElementNotFoundException, so callers that must not stop for looks catch it.
    static void Play(const std::string& effectName, Engine::Vector3 position, Engine::Quaternion rotation, float intensity,
                     const vx::Object* caller);
};

} // namespace Vexlings::Game::Battlefield
