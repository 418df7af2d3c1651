#pragma once
// The animals' idle eyes: a state of an eye layer of the animal's animator that, each time it is
// entered, picks the next of that eye's animations at random (never the one just played) and hands
// it to the layer's transitions through an integer parameter. Looks only: it draws from the
// engine's general generator, never from the match's.

#include "engine/animation/AnimatorStateBehaviour.h"

#include <array>
#include <string_view>

namespace Vexlings::Game::Battlefield::Core {

class RandomEyeBehaviour final : public Engine::AnimatorStateBehaviour {
public:
    // The name content gives the behaviour on an animator state.
    static constexpr const char* NAME = "RandomEyeBehaviour";
    // By animator layer index: how many animations the layer's eye has, and the integer parameter
    // that chooses one. The base layer has no eye.
    static constexpr std::array<int, 3> ANIMATION_COUNTS{0, 5, 3};
    static constexpr std::array<std::string_view, 3> PARAMETER_NAMES{"", "LeftEyeAnimation", "RightEyeAnimation"};

    // Registers the behaviour under its name with the animator controllers' registry.
    static void Register();

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    int CurrentAnimation() const noexcept { return _currentAnimation; }

private:
    int _currentAnimation = -1;
};

} // namespace Vexlings::Game::Battlefield::Core
