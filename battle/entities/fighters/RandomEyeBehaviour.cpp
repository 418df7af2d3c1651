#include "battle/entities/fighters/RandomEyeBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

void RandomEyeBehaviour::Register() {
    Engine::AnimatorController::RegisterBehaviour(NAME, [] { return std::make_shared<RandomEyeBehaviour>(); });
}

void RandomEyeBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int layerIndex) {
    // A layer with fewer than two animations has no other one to draw: the behaviour belongs on
    // the eye layers only, and anywhere else it would draw for ever.
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= ANIMATION_COUNTS.size() || ANIMATION_COUNTS[layerIndex] < 2) {
        Engine::Debug::LogWarning("RandomEyeBehaviour is on layer " + std::to_string(layerIndex) + ", which has no eye animations to choose from");
        return;
    }
    int next = _currentAnimation;
    while (next == _currentAnimation) next = Engine::Random::Range(0, ANIMATION_COUNTS[layerIndex]);
    _currentAnimation = next;
    animator.SetInteger(PARAMETER_NAMES[layerIndex], next);
}

} // namespace Vexlings::Game::Battlefield::Core
