#include "menus/framework/widgets/AnimationDelayer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AnimationDelayer);

namespace Vexlings::Game::Menu {

void AnimationDelayer::Awake() {
    for (const auto& delay : _animationDelays) {
        if (!delay.Animator.alive()) continue;
        Engine::Animator& animator = *delay.Animator;
        if (animator.isInitialized()) {
            animator.Play(animator.GetCurrentStateInfo(0).fullPathHash, 0, delay.NormalizedTime);
            continue;
        }
        // Woken with the decorations, the animator has not entered a state yet: its current state
        // is the one it starts in.
        const auto& controller = animator.runtimeAnimatorController();
        if (controller.alive() && controller->defaultState() >= 0)
            animator.Play(controller->states()[static_cast<std::size_t>(controller->defaultState())].name, 0, delay.NormalizedTime);
    }
    // Done once: the animators need nothing more from here.
    std::vector<Delay>().swap(_animationDelays);
}

} // namespace Vexlings::Game::Menu
