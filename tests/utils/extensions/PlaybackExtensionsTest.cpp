/*
 * Runs a headless game in fixed time steps and checks the helpers that play animations, particle
 * effects, tweens, sounds and sprites. The fixture starts a new game for each test; the tests then
 * advance it with Seconds, or run code inside the frame-update phase with InUpdate, and read the
 * state of the components. Much of the coverage concerns targets that are null, destroyed,
 * disabled or hidden, and which clock an effect runs on when game time is paused. The
 * progress-sound tests depend on the order of calls, because the audio player comes into being
 * only on first use.
 */
#include "utils/extensions/PlaybackExtensions.h"

#include "utils/audio/AudioPlayer.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;
using Engine::SceneObject;
using Engine::Vector3;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::ProgressSoundType;
using Vexlings::Game::Utils::TimedTween;
using Vexlings::Testing::HeadlessGame;

// An eighth of a second is exact in binary, so eight frames add up to one second without drift.
constexpr double kFrame = 0.125;

// Runs an action once, in the frame-update phase of the next frame.
struct RunInUpdate final : Engine::ComponentBase<RunInUpdate> {
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        // The action is taken out and the member cleared before the call, so it can't run again in
        // a later frame, even if it throws. A moved-from std::function has no defined content,
        // hence the explicit null.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        // The frame length is set before the first frame, so every frame a test sees has the same
        // length.
        game->Driver().SetFrameDuration(kFrame);
        game->RunFrame();
    }
    void TearDown() override { game.reset(); }

    // Adding 0.5 rounds to the nearest whole frame: 0.625 s gives 5.5, cut to 5. Without it a
    // quotient just under a whole number would lose a frame.
    void Seconds(double seconds) { game->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The frame has run by the time this returns, so an action may capture the caller's locals by
    // reference.
    void InUpdate(std::function<void()> action) {
        auto runner = SceneObject::Create("Runner")->AddComponent<RunInUpdate>();
        runner->action = std::move(action);
        game->RunFrame();
    }

    std::unique_ptr<HeadlessGame> game;
};

