#pragma once
// The shell the turtles' move puts on a protected animal: two shield halves that slide in and pulse
// while the protection lasts and slide out when it ends. Looks only: nothing here reaches the
// simulation.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class Carapace final : public Engine::ComponentBase<Carapace> {
public:
    // The shield halves: the template's children "LeftShield" and "RightShield" unless set.
    vx::ObjectRef<Engine::SceneObject> _leftShield;
    vx::ObjectRef<Engine::SceneObject> _rightShield;

    template <class V>
    static void Fields(V& v) {
        v.Link("LeftShield", &Carapace::_leftShield);
        v.Link("RightShield", &Carapace::_rightShield);
    }

    // Slides the shields in and starts their pulse.
    void OnEnable() override;
    // Slides the shields out, then puts the shell away.
    void Disable();

    void ReleaseReferences() override;

private:
    void FindShields();
};

} // namespace Vexlings::Game::Battlefield::Core
