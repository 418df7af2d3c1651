/*
 * Keeps one callable per stage in a process-wide table and runs them in the order of the stage
 * enum from a single hook on the frame loop. An engine reset clears only the attached flag, so the
 * steps stay registered and the next Ensure call puts the hook back.
 */
#include "engine/animation/AnimationAdvance.h"

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"

#include <array>
#include <mutex>

namespace Engine {
namespace {

constexpr auto kStageCount = static_cast<std::size_t>(AnimationAdvance::Stage::Count);

struct State {
    std::array<std::function<void()>, kStageCount> steps;
    bool attached = false;
};

State& GetState() {
    static State state;
    return state;
}

void RunStages() {
    for (auto& step : GetState().steps) {
        // A stage with no step registered yet is empty, and calling it would throw.
        if (!step) continue;
        try {
            step();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

} // namespace

void AnimationAdvance::SetStage(Stage stage, std::function<void()> step) {
    GetState().steps[static_cast<std::size_t>(stage)] = std::move(step);
}

void AnimationAdvance::Ensure() {
    static std::once_flag hook;
    // Shutdown clears the loop's hooks before it runs the reset hooks, so only the flag needs resetting.
    std::call_once(hook, [] { Loop::AddResetHook([] { GetState().attached = false; }); });
    State& s = GetState();
    if (s.attached) return;
    Loop::animationAdvance.Add(&RunStages);
    s.attached = true;
}

} // namespace Engine
