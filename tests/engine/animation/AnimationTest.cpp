/*
 * Checks curves, wrap modes, clip events and playback control by running an animated object
 * through a headless driver with a fixed frame length. One sliding clip serves the playback tests:
 * it moves the object, fades a child and raises three events. Positions and counts can therefore
 * be worked out from the elapsed time.
 */
#include "engine/animation/Animation.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace Engine;

// Counts by function name. Reading a name that was never raised creates an entry of 0, so a
// missing event shows up as a wrong count.
struct EventLog : ComponentBase<EventLog>, IAnimationEventReceiver {
    std::map<std::string, int> counts;
    void OnAnimationEvent(const AnimationEvent& e) override { ++counts[e.functionName]; }
};

AnimationEvent Event(float time, const char* function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    return e;
}

vx::ObjectRef<AnimationClip> SlideClip(WrapMode mode) {
    auto clip = vx::MakeObject<AnimationClip>("Slide");
    // An empty path addresses the animated object itself and "Child" the object below it. Both
    // curves last one second, so at any moment alpha equals 1 - x / 10, which the wrap mode test
    // uses to check the child.
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    clip->SetCurve("Child", "CanvasGroup.alpha", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    clip->SetWrapMode(mode);
    clip->AddEvent(Event(0.0f, "Begin"));
    clip->AddEvent(Event(0.5f, "Middle"));
    clip->AddEvent(Event(1.0f, "End"));
    return clip;
}

struct AnimationFixture : ::testing::Test {
    HeadlessDriver driver;
    // An eighth of a second is exact in binary, so frame times add up without error and the events
    // at 0.5 and 1.0 fall exactly on frames.
    AnimationFixture() { driver.SetFrameDuration(0.125); }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.25 / 0.125 + 0.5 is 10.5, which
    // gives 10 frames.
    void Seconds(double s) { driver.RunFrames(static_cast<int>(s / 0.125 + 0.5)); }
};

TEST(AnimationCurveTest, LinearAndPolylineHoldOutsideTheirKeys) {
    auto line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.0f), 2.0f);
    // Halfway between the keys at 1 and 3, so 2 + (6 - 2) / 2 = 4. At 0 and 5, outside the keys,
    // the nearest key's value holds.
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 6.0f);
    // The keys are passed out of order on purpose: the curve must sort them by time into a rise
    // from 0 to 1 and a fall back to 0.
    auto poly = AnimationCurve::Polyline({{1.0f, 1.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(poly.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(poly.Evaluate(1.5f), 0.5f);
    // An unknown property is refused when the curve is set, not later when the clip plays.
    EXPECT_THROW(vx::MakeObject<AnimationClip>()->SetCurve("", "nonsense", line), vx::ArgumentException);
}

TEST_F(AnimationFixture, WrapModesSampleAndEndAsTheySay) {
    struct Case {
        WrapMode mode;
        double at;
        float x;
        bool playing;
    };
    // At 1.25 a loop is 0.25 into its second pass, so x is 2.5, while ping-pong is on its way back
    // at 0.75, so x is 7.5. Once and ClampForever both rest at 10 and differ only in whether they
    // still count as playing.
    const Case cases[] = {
        {WrapMode::Once, 0.5, 5.0f, true},         {WrapMode::Once, 1.5, 10.0f, false},
        {WrapMode::Loop, 1.25, 2.5f, true},        {WrapMode::PingPong, 1.25, 7.5f, true},
        {WrapMode::ClampForever, 1.5, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.at);
        auto object = SceneObject::Create("Animated");
        auto child = SceneObject::Create("Child", object);
        auto group = child->AddComponent<CanvasGroup>();
        auto animation = object->AddComponent<Animation>();
        animation->SetClip(SlideClip(c.mode)); // plays automatically once enabled
        // The component was already enabled when it had no clip yet. Switching it off and on makes
        // it start with the clip in place.
        animation->SetEnabled(false);
        animation->SetEnabled(true);
        Seconds(c.at);
        EXPECT_NEAR(object->transform().localPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(group->alpha(), 1.0f - c.x / 10.0f, 1e-4f);
        EXPECT_EQ(animation->IsPlaying("Slide"), c.playing);
        // The driver is shared by the cases, so each object is destroyed before the next one
        // starts to play.
        DestroyImmediate(object);
    }
}

TEST_F(AnimationFixture, EventsFireOncePerPass) {
    struct Case {
        WrapMode mode;
        double run;
        int begin, middle, end;
    };
    // Every run ends away from an event or well past the last one. The loop ends at 0.25 of its
    // third pass, so Begin has come three times and Middle twice. Ping-pong meets Middle at 0.5
    // and again at 1.5 on the way back.
    const Case cases[] = {
        {WrapMode::Once, 2.0, 1, 1, 1},
        {WrapMode::Loop, 2.25, 3, 2, 2},     // passes start at 0, 1 and 2
        {WrapMode::PingPong, 2.25, 2, 2, 1}, // forward, back, forward: Begin at 0 and 2, End at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto object = SceneObject::Create("Animated");
        auto log = object->AddComponent<EventLog>();
        auto animation = object->AddComponent<Animation>();
        // Automatic play is off, so time starts at the explicit Play call and an event at time 0
        // cannot fire before it.
        animation->SetPlayAutomatically(false);
        animation->AddClip(SlideClip(c.mode), "Slide");
        ASSERT_TRUE(animation->Play("Slide"));
        Seconds(c.run);
        EXPECT_EQ(log->counts["Begin"], c.begin);
        EXPECT_EQ(log->counts["Middle"], c.middle);
        EXPECT_EQ(log->counts["End"], c.end);
        DestroyImmediate(object);
    }
}

TEST_F(AnimationFixture, PlayStopAndSkipToTheEnd) {
    auto object = SceneObject::Create("Animated");
    auto animation = object->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(SlideClip(WrapMode::Once), "Slide");
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_FALSE(animation->isPlaying());
    animation->Play("Slide");
    Seconds(0.25);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 2.5f);
    animation->Play("Slide"); // already playing: keeps its time
    // Another quarter second gives 5, which is 0.5 in all. Had the second Play restarted the clip,
    // x would be 2.5 again.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 5.0f);
    animation->GetState("Slide")->SetNormalizedTime(1.0f);
    // Sample applies the new time at once, without a frame. The clip still counts as playing until
    // the next frame notices that it has reached its end.
    animation->Sample();
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
    driver.RunFrame();
    EXPECT_FALSE(animation->isPlaying());
    animation->Play("Slide");
    animation->Stop();
    Seconds(0.5);
    // Stop comes before any frame has sampled the restarted clip, so the object keeps its last
    // position. Had the clip run on, x would be 5 by now.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
}

} // namespace
