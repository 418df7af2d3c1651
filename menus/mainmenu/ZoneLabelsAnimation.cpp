/*
 * Builds an animator with two states that scales a set of signs in and out, driven by the single
 * HIDDEN parameter. ScaleClip makes the clip for each state and Controller joins them with a
 * transition each way.
 */
#include "menus/mainmenu/ZoneLabelsAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"

namespace Vexlings::Game::Menu {

namespace {

vx::ObjectRef<Engine::AnimationClip> ScaleClip(const char* name, const std::vector<std::string>& paths, float from, float to) {
    auto clip = vx::MakeObject<Engine::AnimationClip>(name);
    // The last value is held after the clip ends, so hidden signs stay at 0 and shown ones at 1.
    clip->SetWrapMode(Engine::WrapMode::ClampForever);
    // Each path gets an x and a y curve, so two signs make four curves; z is left alone.
    for (const std::string& path : paths)
        for (const char* axis : {"localScale.x", "localScale.y"})
            clip->SetCurve(path, axis, Engine::AnimationCurve::Linear(0.0f, from, ZoneLabelsAnimation::kDuration, to));
    return clip;
}

} // namespace

vx::ObjectRef<Engine::AnimatorController> ZoneLabelsAnimation::Controller(const std::vector<std::string>& signPaths) {
    using Engine::AnimatorConditionMode;
    auto controller = vx::MakeObject<Engine::AnimatorController>();
    controller->AddParameter(HIDDEN, Engine::AnimatorControllerParameterType::Bool);
    controller->AddState("Shown", ScaleClip("Show", signPaths, 0.0f, 1.0f));
    controller->AddState("Hidden", ScaleClip("Hide", signPaths, 1.0f, 0.0f));
    // Starting in "Shown" plays its clip, so the signs grow from 0 to 1 at first.
    controller->SetDefaultState("Shown");
    controller->AddTransition("Shown", "Hidden", {{HIDDEN, AnimatorConditionMode::If}});
    controller->AddTransition("Hidden", "Shown", {{HIDDEN, AnimatorConditionMode::IfNot}});
    return controller;
}

} // namespace Vexlings::Game::Menu
