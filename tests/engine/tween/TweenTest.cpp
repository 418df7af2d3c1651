/*
 * Runs tweens and sequences on a headless engine and compares the values they write, and the order
 * of their callbacks, with results worked out by hand. A test builds a tween from a getter, a
 * setter, an end value and a duration, or from a shortcut on a component, then steps whole frames
 * and reads the value back. The list behind Tweens::ActiveCount() is shared by all tweens, so the
 * counts checked here hold only if no tween is left from an earlier test. Each fixture test gets
 * its own driver for that reason, and the last test checks that destroying a driver empties the
 * list.
 */
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include "base/errors/Exception.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// Frames of 1/8 s add up exactly, so tween positions land on known times.
struct TweenFixture : ::testing::Test {
    HeadlessDriver driver;
    TweenFixture() { driver.SetFrameDuration(0.125); }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so Seconds(0.375) runs 3
    // frames. Times that are not multiples of 0.125 get rounded too, and the expected values would
    // then be off.
    void Seconds(double s) { driver.RunFrames(static_cast<int>(s / 0.125 + 0.5)); }
};

TEST(TweenEaseTest, EndPointsAndMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The middles follow from the curve formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad
    // mirrors it to 0.75. Back and elastic curves overshoot, so eased values may lie below 0 or
    // above 1. Unset gives the same 0.75 as OutQuad.
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},    {Ease::OutBack, 1.0876975f},  {Ease::InBack, -0.0876975f},
        {Ease::OutBounce, 0.765625f}, {Ease::OutElastic, 1.015625f}, {Ease::InExpo, 0.03125f},
        {Ease::Unset, 0.75f}, // the default curve
    };
    for (const Case& c : cases) {
        // Puts the number of the curve into the failure message, since the checks below don't name
        // it.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.mid, 1e-5f);
    }
    // Every curve starts at 0 and ends at 1.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The loop covers curves the table leaves out. It relies on the enum values from Linear to
        // InOutBounce having no gaps.
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST_F(TweenFixture, ValueAtKnownTimesWithDelayAndCallbacks) {
    float value = 2.0f;
    std::vector<std::string> calls;
    // Both lambdas capture value by reference, so the test can still change the start after the
    // tween is made.
    auto tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    tween->OnStart([&] { calls.push_back("start"); }).OnComplete([&] { calls.push_back("complete"); });
    tween->OnKill([&] { calls.push_back("kill"); });
    value = 3.0f; // the start value is read when the delay is over

    // Three frames end at 0.375 s, inside the 0.5 s delay, so nothing is written and no callback
    // has run.
    Seconds(0.375);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.125);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // Now at 1.0 s, which is 0.5 s into the tween: 3 + (4 - 3) * 0.5 = 3.5. A start value read at
    // creation would give 3.0 instead.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 3.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // At 1.5 s the tween ends by itself. Complete comes before kill, and the tween has left the
    // active list by the end of the frame.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(tween->isActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
    };
    // One pass lasts 1 s. Yoyo runs odd passes backwards, counting from 0: at 7.25 s pass 7 is a
    // quarter done, so the value is 1 - 0.25 = 0.75. Incremental adds each finished pass: at 1.5 s
    // that is 1 + 0.5.
    const Case cases[] = {
        {LoopType::Restart, 2, 1.5, 0.5f},     {LoopType::Restart, 2, 2.5, 1.0f},
        {LoopType::Yoyo, 2, 1.25, 0.75f},      {LoopType::Yoyo, 2, 2.5, 0.0f},
        {LoopType::Yoyo, 3, 3.0, 1.0f},        {LoopType::Incremental, 2, 1.5, 1.5f},
        {LoopType::Incremental, 3, 4.0, 3.0f}, {LoopType::Yoyo, -1, 7.25, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
        float value = 0.0f;
        int steps = 0;
        auto tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Seconds(c.at);
        EXPECT_FLOAT_EQ(value, c.expected);
        // With passes of 1 s, the whole seconds are the finished passes, capped at the loop count:
        // 3 loops at 4.0 s give 3 steps. A count of -1 has no cap and never ends the tween.
        int passed = static_cast<int>(c.at);
        EXPECT_EQ(steps, c.loops < 0 ? passed : std::min(passed, c.loops));
        EXPECT_EQ(tween->isActive(), c.loops < 0 || c.at < c.loops);
        // Unfinished and endless tweens must go before the next case, because their lambdas refer
        // to value and steps, which die with this iteration.
        Tweens::KillAll();
    }
}

TEST_F(TweenFixture, SequencePlacesTweensAndCallbacksInOrder) {
    std::vector<std::string> trace;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // The name is captured by value because the parameter is gone when make returns. The floats
    // are captured by reference and must outlive the sequence's run.
    auto make = [&](float& v, float to, float d, std::string name) {
        auto t = Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, d);
        t->SetEase(Ease::Linear).OnComplete([&trace, name] { trace.push_back(name); });
        return t;
    };
    auto seq = Tweens::CreateSequence();
    // Resulting timeline: A 0 to 0.5, cb at 0.5, B 0.5 to 1.0, C 0.5 to 0.75 because Join shares
    // the start of B, the interval 1.0 to 1.5, end at 1.5. The inserted callback is added late but
    // placed at 0.25, so it fires first.
    seq->Append(make(a, 1.0f, 0.5f, "A"))
        .AppendCallback([&] { trace.push_back("cb"); })
        .Append(make(b, 1.0f, 0.5f, "B"))
        .Join(make(c, 1.0f, 0.25f, "C"))
        .InsertCallback(0.25f, [&] { trace.push_back("inserted"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { trace.push_back("end"); });
    seq->OnComplete([&] { trace.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq->duration(), 1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1); // the inner tweens run inside the sequence only

    Seconds(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"inserted", "A", "cb", "C"}));
    Seconds(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"inserted", "A", "cb", "C", "B", "end", "sequence"}));
    EXPECT_FALSE(seq->isActive());
    // A sequence that has ended refuses new steps by throwing.
    EXPECT_THROW(seq->AppendInterval(1.0f), vx::InvalidOperationException);
}

