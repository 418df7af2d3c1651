/*
 * Builds up the layered state machine that animators run and answers lookups in it by name or
 * hash. Layers, states and parameters are appended to vectors and known by their index, so an
 * index once returned keeps its meaning as more are added. The order of calls matters: states and
 * parameters must exist before a transition names them, and a state before it gets a behaviour.
 * Editing calls check their arguments before they change anything and throw on bad ones, while the
 * Find methods report absence through their result. Behaviour factories registered by name are
 * held apart, in one registry for the whole process.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

#include "base/errors/Exception.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

struct BehaviourRegistry {
    std::mutex lock;
    // The transparent comparator lets FindBehaviour search with a string_view without building a
    // std::string.
    std::map<std::string, AnimatorController::BehaviourFactory, std::less<>> factories;
};

BehaviourRegistry& Registry() {
    // Constructed on the first call, so registering from another file's static initializer works
    // whatever the initialization order.
    static BehaviourRegistry registry;
    return registry;
}

} // namespace

// The base layer exists from the start, so index 0 is valid for the overloads without a layer and
// for the accessors that read the first layer directly. Its default state is -1 until a state is
// added.
AnimatorController::AnimatorController() { _layers.push_back({BASE_LAYER, 1.0f, {}, {}, -1}); }

int AnimatorController::AddLayer(std::string name, float weight) {
    if (FindLayer(name) >= 0) throw vx::ArgumentException("The layer '" + name + "' exists already.", "name");
    _layers.push_back({std::move(name), weight, {}, {}, -1});
    // The base layer holds index 0, so the first layer added here gets 1.
    return static_cast<int>(_layers.size()) - 1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController::Layer& AnimatorController::RequireLayer(int layer) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size())
        throw vx::ArgumentException("Unknown layer " + std::to_string(layer) + ".", "layer");
    return _layers[static_cast<std::size_t>(layer)];
}

const AnimatorController::Layer& AnimatorController::RequireLayer(int layer) const {
    // The cast only reuses the bounds check; nothing is modified, and the result is const again
    // for the caller.
    return const_cast<AnimatorController*>(this)->RequireLayer(layer);
}

int AnimatorController::AddState(std::string name, vx::ObjectRef<AnimationClip> clip, float speed) {
    return AddState(0, std::move(name), std::move(clip), speed);
}

int AnimatorController::AddState(int layer, std::string name, vx::ObjectRef<AnimationClip> clip, float speed) {
    Layer& l = RequireLayer(layer);
    if (FindState(layer, name) >= 0) throw vx::ArgumentException("The state '" + name + "' exists already.", "name");
    l.states.push_back({std::move(name), std::move(clip), speed, {}});
    // Only a layer still at -1 takes its first state as default, so later additions leave the
    // default alone.
    if (l.defaultState < 0) l.defaultState = 0;
    return static_cast<int>(l.states.size()) - 1;
}

int AnimatorController::RequireState(int layer, std::string_view name) const {
    int index = FindState(layer, name);
    if (index < 0) throw vx::ArgumentException("Unknown state '" + std::string(name) + "'.", "state");
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name) { SetDefaultState(0, name); }

void AnimatorController::SetDefaultState(int layer, std::string_view name) { RequireLayer(layer).defaultState = RequireState(layer, name); }

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultValue) {
    if (FindParameter(name) >= 0) throw vx::ArgumentException("The parameter '" + name + "' exists already.", "name");
    _parameters.push_back({std::move(name), type, defaultValue, 0});
}

void AnimatorController::AddIntParameter(std::string name, int defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Int);
    // AddParameter throws on a duplicate name before appending, so the last element here is the
    // new parameter and not an older one.
    _parameters.back().defaultInt = defaultValue;
}

// Conditions keep the parameter's name, not its index, so the name has to resolve here. An empty
// list passes, giving a transition without conditions.
void AnimatorController::CheckConditions(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions) {
        const int index = FindParameter(c.parameter);
        if (index < 0) throw vx::ArgumentException("Unknown parameter '" + c.parameter + "'.", "conditions");
        const bool integer = _parameters[static_cast<std::size_t>(index)].type == AnimatorControllerParameterType::Int;
        const bool compares = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
        // An Int parameter needs a comparing mode and a Bool or Trigger a testing one: Int with If
        // gives true != false and throws, as does Bool with Equals. Float with If gives false !=
        // false and would slip through, hence the separate test for Float.
        if (integer != compares || _parameters[static_cast<std::size_t>(index)].type == AnimatorControllerParameterType::Float)
            throw vx::ArgumentException("The condition on '" + c.parameter + "' does not fit its parameter's type.", "conditions");
    }
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                                       bool hasExitTime, float exitTime) {
    AddTransition(0, from, to, std::move(conditions), hasExitTime, exitTime);
}

void AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, bool hasExitTime, float exitTime) {
    Layer& l = RequireLayer(layer);
    int f = RequireState(layer, from);
    int t = RequireState(layer, to);
    // Comes before the push, so a rejected condition leaves the layer's transitions as they were.
    CheckConditions(conditions);
    l.transitions.push_back({f, t, std::move(conditions), hasExitTime, exitTime});
}

void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions) {
    AddAnyStateTransition(0, to, std::move(conditions));
}

void AnimatorController::AddAnyStateTransition(int layer, std::string_view to, std::vector<AnimatorCondition> conditions) {
    Layer& l = RequireLayer(layer);
    int t = RequireState(layer, to);
    CheckConditions(conditions);
    // Source -1 stands for any state. With no single source state to measure, exit time is off and
    // its 0 unused.
    l.transitions.push_back({-1, t, std::move(conditions), false, 0.0f});
}

void AnimatorController::AddBehaviourFactory(std::string_view state, BehaviourFactory factory) {
    AddBehaviourFactory(0, state, std::move(factory));
}

void AnimatorController::AddBehaviourFactory(int layer, std::string_view state, BehaviourFactory factory) {
    if (!factory) throw vx::ArgumentNullException("factory");
    Layer& l = RequireLayer(layer);
    l.states[static_cast<std::size_t>(RequireState(layer, state))].behaviours.push_back(std::move(factory));
}

void AnimatorController::RegisterBehaviour(std::string name, BehaviourFactory factory) {
    // Refusing empty factories keeps an empty result from FindBehaviour unambiguous: the name is
    // not registered.
    if (!factory) throw vx::ArgumentNullException("factory");
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.factories[std::move(name)] = std::move(factory);
}

AnimatorController::BehaviourFactory AnimatorController::FindBehaviour(std::string_view name) {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.factories.find(name);
    // Returns a copy made under the lock, so the caller can run the factory after the lock is
    // released, even if another registration replaces it meanwhile.
    return found != registry.factories.end() ? found->second : BehaviourFactory();
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return -1;
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int layer, int hash) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return -1;
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    // A state "Run" in the base layer matches the hash of "Run" or of "Base Layer.Run". Hashes are
    // computed anew on each call, and the lowest index wins if several match.
    for (std::size_t i = 0; i < l.states.size(); ++i)
        if (Animator::StringToHash(l.states[i].name) == hash || Animator::StringToHash(l.name + "." + l.states[i].name) == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
