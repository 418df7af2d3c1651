// The staggered start of looping decorations: a copy of a row of flags whose delayer lists two of
// them starts each listed animator at its own point of the loop, leaves the unlisted one at the
// start, and drops its list once used.

#include "menus/framework/widgets/AnimationDelayer.h"

#include "tests/support/HeadlessGame.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::Menu::AnimationDelayer;

vx::ObjectRef<Engine::AnimatorController> Waving() {
    auto wave = vx::MakeObject<Engine::AnimationClip>("Wave");
    wave->SetCurve("", "localScale.x", Engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 2.0f));
    wave->SetWrapMode(Engine::WrapMode::Loop);
    auto controller = vx::MakeObject<Engine::AnimatorController>();
    controller->AddState("Wave", wave);
    return controller;
}

TEST(AnimationDelayerTest, EachListedAnimatorStartsAtItsOwnPointOfTheLoop) {
    Vexlings::Testing::HeadlessGame game;
    auto row = Engine::SceneObject::Create("Flags");
    row->SetActive(false);
    std::vector<vx::ObjectRef<Engine::Animator>> flags;
    for (int i = 0; i < 3; ++i) {
        auto animator = Engine::SceneObject::Create("Flag" + std::to_string(i), row.get())->AddComponent<Engine::Animator>();
        animator->SetController(Waving());
        flags.push_back(animator);
    }
    auto delayer = row->AddComponent<AnimationDelayer>();
    delayer->_animationDelays = {{flags[1], 0.5f}, {flags[2], 0.25f}};
    // The copy points its list at its own flags.
    auto copy = Engine::Instantiate(*row);
    copy->SetActive(true);
    game.RunFrames(1);
    const float expected[] = {0.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        const auto animator = copy->children()[static_cast<std::size_t>(i)]->GetComponent<Engine::Animator>();
        ASSERT_TRUE(animator.alive());
        EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, expected[i], 0.05f) << i;
    }
    EXPECT_TRUE(copy->GetComponent<AnimationDelayer>()->_animationDelays.empty());
    EXPECT_EQ(delayer->_animationDelays.size(), 2u) << "the original keeps its list";
}

} // namespace
