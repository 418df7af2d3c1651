// The pre-battle starring screen: the scale that fits its 1920 by 1080 layout to a screen, when it
// closes (by itself once both its animation and the match are done, else by the play button), and the
// road of a local match against the computer started from the arena's panel, where the screen
// covers the battle's loading, presents both sides in their colours and skins, keeps the match
// waiting until its animation is over, and then closes by itself so that the match starts.

#include "menus/matchmaking/LoadingScript.h"
#include "menus/matchmaking/LoadingScriptTemplate.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "lobby/MatchSetup.h"
#include "menus/arena/LocalMatchPanel.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/OnlineBattle.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Menu::LoadingScript;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
namespace Navigation = Vexlings::Models::Extensions::ModelNavigationExtensions;

TEST(LoadingScriptTest, TheLayoutFitsTheHeightOfWiderScreensAndTheWidthOfNarrowerOnes) {
    const struct {
        float width, height, referenceWidth, scale;
    } cases[] = {
        {2400.0f, 1080.0f, 1920.0f, 0.8f},           // wider than 16:9: (1080/1080) / (2400/1920)
        {2160.0f, 1080.0f, 1920.0f, 1920.0f / 2160.0f},
        {1440.0f, 1080.0f, 1920.0f, 1.0f},           // narrower: (1440/1920) / (1440/1920)
        {1080.0f, 1080.0f, 1280.0f, 1280.0f / 1920.0f},
        {1920.0f, 1080.0f, 1920.0f, 1.0f},           // exactly 16:9
        {960.0f, 540.0f, 1280.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LoadingScript::ContainerScale(c.width, c.height, c.referenceWidth), c.scale, 1e-5f)
            << c.width << " by " << c.height << " under " << c.referenceWidth;
}

// The screen closes by itself only once both its animation is over and the match is ready,
// whichever comes first; without autostart it stays, its play button usable, until it is pressed.
TEST(LoadingScriptTest, ItClosesOnceTheAnimationIsOverAndTheMatchIsReadyOrWhenPlayIsPressed) {
    const struct {
        const char* name;
        bool autoStart;
        bool readyFirst;
        bool closedByItself;
    } cases[] = {
        {"ready, then the animation ends", true, true, true},
        {"the animation ends, then ready", true, false, true},
        {"without autostart", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vexlings::Testing::HeadlessGame game;
        auto root = Engine::SceneObject::Create("StarringLoader");
        auto loader = Vexlings::Game::Menu::LoadingScriptTemplate::Build(root.get());
        loader->_autoStart = c.autoStart;
        loader->Initialize();
        loader->gameObjectPtr()->SetActive(true);
        int ended = 0;
        loader->LoadingEnded += vx::Event<>::Handler::FromCallable("test", [&ended] { ++ended; });
        if (c.readyFirst) {
            loader->ActivatePlayButton();
            EXPECT_EQ(ended, 0) << "the animation is not over";
            EXPECT_TRUE(loader->_playButton->interactable());
            loader->NotifyAnimationCompleted();
        } else {
            loader->NotifyAnimationCompleted();
            EXPECT_EQ(ended, 0) << "the match is not ready";
            loader->ActivatePlayButton();
        }
        EXPECT_EQ(ended, c.closedByItself ? 1 : 0);
        if (!c.closedByItself) {
            game.RunFrames(2);
            EXPECT_TRUE(root.alive()) << "it waits for the player";
            EXPECT_FALSE(Vexlings::Game::Utils::ExtensionMethods::GetChild(loader->_playButton->gameObjectPtr(), "WaitImage", false, false))
                << "the usable button shows no wait image";
            loader->_playButton->onClick().Invoke();
            EXPECT_EQ(ended, 1);
        }
        game.RunFrames(2);
        EXPECT_FALSE(root.alive()) << "the whole loader goes";
    }
}

TEST(LoadingScriptTest, ALocalMatchAgainstTheComputerIsPresentedAndStartsWhenTheAnimationIsOver) {
    Vexlings::Testing::OnlineBattle online("starring");
    ASSERT_TRUE(online.LogInWithSampleData());
    auto& battle = online.battle;
    Engine::Screen::SetResolution(2400, 1080, false);

    Vexlings::Game::Menu::LocalMatchPanel::PlayLocal(false, false, Vexlings::Models::MatchType::Skirmish);
    ASSERT_TRUE(battle.RunUntilServed([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 600)) << "no battle";

    // The screen stands over the battle as soon as the battle wakes.
    vx::ObjectRef<LoadingScript> loader;
    ASSERT_TRUE(battle.RunUntil([&] {
        const auto found = Engine::FindObjectsOfType<LoadingScript>(true);
        if (!found.empty()) loader = found.front();
        return loader.alive() && loader->gameObjectPtr()->activeSelf();
    }, 300)) << "no starring screen";
    const auto record = Vexlings::Game::ApiProxy::MatchSetup::Current()->Match();
    ASSERT_TRUE(record && record->LeftComposition && record->RightComposition);
    EXPECT_NEAR(loader->_scalingContainer->gameObjectPtr()->transform().localScale().x, 0.8f, 1e-5f);

    // Both halves in their players' colours, dark enough; the captions name each animal.
    namespace Colors = Vexlings::Game::Utils::ExtensionMethods;
    const auto left = Vexlings::Game::ApiProxy::MatchSetup::LeftPlayer();
    const auto right = Vexlings::Game::ApiProxy::MatchSetup::RightPlayer();
    const auto expectColour = [](Engine::Color actual, Engine::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
        EXPECT_EQ(actual.a, 1.0f);
    };
    expectColour(loader->_leftBackground->color(), Colors::EnsureBrightnessRange(Colors::ToColor(left->MainColor, 255), 0.1f, 0.4f));
    expectColour(loader->_rightBackground->color(), Colors::EnsureBrightnessRange(Colors::ToColor(right->MainColor, 255), 0.1f, 0.4f));
    for (const auto& image : loader->_rightTintedImages) expectColour(image->color(), loader->RightBackgroundColor());
    const auto rightSkin = Navigation::GetSkin(*record->RightComposition);
    const auto caption = [&](const vx::ObjectRef<Engine::SceneObject>& captions, const char* name) {
        return Colors::GetChild(captions.get(), name, true)->GetComponent<Engine::RichText>();
    };
    EXPECT_EQ(caption(loader->_rightTallCaptions, "SkinName")->text(), rightSkin->AnimalNames.at(Vexlings::Models::AnimalType::Tall));
    EXPECT_EQ(caption(loader->_rightTallCaptions, "OriginalName")->text(),
              Navigation::GetRace(*rightSkin)->AnimalNames->at(Vexlings::Models::AnimalType::Tall));

    // The match does not start before the animation is over and the match is ready; then the
    // screen closes by itself.
    const double shownAt = Engine::Time::timeAsDouble();
    bool closedWhenBothWereThere = false;
    LoadingScript* raw = loader.get();
    loader->LoadingEnded += vx::Event<>::Handler::FromCallable("test", [&closedWhenBothWereThere, raw] {
        closedWhenBothWereThere = raw->AnimationCompleted() && raw->PlayButtonInteractable();
    });
    ASSERT_TRUE(battle.RunUntil([&] {
        if (auto* match = battle.Match(); match && loader.alive()) {
            EXPECT_LT(static_cast<int>(match->Status()->Current()), static_cast<int>(MatchStatuses::MatchStarting));
        }
        return !loader.alive();
    }, 900)) << "the screen never closed";
    EXPECT_TRUE(closedWhenBothWereThere);
    EXPECT_GE(Engine::Time::timeAsDouble() - shownAt, Vexlings::Game::Menu::LoadingScriptTemplate::ANIMATION_LENGTH);
    EXPECT_TRUE(Engine::FindObjectsOfType<LoadingScript>(true).empty()) << "the whole loader goes";
    ASSERT_TRUE(battle.RunUntil([&] {
        auto* match = battle.Match();
        return match && match->FullyInitialized() && match->Status()->Current() == MatchStatuses::Turn;
    }, 300)) << "the match did not start";
}

} // namespace
