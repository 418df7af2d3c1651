#pragma once
// Game code attached to an animator state: told when the state is entered, each frame it plays, and
// when it is left. Each animator gets its own instances (the controller keeps factories).

#include "engine/animation/AnimatorStateInfo.h"

namespace Engine {

class Animator;

class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

} // namespace Engine
