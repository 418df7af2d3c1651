#pragma once
// Runs an AnimatorController on its object: in each layer plays the current state's clip (the later
// layers over the earlier ones, by their weights), follows transitions on bool, trigger and integer
// parameters, and tells the state behaviours about enter, update and exit with the layer's index.
// Advanced in the loop's animation stretch on game or unscaled time.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

class Animator final : public ComponentBase<Animator> {
public:
    // A copy takes the controller and the parameters, and enters its states afresh.
    template <class V>
    static void Fields(V& v) {
        v.Asset("controller", &Animator::_controller);
        v.Kept("values", &Animator::_values);
        v.Kept("ints", &Animator::_ints);
        v.Value("speed", &Animator::_speed);
        v.Value("updateMode", &Animator::_updateMode);
    }

    Animator() = default;
    // Copies the settings and parameters; the copy makes its own behaviours and starts afresh.

    static int StringToHash(std::string_view name);

    const vx::ObjectRef<AnimatorController>& runtimeAnimatorController() const { return _controller; }
    void SetController(vx::ObjectRef<AnimatorController> controller);
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode value) { _updateMode = value; }

    // Unknown names log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Float parameters start at 0 whenever the parameters are laid out afresh.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Integer parameters start at their default whenever the parameters are laid out afresh.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Switches to the state at the next step (by name, or short or layer-qualified hash), from
    // `normalizedTime` (negative: from the start), in `layer` (-1: the first layer that has such a
    // state). Unknown states or layers log a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    int layerCount() const;
    // 0 leaves the layer's clips unapplied (its states still run), 1 lays them over the layers
    // below, between the two blends; the layer's weight in the controller until set.
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layerIndex = 0) const;
    // The current state's name in the layer (empty before the first step).
    std::string_view currentStateName(int layerIndex = 0) const;
    bool isInitialized() const { return !_layers.empty() && _layers[0].current >= 0; }

    // The first behaviour of type T on any state of any layer of this animator.
    template <class T>
    T* GetBehaviour() {
        Build();
        for (auto& layer : _layers)
            for (auto& list : layer.behaviours)
                for (auto& b : list)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

    // One step, layer by layer from the base: enters the pending state, moves time by `deltaTime` ×
    // speeds, samples the clip by the layer's weight, fires its events, updates the behaviours and
    // takes at most one transition.
    void Advance(float deltaTime);

private:
    // What one layer of the controller is playing.
    struct LayerRun {
        std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>> behaviours;
        float weight = 1.0f;
        int current = -1;
        double time = 0.0;
        bool fresh = false; // entered since the last step: its clip's events at 0 are due
        int requested = -1;
        double requestedTime = 0.0;
    };

    void Build();
    // False when the animator or its controller changed under the step.
    bool AdvanceLayer(int layer, float deltaTime);
    void Sample(int layer, const AnimatorController::State& state, float clipTime);
    AnimatorStateInfo InfoFor(int layer, int state, double time) const;
    float StateLength(int layer, int state) const;
    void Enter(int layer, int state, double time);
    void Exit(int layer);
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);
    int Parameter(std::string_view name, const char* operation) const;
    void Request(int layer, int state, float normalizedTime);

    vx::ObjectRef<AnimatorController> _controller;
    const AnimatorController* _builtFor = nullptr;
    std::vector<LayerRun> _layers;
    std::vector<bool> _values;
    std::vector<float> _floats;
    std::vector<int> _ints;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
};

} // namespace Engine
