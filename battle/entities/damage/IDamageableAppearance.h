#pragma once
// A component whose sprite follows the damage step of its damageable entity (a block cracking).

#include "base/types/ObjectRef.h"

#include <vector>

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield::Core {

class IDamageableAppearance {
public:
    virtual ~IDamageableAppearance() = default;
    // One sprite per step the component can show.
    virtual const std::vector<vx::ObjectRef<Engine::Sprite>>& DamageSteps() const = 0;
    virtual void SetDamageSteps(std::vector<vx::ObjectRef<Engine::Sprite>> steps) = 0;
    // Shows step 1 .. steps.
    virtual void SetDamageStep(int damageStep) = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
