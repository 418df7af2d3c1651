#pragma once
// Runs the engine's animation stages (tweens, animation components, animators, particles, trails) in
// a fixed order inside the frame loop's animation stretch, and attaches itself again after every engine reset.

#include <cstdint>
#include <functional>

namespace Engine {

class AnimationAdvance {
public:
    enum class Stage : std::uint8_t { Tweens, Animations, Animators, Particles, Trails, Count };

    // The step run for `stage` every frame; set once per process by the stage's owner.
    static void SetStage(Stage stage, std::function<void()> step);
    // Makes sure the frame loop runs the stages in this run (a reset clears the loop's hooks).
    static void Ensure();
};

} // namespace Engine
