#pragma once
// The state machine an Animator runs (one layer): states with a clip (or none) and a speed, bool and
// trigger parameters, transitions on conditions with optional exit time, and behaviours per state.
// Shared by every animator that uses it.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateBehaviour.h"

#include "base/types/ObjectRef.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Float parameters shape what a state shows (a mouth's opening) and take part in no condition.
enum class AnimatorControllerParameterType : std::uint8_t { Bool, Trigger, Float };
enum class AnimatorConditionMode : std::uint8_t { If, IfNot };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
};

class AnimatorController final : public vx::Object {
public:
    using BehaviourFactory = std::function<std::shared_ptr<AnimatorStateBehaviour>()>;

    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        vx::ObjectRef<AnimationClip> clip; // none: an empty state of one second
        float speed = 1.0f;
        std::vector<BehaviourFactory> behaviours;
    };
    struct Transition {
        int from = -1; // -1: from any state (never to the state already playing)
        int to = 0;
        std::vector<AnimatorCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f; // normalized time of the source state
    };

    // Adds a state and returns its index; the first state added is the default one. Names are unique
    // (ArgumentException).
    int AddState(std::string name, vx::ObjectRef<AnimationClip> clip = {}, float speed = 1.0f);
    void SetDefaultState(std::string_view name);
    void AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultValue = false);
    // Unknown states or parameters throw ArgumentException.
    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       bool hasExitTime = false, float exitTime = 1.0f);
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions);
    template <class T, class... Args>
    void AddBehaviour(std::string_view state, Args... args) {
        AddBehaviourFactory(state, [args...] { return std::shared_ptr<AnimatorStateBehaviour>(std::make_shared<T>(args...)); });
    }
    void AddBehaviourFactory(std::string_view state, BehaviourFactory factory);

    int FindState(std::string_view name) const;
    // By short or layer-qualified name hash; -1 when absent.
    int FindStateByHash(int hash) const;
    int FindParameter(std::string_view name) const;
    const std::vector<State>& states() const { return _states; }
    const std::vector<Parameter>& parameters() const { return _parameters; }
    const std::vector<Transition>& transitions() const { return _transitions; }
    int defaultState() const { return _defaultState; }

private:
    void CheckConditions(const std::vector<AnimatorCondition>& conditions) const;
    int RequireState(std::string_view name) const;

    std::vector<State> _states;
    std::vector<Parameter> _parameters;
    std::vector<Transition> _transitions;
    int _defaultState = -1;
};

} // namespace Engine
