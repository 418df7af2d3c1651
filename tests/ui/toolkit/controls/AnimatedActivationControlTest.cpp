/*
 * Checks an element that is shown and hidden by two animation clips. The fixture builds both clips
 * by hand, 0.2 seconds each, and the hide clip ends with an event that deactivates the object. The
 * test then follows one element through showing, hiding, and being marked visible while inactive.
 * The visible flag and the active state are checked separately, since the flag changes at once and
 * the object follows its clip.
 */
#include "ui/toolkit/controls/AnimatedActivationControl.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnimationClip;
using Engine::AnimationCurve;
using Vexlings::Game::Menu::AnimatedActivationControl;

// An element shown by a clip that scales it up and hidden by one that scales it down and then
// calls DisableGameObject, as the scene data sets them.
class AnimatedActivationControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    vx::ObjectRef<AnimatedActivationControl> MakeControl() {
        auto object = Element("Element")->gameObject();
        auto animation = object->AddComponent<Engine::Animation>();
        auto show = vx::MakeObject<AnimationClip>();
        auto hide = vx::MakeObject<AnimationClip>();
        // The show curves run from 0 to 1 and the hide curves from 1 to 0, so each clip starts
        // where the other ends.
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) {
            show->SetCurve("", axis, AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
            hide->SetCurve("", axis, AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f));
        }
        Engine::AnimationEvent disable;
        // Placed at the very end of the hide clip, so the element has reached zero scale before it
        // is deactivated.
        disable.time = 0.2f;
        disable.functionName = "DisableGameObject";
        hide->AddEvent(disable);
        animation->AddClip(show, "Show");
        animation->AddClip(hide, "Hide");
        auto control = object->AddComponent<AnimatedActivationControl>();
        control->_animation = animation;
        return control;
    }
    // One axis is enough, because the clips drive all three with the same curve.
    static float ScaleOf(const vx::ObjectRef<AnimatedActivationControl>& control) {
        return control->gameObject()->transform().localScale().x;
    }
};

TEST_F(AnimatedActivationControlTest, ShowAndHideFollowTheirClips) {
    auto control = MakeControl();
    // Starting inactive shows that Show activates the object itself; SetIsVisible further down
    // does not.
    control->gameObject()->SetActive(false);
    control->Show();
    EXPECT_TRUE(control->gameObject()->activeSelf());
    EXPECT_TRUE(control->IsVisible());
    // Longer than the 0.2 seconds of a clip, so the clip has finished by the time of the checks.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(control), 1.0f) << "the show clip brings the scale up";

    control->Show();
    EXPECT_FALSE(control->_animation->isPlaying()) << "a visible element plays nothing again";

    control->Hide();
    EXPECT_FALSE(control->IsVisible());
    RunSeconds(0.3);
    EXPECT_FALSE(control->gameObject()->activeSelf()) << "the hide clip ends by disabling the element";
    EXPECT_FLOAT_EQ(ScaleOf(control), 0.0f);

    // Only the flag changes here. The show clip waits until the object is activated, and then
    // plays without a further call to Show.
    control->SetIsVisible(true);
    EXPECT_TRUE(control->IsVisible());
    EXPECT_FALSE(control->gameObject()->activeSelf()) << "an inactive element plays no clip";
    control->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf(control), 0.0f) << "enabled at zero scale";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(control), 1.0f) << "and shown, being visible";
}

} // namespace
