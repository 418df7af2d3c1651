/*
 * Checks the animation helpers by starting them and reading scale, colour, position or lifetime at
 * chosen moments. RunSeconds moves the clock on, and most waits end slightly before or after the
 * expected moment, so that frame steps do not decide the result. The time scale is shared state:
 * at 0 it stops the tweens on game time while those on real time continue, and the tests that
 * pause set it back to 1. Lifetime matters as well, since targets can vanish while a tween still
 * refers to them.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/visuals/AnimatedPendulum.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::PopOutAction;

class GuiExtensionsTweensTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Reads x alone, which stands for the whole scale as long as the animation grows or shrinks
    // evenly.
    float ScaleOf(const vx::ObjectRef<Engine::RectTransform>& rt) { return rt->transform().localScale().x; }
};

TEST_F(GuiExtensionsTweensTest, PopInsGrowOnTheRealClockWhilePausedAndPopOutActionsFollowOnIt) {
    auto panel = Element("Panel");
    // Starts switched off, because PopIn itself must activate the object and set its scale to 0 at
    // once; otherwise it would show at full size for a moment.
    panel->gameObject()->SetActive(false);
    Engine::Time::SetTimeScale(0);
    GuiExtensions::PopIn(panel->gameObjectPtr());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0);
    // The tween takes 0.3 s, and the extra 0.04 s leaves room for the last frame.
    RunSeconds(0.34);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 1) << "grown in 0.3 s of real time";

    // Paused, a pop-out's action waits for its real seconds rather than firing at once.
    GuiExtensions::PopOut(panel->gameObjectPtr(), PopOutAction::Deactivate);
    game->RunFrame();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    RunSeconds(0.34);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Engine::Time::SetTimeScale(1);

    // Both times count from the start of the animation. They bracket the expected moment by 0.1 s
    // each way: 0.3 for the plain pop-out, 1 + 0.3 = 1.3 with the delay, 2 + 0.3 = 2.3 when shown
    // first.
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject*)> start;
        double aliveAt;
        double goneAt;
    };
    const Case cases[] = {
        {"pop-out then destroy", [](Engine::SceneObject* o) { GuiExtensions::PopOut(o, PopOutAction::Destroy); }, 0.2, 0.4},
        {"after a delay of 1", [](Engine::SceneObject* o) { GuiExtensions::PopOut(o, PopOutAction::Destroy, 0.3f, 1); }, 1.2, 1.4},
        {"shown for 2 then switched off",
         [](Engine::SceneObject* o) {
             // Switched off first, so the check at aliveAt also proves that PopIn turned it on.
             o->SetActive(false);
             GuiExtensions::PopIn(o, PopOutAction::Deactivate, 2);
         },
         2.2, 2.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Element("Target");
        c.start(target->gameObjectPtr());
        RunSeconds(c.aliveAt);
        EXPECT_TRUE(target->gameObject()->activeInHierarchy());
        // Waits only for the rest, as aliveAt has already passed. For the delayed case this is 1.4
        // - 1.2 = 0.2 s.
        RunSeconds(c.goneAt - c.aliveAt);
        EXPECT_FALSE(target->gameObject()->activeInHierarchy());
    }

    // Stopping the pop-out's tween does not cancel its action.
    auto stopped = Element("Stopped");
    auto tween = GuiExtensions::PopOut(stopped->gameObjectPtr(), PopOutAction::Deactivate);
    // The action runs on its own timer and not on the tween's completion. To prevent it, stopping
    // the returned tween is not enough.
    GuiExtensions::Stop(tween, false);
    RunSeconds(0.4);
    EXPECT_FALSE(stopped->gameObject()->activeSelf());
}

// A pulse runs one leg out and one leg back, each of the given time. The second half shows which
// helpers run on game time and which on real time.
TEST_F(GuiExtensionsTweensTest, PulsesComeBackAndGameTimeTweensFreezeWhilePaused) {
    auto badge = Element("Badge");
    GuiExtensions::Pulse(badge->gameObjectPtr());
    RunSeconds(0.2);
    EXPECT_GT(ScaleOf(badge), 1.15f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(ScaleOf(badge), 1) << "back after two legs of 0.2 s";
    auto looping = GuiExtensions::Pulse(badge.get(), 0.2f, 1.2f, 0, true);
    // Longer than five full pulses of 0.4 s, so a pulse that did not loop would have ended by now.
    RunSeconds(2.05);
    EXPECT_TRUE(looping->isActive());
    GuiExtensions::Stop(looping, false);

    auto image = Panel("Image");
    image->SetColor(Engine::Color::white());
    GuiExtensions::PulseColor(image->gameObjectPtr(), Engine::Color::red(), 1, 1);
    RunSeconds(1.0);
    // White and red share the same red channel, so green shows the progress: 1 at the start, 0 at
    // the turn after 1 s, and 1 again after 2 s.
    EXPECT_LT(image->color().g, 0.05f);
    RunSeconds(1.05);
    EXPECT_GT(image->color().g, 0.95f);

    // Paused: the text's colour and a move hold still, the image's colour goes on.
    auto text = Element("Text")->gameObject()->AddComponent<Engine::RichText>();
    text->SetColor(Engine::Color::white());
    auto tinted = Panel("Tinted");
    tinted->SetColor(Engine::Color::white());
    auto mover = Element("Mover", nullptr, {50, 50}, {0, 40});
    GuiExtensions::ChangeColorOvertime(text.get(), 1, Engine::Color::black(), std::nullopt);
    GuiExtensions::ChangeColorOvertime(tinted.get(), 1, Engine::Color::black());
    GuiExtensions::MoveUiX(mover->gameObjectPtr(), 100, 1);
    // Paused before any frame has run, so the text and the mover must still stand at their start
    // values after 1.1 s, while the image is already black.
    Engine::Time::SetTimeScale(0);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(text->color().r, 1);
    EXPECT_FLOAT_EQ(tinted->color().r, 0);
    EXPECT_FLOAT_EQ(mover->anchoredPosition().x, 0);
    Engine::Time::SetTimeScale(1);
    // The paused time must not count: the frozen tweens need their full second from here on.
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(text->color().r, 0);
    EXPECT_EQ(mover->anchoredPosition(), Engine::Vector2(100, 40)) << "the move keeps y";
}

// Each kind of tween is started, loses its target after 0.1 s and is watched for another 0.5 s. A
// step that touched the dead target would show up in the log, and a tween that was not removed
// would still be found.
TEST_F(GuiExtensionsTweensTest, ATargetDestroyedMidTweenEndsItsTweensQuietly) {
    using Make = std::function<void(const vx::ObjectRef<Engine::Image>&)>;
    const std::pair<const char*, Make> kinds[] = {
        {"pop-in", [](const auto& i) { GuiExtensions::PopIn(i->gameObjectPtr()); }},
        {"pulse", [](const auto& i) { GuiExtensions::Pulse(i.get(), 0.2f, 1.2f, 0, true); }},
        {"colour pulse", [](const auto& i) { GuiExtensions::PulseColor(i->gameObjectPtr(), Engine::Color::red(), 1, -1); }},
        {"fill", [](const auto& i) { GuiExtensions::ChangeFillOvertime(i.get(), 0, 1); }},
        {"fade", [](const auto& i) { GuiExtensions::ChangeAlphaOvertime(i.get(), 0, 1); }},
        {"move", [](const auto& i) { GuiExtensions::MoveUi(i->gameObjectPtr(), {50, 50}, 1); }},
        {"counter", [](const auto& i) {
             // The parameter is auto, so the member call depends on a template parameter and needs
             // the template keyword to be parsed.
             auto label = i->gameObject()->template AddComponent<Engine::RichText>();
             GuiExtensions::ChangeTextOvertime(label.get(), 0, 100, "{0:0}", 1);
         }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        auto image = Panel(name);
        make(image);
        RunSeconds(0.1);
        // Cleared just before the target goes, so the counts below cover only what its destruction
        // causes.
        game->Log().Clear();
        Engine::Destroy(image->gameObject());
        RunSeconds(0.5);
        EXPECT_EQ(game->Log().Count(Engine::LogType::Exception), 0);
        EXPECT_EQ(game->Log().Count(Engine::LogType::Error), 0);
        // Both the component and its object are asked, because a tween may be registered under
        // either, depending on the helper.
        EXPECT_FALSE(Engine::Tweens::IsTweening(image.get()));
        EXPECT_FALSE(Engine::Tweens::IsTweening(image->gameObjectPtr()));
    }
}

// What the test above counts: a tween whose step fails logs the failure as an exception, whatever
// the failure's message says.
TEST_F(GuiExtensionsTweensTest, AFailingTweenStepIsLoggedAsAnException) {
    auto image = Panel("Failing");
    const auto tween = GuiExtensions::ChangeAlphaOvertime(image.get(), 0, 1);
    ASSERT_TRUE(tween.alive());
    // Throws on each step. The failure must end up in the log and not leave the frame loop, or
    // RunSeconds itself would throw.
    tween->OnUpdate([] { throw vx::InvalidOperationException("a broken step"); });
    game->Log().Clear();
    RunSeconds(0.1);
    EXPECT_GT(game->Log().Count(Engine::LogType::Exception), 0);
    EXPECT_TRUE(game->Log().Contains("a broken step"));
}

TEST_F(GuiExtensionsTweensTest, SlidesRingsPendulumsAndFloatingTexts) {
    auto panel = Element("Side", nullptr, {200, 100});
    Engine::Vector2 canvasSize{960, 540};
    GuiExtensions::ScrollOutsideScreen(panel.get(), 0.5f, GuiExtensions::ToggleDirection::Left);
    // The panel ends at -(200 + 480 + 4) = -684: its own full width and half the canvas, with 4
    // units to spare.
    RunSeconds(0.6);
    // The default canvas size is the scene canvas's (960 x 540 here).
    EXPECT_FLOAT_EQ(panel->transform().position().x, -(200 + canvasSize.x / 2 + 4));

    auto target = Element("Target");
    auto ring = GuiExtensions::HighlightWithCircle(target->gameObjectPtr());
    ASSERT_TRUE(ring.alive());
    // The ring becomes the first child, ahead of whatever else the target holds.
    EXPECT_EQ(ring->GetSiblingIndex(), 0);
    EXPECT_EQ(ring->GetComponentInChildren<Engine::SpriteRenderer>()->color(),
              Vexlings::Game::AssetsDatabase::ResourceManager::HighlightColor());
    RunSeconds(5);
    EXPECT_TRUE(ring.alive()) << "without a duration the ring stays";
    // A second ring with a duration of 2 on the same target. It is looked at after 2.25 s at full
    // size, after 2.55 s while shrinking, and after 2.8 s when it must be destroyed.
    auto timed = GuiExtensions::HighlightWithCircle(target->gameObjectPtr(), 2, Engine::Color::green());
    RunSeconds(2.25);
    EXPECT_FLOAT_EQ(timed->transform().localScale().x, 1.0f);
    RunSeconds(0.3);
    EXPECT_TRUE(timed.alive());
    EXPECT_LT(timed->transform().localScale().x, 1.0f) << "shrinking from 2.3 s";
    RunSeconds(0.25);
    EXPECT_FALSE(timed.alive());

    auto swinging = Element("Swinging")->gameObject();
    GuiExtensions::SetPendulumAnimation(swinging.get(), true, -1, 1, 0.15f, false);
    // The object already has a pendulum, so this call must keep the first angles of -1 and 1
    // instead of taking 5 and 10.
    GuiExtensions::SetPendulumAnimation(swinging.get(), true, 5, 10);
    auto pendulum = swinging->GetComponent<Vexlings::Game::Battlefield::AnimatedPendulum>();
    EXPECT_FLOAT_EQ(pendulum->MinAngle, -1);
    EXPECT_FLOAT_EQ(pendulum->MaxAngle, 1);
    // Switching off disables the component but leaves it on the object.
    GuiExtensions::SetPendulumAnimation(swinging.get(), false);
    EXPECT_FALSE(pendulum->enabled());

    // A mirrored text floats mirrored, the source hides meanwhile and comes back.
    auto source = Element("Score")->gameObject()->AddComponent<Engine::RichText>();
    source->SetText("+25");
    source->transform().SetLocalScale({-1, 1, 1});
    auto floating = GuiExtensions::CreateFloatingTextEffect(source.get());
    ASSERT_TRUE(floating.alive());
    EXPECT_EQ(floating->gameObjectPtr()->name(), "Floating text");
    RunSeconds(1.0);
    // The growth must keep the sign of the source's scale: from -1 it goes below -1.5, where a
    // positive target would turn the text round.
    EXPECT_LT(floating->transform().localScale().x, -1.5f);
    // The source is hidden through the alpha of its CanvasGroup, which must return to 1 once the
    // floating copy is destroyed.
    EXPECT_FLOAT_EQ(source->GetComponent<Engine::CanvasGroup>()->alpha(), 0);
    RunSeconds(4.0);
    EXPECT_FALSE(floating.alive());
    EXPECT_FLOAT_EQ(source->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
}

} // namespace