vx::ObjectRef<Engine::AnimationClip> LoopClip(const char* name) {
    auto clip = vx::MakeObject<Engine::AnimationClip>(name);
    clip->SetCurve("", "localPosition.x", Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Looping keeps the clip playing until it is stopped, so a check can't miss it because it ran
    // out.
    clip->SetWrapMode(Engine::WrapMode::Loop);
    return clip;
}

vx::ObjectRef<Engine::AnimatorController> PanelController() {
    auto controller = vx::MakeObject<Engine::AnimatorController>();
    // The animator begins in Idle, the state added first; the tests then tell a played state by
    // the change to Wave.
    controller->AddState("Idle");
    controller->AddState("Wave");
    controller->AddParameter("Visible", Engine::AnimatorControllerParameterType::Bool);
    return controller;
}

vx::ObjectRef<Engine::AudioClip> Tone() { return Engine::AudioClip::CreateTone("tone", 440.0f, 1.0f, 8000); }

// Missing (destroyed), disabled and hidden targets play nothing; only the visible, enabled one plays,
// through each of the three forms.
TEST_F(PlaybackTest, PlaySafelySkipsMissingDisabledAndHiddenTargets) {
    // Each failing row has a single cause: the destroyed target is marked enabled with an active
    // parent, so only its destruction can explain why nothing plays.
    struct Case {
        const char* name;
        bool destroyed;
        bool enabled;
        bool parentActive;
        bool plays;
    };
    const Case cases[] = {
        {"missing", true, true, true, false},
        {"disabled", false, false, true, false},
        {"hidden", false, true, false, false},
        {"visible", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = SceneObject::Create("Parent");
        auto object = SceneObject::Create("Animated", parent);
        auto animation = object->AddComponent<Engine::Animation>();
        // Otherwise the default clip could start by itself and pass for one started by PlaySafely.
        animation->SetPlayAutomatically(false);
        animation->SetClip(LoopClip("Default"));
        animation->AddClip(LoopClip("Wave"));
        auto animator = object->AddComponent<Engine::Animator>();
        animator->SetController(PanelController());
        // A frame is needed for the animator to enter its first state.
        game->RunFrame();
        ASSERT_EQ(animator->currentStateName(), "Idle");
        // Cleared here so that the check at the end of the loop sees only messages from the steps
        // below.
        game->Log().Clear();

        animation->SetEnabled(c.enabled);
        animator->SetEnabled(c.enabled);
        parent->SetActive(c.parentActive);
        if (c.destroyed) {
            // The references stay, so the calls below receive pointers to destroyed components;
            // real null pointers are tried after the loop.
            Engine::Destroy(animation);
            Engine::Destroy(animator);
        }

        Ext::PlaySafely(animation.get());
        EXPECT_EQ(animation->IsPlaying("Default"), c.plays);
        animation->Stop();
        Ext::PlaySafely(animation.get(), "Wave");
        EXPECT_EQ(animation->IsPlaying("Wave"), c.plays);
        Ext::PlaySafely(animator.get(), Engine::Animator::StringToHash("Wave"), 0, 0.0f);
        // The new animator state is read after a frame has been run.
        game->RunFrame();
        EXPECT_EQ(animator->currentStateName() == "Wave", c.plays);
        // Skipping a target has to be quiet: a warning or an error in the log fails the case.
        for (const auto& entry : game->Log().Entries()) EXPECT_EQ(entry.Type, Engine::LogType::Log) << entry.Message;
    }
    Ext::PlaySafely(static_cast<Engine::Animation*>(nullptr));
    Ext::PlaySafely(static_cast<Engine::Animation*>(nullptr), "Wave");
    Ext::PlaySafely(static_cast<Engine::Animator*>(nullptr), 0, 0, 0.0f);
}

TEST_F(PlaybackTest, ShowHideAndSetVisibleDriveTheVisibleFlag) {
    auto animator = SceneObject::Create("Panel")->AddComponent<Engine::Animator>();
    animator->SetController(PanelController());
    Ext::Show(animator.get());
    EXPECT_TRUE(animator->GetBool("Visible"));
    Ext::Hide(animator.get());
    EXPECT_FALSE(animator->GetBool("Visible"));
    Ext::SetVisible(animator.get(), true);
    EXPECT_TRUE(animator->GetBool("Visible"));

    // A null animator and a destroyed one are both ignored without an error.
    Ext::Show(nullptr);
    Engine::Destroy(animator);
    Ext::Hide(animator.get());
}

// The effect comes in front of the battlefield whatever depth it is given, turned as asked, and
// its child effects play with it.
TEST_F(PlaybackTest, PlayAtPlacesTheEffectInFrontAndPlaysItsChildren) {
    struct Case {
        const char* name;
        float rotation;
        bool rotateAlongX;
        Engine::Quaternion expected;
    };
    const Case cases[] = {
        {"about z", 30.0f, false, Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f)},
        {"along x", 30.0f, true, Engine::Quaternion::Euler(-30.0f, 90.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto effect = SceneObject::Create("Effect")->AddComponent<Engine::ParticleSystem>();
        auto child = SceneObject::Create("Sparks", effect->gameObject())->AddComponent<Engine::ParticleSystem>();
        // Stops and clears the child as well, so that its playing afterwards can only come from
        // PlayAt.
        effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ASSERT_FALSE(child->isPlaying());

        Ext::PlayAt(effect.get(), Vector3(2.0f, 3.0f, 10.0f), c.rotation, c.rotateAlongX);
        const Vector3 at = effect->transform().position();
        EXPECT_FLOAT_EQ(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.y, 3.0f);
        // The depth asked for was 10; x and y are kept and z is replaced.
        EXPECT_FLOAT_EQ(at.z, -1.5f);
        // The angle between the two is measured because a quaternion and its negative describe the
        // same rotation, which a comparison by component would reject.
        EXPECT_LT(Engine::Quaternion::Angle(effect->transform().rotation(), c.expected), 0.01f);
        EXPECT_TRUE(effect->isPlaying());
        EXPECT_TRUE(child->isPlaying());
    }
    Ext::PlayAt(nullptr, Vector3(), 0.0f);
}

// Keyframes at 1 s (value 1) and 3 s (value 0) from 0: a 1 s tween up, then after a 1 s delay a
// 2 s tween down; a keyframe at 0 applies at once, even after later ones.
TEST_F(PlaybackTest, MultipleTweensChainThroughTheirDelays) {
    auto target = SceneObject::Create("Target");
    // Differs from every keyframe value, so the 7 below must have been applied during the call.
    float value = -1.0f;
    const TimedTween<float> keyframes[] = {
        {1.0f, 1.0f, Engine::Ease::Linear}, {3.0f, 0.0f, Engine::Ease::Linear}, {0.0f, 7.0f}};
    Ext::PerformMultipleTweens(target.get(), [&](float v) { value = v; }, keyframes);
    EXPECT_FLOAT_EQ(value, 7.0f);

    struct Sample {
        double at;
        float value;
    };
    // The tween up starts from 0, not from the 7 just applied, so 0.5 s gives 0.5. The one down
    // runs from 1 s to 3 s and is half done at 2 s; after 3 s the value stays at 0.
    const Sample samples[] = {{0.5, 0.5f}, {1.0, 1.0f}, {2.0, 0.5f}, {3.0, 0.0f}, {4.0, 0.0f}};
    double now = 0.0;
    for (const Sample& s : samples) {
        // Sample times count from the start, so only the difference to the previous one is run.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(value, s.value, 1e-4f) << "at " << s.at << " s";
    }
}

TEST_F(PlaybackTest, UnsortedKeyframesAreLoggedAndIgnored) {
    auto target = SceneObject::Create("Target");
    float value = 0.0f;
    // The second entry lies before the first, so it is logged by its zero-based index, #1, and
    // dropped. The first still runs its 2 s: 0.5 after one second and 1 at the end, never 5.
    const TimedTween<float> keyframes[] = {{2.0f, 1.0f, Engine::Ease::Linear}, {1.0f, 5.0f}};
    Ext::PerformMultipleTweens(target.get(), [&](float v) { value = v; }, keyframes);
    EXPECT_TRUE(game->Log().Contains("Multiple tweens must be sorted by time! (#1, time: 1, previous time: 2)"));
    Seconds(1.0);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Seconds(3.0);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
}

TEST_F(PlaybackTest, MultipleTweensRejectMissingArguments) {
    auto target = SceneObject::Create("Target");
    const TimedTween<float> keyframes[] = {{1.0f, 1.0f}};
    struct Case {
        vx::Object* target;
        std::function<void(float)> action;
        const char* param;
    };
    // The first row lacks both arguments and expects "target", which fixes the order of the
    // checks.
    const Case cases[] = {
        {nullptr, nullptr, "target"},
        {nullptr, [](float) {}, "target"},
        {target.get(), nullptr, "action"},
    };
    for (const Case& c : cases) {
        try {
            Ext::PerformMultipleTweens(c.target, c.action, keyframes);
            ADD_FAILURE() << "accepted a missing " << c.param;
        } catch (const vx::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    EXPECT_THROW(Ext::Play(nullptr, keyframes), vx::ArgumentNullException);
}

// A pause (time scale 0) holds a tween on game time and not one on unscaled time, which is the
// default.
TEST_F(PlaybackTest, TweensRunOnTheirClockThroughAPause) {
    struct Case {
        bool ignoreTimeScale;
        float afterPause;
    };
    // After 0.5 s of pause the unscaled tween is half done and the other has not moved. One second
    // after resuming, both have had their full second and stand at 1.
    const Case cases[] = {{true, 0.5f}, {false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreTimeScale ? "unscaled" : "game time");
        auto target = SceneObject::Create("Target");
        float value = 0.0f;
        const TimedTween<float> keyframes[] = {{1.0f, 1.0f, Engine::Ease::Linear}};
        // Paused before the tween begins, so a tween on game time gets no time at all until the
        // resume under the same name.
        ExecutionFlow::PauseTimeScale("TEST");
        Ext::PerformMultipleTweens(target.get(), [&](float v) { value = v; }, keyframes, 0.0f, c.ignoreTimeScale);
        Seconds(0.5);
        EXPECT_NEAR(value, c.afterPause, 1e-4f);
        ExecutionFlow::ResumeTimeScale("TEST");
        Seconds(1.0);
        EXPECT_NEAR(value, 1.0f, 1e-4f);
    }
}

// A single keyframe at 0 sets the volume at once; its stop has no delay, so it comes at once in the
// frame-update phase and at the next frame update from anywhere else.
TEST_F(PlaybackTest, PlayWithAKeyframeAtZeroStopsAtOnceOrAtTheNextFrameUpdate) {
    const TimedTween<float> keyframes[] = {{0.0f, 0.25f}};
    auto source = SceneObject::Create("Source")->AddComponent<Engine::AudioSource>();
    source->SetClip(Tone());
    // A looping source doesn't end by itself, so if it falls silent the helper has stopped it.
    source->SetLoop(true);

    // Starts as true so that the check fails if the action never ran.
    bool playingRightAfter = true;
    InUpdate([&] {
        Ext::Play(source.get(), keyframes);
        // Read inside the update phase, because after the frame an immediate stop and a slightly
        // later one would look alike.
        playingRightAfter = source->isPlaying();
    });
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FALSE(playingRightAfter);

    // Set back to full so that the 0.25 below is the work of the second call.
    source->SetVolume(1.0f);
    Ext::Play(source.get(), keyframes);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->isPlaying());
    game->RunFrame();
    EXPECT_FALSE(source->isPlaying());
}

// The volume follows the keyframes from the current volume on unscaled time; the stop at the latest
// keyframe counts game time once scheduled, so a pause holds it but not the volume.
TEST_F(PlaybackTest, PlayFollowsTheVolumeKeyframesAndStopsAtTheLatest) {
    auto source = SceneObject::Create("Source")->AddComponent<Engine::AudioSource>();
    source->SetClip(Tone());
    source->SetLoop(true);
    source->SetVolume(0.5f);
    // From 0.5 the volume rises to 1 in the first second and falls to 0 in the next: 0.75 after
    // 0.5 s and 0.5 after 1.5 s.
    const TimedTween<float> keyframes[] = {{1.0f, 1.0f, Engine::Ease::Linear}, {2.0f, 0.0f, Engine::Ease::Linear}};

    Ext::Play(source.get(), keyframes);
    Seconds(0.5);
    EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
    Seconds(1.0);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    // The extra frame gives the stop, due at 2 s, time to be carried out.
    Seconds(0.5 + kFrame);
    EXPECT_FALSE(source->isPlaying());

    source->SetVolume(0.5f);
    ExecutionFlow::PauseTimeScale("TEST");
    Ext::Play(source.get(), keyframes);
    // Three unscaled seconds finish both volume tweens, while the stop has not used up any of its
    // game time; it follows 2 s after the resume.
    Seconds(3.0);
    EXPECT_NEAR(source->volume(), 0.0f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    ExecutionFlow::ResumeTimeScale("TEST");
    Seconds(2.0 + kFrame);
    EXPECT_FALSE(source->isPlaying());

    // With no keyframes there is no latest one, so no stop is scheduled and the source plays on.
    Ext::Play(source.get(), {});
    Seconds(3.0);
    EXPECT_TRUE(source->isPlaying());
}

// A filling bar plays its kind's looping sound while it fills; the sound stops when the last bar of
// that kind stops or is gone. Stopping never creates the audio player; None does nothing.
TEST_F(PlaybackTest, FillingBarsPlayTheirProgressSound) {
    auto bar = SceneObject::Create("Bar")->AddComponent<Engine::Image>();
    auto other = SceneObject::Create("Other bar")->AddComponent<Engine::Image>();
    // Neither a stop before any start nor a start of kind None may bring the audio player into
    // being.
    Ext::StopProgressSound(bar.get(), ProgressSoundType::Coins);
    Ext::StartProgressSound(bar.get(), ProgressSoundType::None);
    EXPECT_FALSE(AudioPlayer::IsCurrentlyInstanced());

    // A missing bar with a real kind creates the player, but no sound starts for it.
    Ext::StartProgressSound(nullptr, ProgressSoundType::Coins);
    ASSERT_TRUE(AudioPlayer::IsCurrentlyInstanced());
    Engine::AudioSource* coins = AudioPlayer::Singleton()->ProgressSound(ProgressSoundType::Coins);
    Engine::AudioSource* experience = AudioPlayer::Singleton()->ProgressSound(ProgressSoundType::Experience);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(AudioPlayer::Singleton()->ProgressSound(ProgressSoundType::None), nullptr);
    EXPECT_FALSE(coins->isPlaying());
    coins->SetClip(Tone());
    experience->SetClip(Tone());

    Ext::StartProgressSound(bar.get(), ProgressSoundType::Coins);
    Ext::StartProgressSound(other.get(), ProgressSoundType::Coins);
    Ext::StartProgressSound(bar.get(), ProgressSoundType::Coins);
    EXPECT_TRUE(coins->isPlaying());
    EXPECT_TRUE(coins->loop());
    EXPECT_FALSE(experience->isPlaying());

    // The other bar is still filling, so the sound goes on after this stop.
    Ext::StopProgressSound(bar.get(), ProgressSoundType::Coins);
    EXPECT_TRUE(coins->isPlaying());
    // The other bar never stops its sound; being destroyed is enough for it to count no longer
    // when the next stop is handled.
    Engine::Destroy(other->gameObject());
    Ext::StopProgressSound(bar.get(), ProgressSoundType::Coins);
    EXPECT_FALSE(coins->isPlaying());
}

TEST_F(PlaybackTest, ProgressSoundsDoNothingWhileShuttingDown) {
    auto bar = SceneObject::Create("Bar")->AddComponent<Engine::Image>();
    // The first start creates the audio player, which makes its source available; the sound is
    // then restarted with a clip in place.
    Ext::StartProgressSound(bar.get(), ProgressSoundType::Experience);
    Engine::AudioSource* experience = AudioPlayer::Singleton()->ProgressSound(ProgressSoundType::Experience);
    experience->SetClip(Tone());
    Ext::StopProgressSound(bar.get(), ProgressSoundType::Experience);
    Ext::StartProgressSound(bar.get(), ProgressSoundType::Experience);
    ASSERT_TRUE(experience->isPlaying());

    ExecutionFlow::QuitApplication();
    // Once the application is quitting the stop has no effect, so the sound is still playing.
    Ext::StopProgressSound(bar.get(), ProgressSoundType::Experience);
    EXPECT_TRUE(experience->isPlaying());
}

TEST_F(PlaybackTest, SpritesGoToRenderersAndImagesOnly) {
    auto texture = vx::MakeObject<Engine::Texture2D>(4, 4);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, 4.0f, 4.0f));
    auto renderer = SceneObject::Create("World")->AddComponent<Engine::SpriteRenderer>();
    auto image = SceneObject::Create("Interface")->AddComponent<Engine::Image>();
    // Both displays are passed as plain components, so the helper has to find out their type at
    // run time.
    for (Engine::Component* display : {static_cast<Engine::Component*>(renderer.get()),
                                       static_cast<Engine::Component*>(image.get())}) {
        Ext::ApplySprite(display, sprite);
        EXPECT_EQ(Ext::GetSprite(display).get(), sprite.get());
    }

    auto label = SceneObject::Create("Label")->AddComponent<Engine::Text>();
    // The first pass tries to set a sprite and the second to read one; both must throw, with a
    // message that begins with the component's type.
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0) Ext::ApplySprite(label.get(), sprite);
            else Ext::GetSprite(label.get());
            ADD_FAILURE() << "a text label took a sprite";
        } catch (const vx::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Text", 0), 0u) << e.what();
        }
    }

    // A null target is ignored on setting, and reading from a null or destroyed one gives an empty
    // result.
    Ext::ApplySprite(nullptr, sprite);
    EXPECT_FALSE(Ext::GetSprite(nullptr).has_value());
    Engine::Destroy(image);
    EXPECT_FALSE(Ext::GetSprite(image.get()).has_value());
}

} // namespace