// One pass takes 1 s: x climbs from 0 to 2, then falls to 1.
TEST_F(TweenFixture, RestartingSequenceReplaysFromStartValues) {
    float x = 0.0f;
    int ends = 0;
    auto seq = Tweens::CreateSequence();
    auto up = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 2.0f, 0.5f);
    auto down = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f);
    up->SetEase(Ease::Linear);
    down->SetEase(Ease::Linear);
    seq->Append(up).Append(down).AppendCallback([&] { ++ends; });
    seq->SetLoops(2);
    // A quarter second into the second pass. If the first tween took its start from the current x
    // of 1, the value here would be 1.5.
    Seconds(1.25);
    EXPECT_FLOAT_EQ(x, 1.0f); // the second pass starts over from 0: halfway up to 2
    EXPECT_EQ(ends, 1);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(seq->isActive());
}

TEST_F(TweenFixture, KillByTargetAndKillWithCompletion) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    int completions = 0;
    // Shortcuts tie the tween to its object, which is what lets Kill and IsTweening look tweens up
    // by target.
    auto ta1 = Tweens::LocalMoveTo(*a, {4, 0, 0}, 1.0f);
    auto ta2 = Tweens::ScaleTo(*a, {2, 2, 2}, 1.0f);
    auto tb = Tweens::LocalMoveTo(*b, {4, 0, 0}, 1.0f);
    ta1->SetEase(Ease::Linear);
    tb->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(0.25);
    EXPECT_TRUE(Tweens::IsTweening(a.get()));
    // The result is the number of tweens killed, here the move and the scale. The tween on b keeps
    // running.
    EXPECT_EQ(Tweens::Kill(a.get()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a.get()));
    Seconds(0.25);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1.0f); // stopped where it was killed
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 2.0f);

    // Passing true jumps to the end value and fires OnComplete once, although only half of the
    // second has run.
    Tweens::Kill(tb, true);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, DestroyedTargetEndsTweenSilently) {
    Vexlings::Testing::ScopedLogCapture log;
    auto object = SceneObject::Create("Panel");
    auto image = object->AddComponent<Image>();
    int writes = 0, completions = 0;
    auto fade = Tweens::FadeTo(*image, 0.0f, 1.0f);
    // Counts one update per frame, so 0.25 s gives 2. The count must stay there after the image is
    // destroyed.
    fade->OnUpdate([&] { ++writes; }).OnComplete([&] { ++completions; });
    // The same element inside a sequence: its writes are skipped once it is gone.
    auto seq = Tweens::CreateSequence();
    seq->Append(Tweens::FillTo(*image, 0.0f, 1.0f));
    Seconds(0.25);
    EXPECT_EQ(writes, 2);
    Destroy(object);
    // Long enough for both tweens to have finished had the image lived. They end without
    // OnComplete and without logging an error.
    Seconds(1.0);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fade->isActive());
    EXPECT_FALSE(seq->isActive());
    EXPECT_EQ(log->Count(LogType::Exception) + log->Count(LogType::Error), 0);
}

TEST_F(TweenFixture, PauseHoldsGameTimeTweensWhileUnscaledOnesRun) {
    auto object = SceneObject::Create("UI");
    auto group = object->AddComponent<CanvasGroup>();
    auto rect = object->AddComponent<RectTransform>();
    auto fade = Tweens::FadeTo(*group, 0.0f, 1.0f);
    fade->SetEase(Ease::Linear);
    auto move = Tweens::AnchoredMoveTo(*rect, {100, 0}, 1.0f);
    move->SetEase(Ease::Linear).SetUnscaled(true);
    Seconds(0.25);
    // At scale 0 the fade stops at 0.75 while the unscaled move goes on: 0.25 s + 0.5 s of 1 s
    // puts it at 75.
    Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 75.0f);
    fade->Pause();
    Time::SetTimeScale(1.0f);
    // The move reaches its full second here and ends. The fade stays put although game time runs
    // again, since Pause holds until Play.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f); // paused by hand
    fade->Play();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(move->isActive());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
}

// Uses no fixture because it needs two drivers, one after the other.
TEST(TweenResetTest, EngineResetKillsTweensAndNextRunStillAdvances) {
    float value = 0.0f;
    // Declared outside the block so that the tween can still be asked for its state after its
    // driver is gone.
    vx::ObjectRef<Tween> left;
    {
        HeadlessDriver driver;
        left = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
        driver.RunFrame();
    }
    EXPECT_FALSE(left->isActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    HeadlessDriver driver;
    driver.SetFrameDuration(0.25);
    auto tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    // The first tween may have moved value already, so the start is set explicitly. One frame of
    // 0.25 s then gives exactly 0.25.
    tween->From(0.0f).SetEase(Ease::Linear);
    driver.RunFrame();
    EXPECT_FLOAT_EQ(value, 0.25f);
}

} // namespace
