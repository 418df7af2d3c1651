#pragma once
// The computer's aim with a boomerang: straight at the target's head, with the power that carries
// the boomerang, against its pull back towards the thrower, past the target by the distance it
// needs to arm itself; it narrows the AI's errors, since a boomerang forgives little. It sits on the
// boomerang weapon's template, bound to the boomerang projectile whose values it reads.

#include "battle/core/ai/IAimCalculator.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class Boomerang;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Core::AI {

class BoomerangAim final : public Engine::ComponentBase<BoomerangAim>, public IAimCalculator {
public:
    template <class V>
    static void Fields(V& v) {
        v.Asset("BoomerangProjectile", &BoomerangAim::_boomerangProjectile);
    }

    BoomerangAim() = default;

    // The boomerang behaviour of the bound projectile's template; none when it has none.
    vx::ObjectRef<Core::Boomerang> Boomerang() const;

    // d = |D|, r = the arming distance, B = the pull: s = d + r, c = sqrt(s / B); the angle is D's,
    // the power (s / c + B x c x 0.42) / 30; the angle errors are pulled three quarters of the way
    // towards [-0.04, 0.02] and kept there, the power errors three quarters towards [-0.02, 0.04].
    // InvalidOperationException when it is bound to no boomerang.
    AiCalculatedShot CalculatePowerAndAngle(Engine::Vector2 distanceToCover, AiCalculatedHandicap& handicap) override;

    void ReleaseReferences() override;

private:
    vx::ObjectRef<Engine::SceneObject> _boomerangProjectile;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
