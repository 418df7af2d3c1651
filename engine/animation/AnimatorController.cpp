#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

#include "base/errors/Exception.h"

namespace Engine {

int AnimatorController::AddState(std::string name, vx::ObjectRef<AnimationClip> clip, float speed) {
    if (FindState(name) >= 0) throw vx::ArgumentException("The state '" + name + "' exists already.", "name");
    _states.push_back({std::move(name), std::move(clip), speed, {}});
    if (_defaultState < 0) _defaultState = 0;
    return static_cast<int>(_states.size()) - 1;
}

int AnimatorController::RequireState(std::string_view name) const {
    int index = FindState(name);
    if (index < 0) throw vx::ArgumentException("Unknown state '" + std::string(name) + "'.", "state");
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name) { _defaultState = RequireState(name); }

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultValue) {
    if (FindParameter(name) >= 0) throw vx::ArgumentException("The parameter '" + name + "' exists already.", "name");
    _parameters.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::CheckConditions(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions)
        if (FindParameter(c.parameter) < 0)
            throw vx::ArgumentException("Unknown parameter '" + c.parameter + "'.", "conditions");
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, bool hasExitTime, float exitTime) {
    int f = RequireState(from);
    int t = RequireState(to);
    CheckConditions(conditions);
    _transitions.push_back({f, t, std::move(conditions), hasExitTime, exitTime});
}

void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions) {
    int t = RequireState(to);
    CheckConditions(conditions);
    _transitions.push_back({-1, t, std::move(conditions), false, 0.0f});
}

void AnimatorController::AddBehaviourFactory(std::string_view state, BehaviourFactory factory) {
    if (!factory) throw vx::ArgumentNullException("factory");
    _states[RequireState(state)].behaviours.push_back(std::move(factory));
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (Animator::StringToHash(_states[i].name) == hash ||
            Animator::StringToHash("Base Layer." + _states[i].name) == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
