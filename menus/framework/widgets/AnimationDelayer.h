#pragma once
// Starts looping animations at staggered points of their loop, so that a row of identical
// decorations (flags, waves, lights) does not move in step: when it wakes, each animator it lists
// restarts its current state at its own normalized time. The list is used once, then dropped.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <vector>

namespace Engine {
class Animator;
}

namespace Vexlings::Game::Menu {

class AnimationDelayer final : public Engine::ComponentBase<AnimationDelayer> {
public:
    // An animator and the normalized time its current state starts at.
    struct Delay {
        vx::ObjectRef<Engine::Animator> Animator;
        float NormalizedTime = 0.0f;
        template <class V>
        static void Fields(V& v) {
            v.Link("Animator", &Delay::Animator);
            v.Value("NormalizedTime", &Delay::NormalizedTime);
        }
    };

    // Scene data.
    std::vector<Delay> _animationDelays;

    template <class V>
    static void Fields(V& v) {
        v.Link("_animationDelays", &AnimationDelayer::_animationDelays);
    }

    void Awake() override;
};

} // namespace Vexlings::Game::Menu
