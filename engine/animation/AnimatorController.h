#pragma once
// The state machine an Animator runs: layers of states, each state with a clip (or none) and a
// speed, shared bool, trigger, float and integer parameters, transitions on conditions with
// optional exit time, and behaviours per state. Every layer plays one state at a time; the later
// layers, by their weights, lay their clips over the earlier ones (the first layer is the base).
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
enum class AnimatorControllerParameterType : std::uint8_t { Bool, Trigger, Float, Int };
// If and IfNot test a bool or trigger; Equals and NotEqual compare an integer with the threshold.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;
};

class AnimatorController final : public vx::Object {
public:
    using BehaviourFactory = std::function<std::shared_ptr<AnimatorStateBehaviour>()>;

    static constexpr const char* BASE_LAYER = "Base Layer";

    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        bool defaultValue = false;
        int defaultInt = 0;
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
    struct Layer {
        std::string name;
        float weight = 1.0f; // the weight an animator starts with
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = -1;
    };

    AnimatorController();

    // A layer over the others, with the weight its animators start with; names are unique
    // (ArgumentException). Returns its index.
    int AddLayer(std::string name, float weight = 1.0f);
    int FindLayer(std::string_view name) const;
    const std::vector<Layer>& layers() const { return _layers; }

    // Adds a state and returns its index; the first state added to a layer is its default one.
    // Names are unique within a layer (ArgumentException); without a layer, the base layer.
    int AddState(std::string name, vx::ObjectRef<AnimationClip> clip = {}, float speed = 1.0f);
    int AddState(int layer, std::string name, vx::ObjectRef<AnimationClip> clip = {}, float speed = 1.0f);
    void SetDefaultState(std::string_view name);
    void SetDefaultState(int layer, std::string_view name);
    void AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultValue = false);
    void AddIntParameter(std::string name, int defaultValue = 0);
    // Unknown layers, states or parameters, and conditions that do not fit their parameter's type,
    // throw ArgumentException.
    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       bool hasExitTime = false, float exitTime = 1.0f);
    void AddTransition(int layer, std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       bool hasExitTime = false, float exitTime = 1.0f);
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions);
    void AddAnyStateTransition(int layer, std::string_view to, std::vector<AnimatorCondition> conditions);
    template <class T, class... Args>
    void AddBehaviour(std::string_view state, Args... args) {
        AddBehaviourFactory(state, [args...] { return std::shared_ptr<AnimatorStateBehaviour>(std::make_shared<T>(args...)); });
    }
    void AddBehaviourFactory(std::string_view state, BehaviourFactory factory);
    void AddBehaviourFactory(int layer, std::string_view state, BehaviourFactory factory);

    // The state behaviours content names, by name (a second registration replaces the first).
    static void RegisterBehaviour(std::string name, BehaviourFactory factory);
    // Null when no behaviour has that name.
    static BehaviourFactory FindBehaviour(std::string_view name);

    // In the base layer.
    int FindState(std::string_view name) const { return FindState(0, name); }
    int FindState(int layer, std::string_view name) const;
    // By short or layer-qualified name hash; -1 when absent.
    int FindStateByHash(int hash) const { return FindStateByHash(0, hash); }
    int FindStateByHash(int layer, int hash) const;
    int FindParameter(std::string_view name) const;
    // The base layer's.
    const std::vector<State>& states() const { return _layers[0].states; }
    const std::vector<Transition>& transitions() const { return _layers[0].transitions; }
    int defaultState() const { return _layers[0].defaultState; }
    const std::vector<Parameter>& parameters() const { return _parameters; }

private:
    void CheckConditions(const std::vector<AnimatorCondition>& conditions) const;
    Layer& RequireLayer(int layer);
    const Layer& RequireLayer(int layer) const;
    int RequireState(int layer, std::string_view name) const;

    std::vector<Layer> _layers;
    std::vector<Parameter> _parameters;
};

} // namespace Engine
