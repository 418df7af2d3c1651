// The arena scene against the development backend and its hub: each mode's rules text, level lock
// and caption for players of several levels; a mode's search moving the buttons through their
// statuses (place, progress, description, icon colour and material) with its timer and bar, then
// stopped; and a found match sending the content off the screen.

#include "menus/arena/Arena.h"

#include "assets/FeatureDescriptions.h"
#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/rules/Rule.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/arena/GameModeControl.h"
#include "menus/framework/BaseMenuScene.h"
#include "models/match/MatchPresetParameters.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/events/SafeInvoke.h"
#include "tests/support/servers/LobbyTest.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AppearingToggle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Menu::Arena;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::GameModeControl;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchType;
using Status = GameModeControl::GameModeControlStatus;

// Fixture that logs a player in, connects the lobby and opens the arena at a chosen level. Tests
// reach the mode buttons through the scene that is currently open and follow a search on three
// sides: the buttons, the matchmaking session and the requests the backend captured.
class ArenaTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The third seed account plays no match at the backend, so it may search.
        LogInGame(2);
        // The shipped art, as the splash scene loads it.
        ResourceManager::EnsureFullInitialization();
        // Searches run through this lobby, so the connection is awaited here. When an assertion in
        // SetUp fails, googletest skips the test body, and no test runs against a lobby that is
        // not connected.
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    }
    // The arena opened afresh for a player of that level.
    void OpenArena(int level) {
        // The level is set on the player model before the scene opens, so that the buttons are
        // built for it.
        AuthenticationManager::LoggedInPlayer()->ExperiencePoints = Vexlings::Models::Player::LevelToXp(level);
        // Passing through the main menu makes the arena a real change of scene even when it is
        // already open, as in the loop over the levels.
        EnterScene(Scene::MainMenu);
        EnterScene(Scene::Arena);
        ASSERT_TRUE(RunUntilReal([] {
            auto current = BaseMenuScene::Current();
            return current.alive() && current->StaticDataReadyTriggered();
        })) << "the arena never got ready";
        // The cast yields null if another scene is current. The pointer does not own the scene and
        // is good until the scene changes.
        arena = dynamic_cast<Arena*>(BaseMenuScene::Current().get());
        ASSERT_NE(arena, nullptr);
    }
    // Looks the button up in the arena open now; a reference taken before another OpenArena
    // belongs to the earlier scene.
    GameModeControl& Mode(MatchType mode) { return *arena->_gameModeButtons.at(mode); }

    Arena* arena = nullptr;
};

TEST(GameModeControlTest, SecondsReadAsMinutesAndSeconds) {
    // The values lie on both sides of the minute: 59 stays "00:59", while 61 is one minute and one
    // second, "01:01".
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {30, "00:30"}, {59, "00:59"}, {61, "01:01"}, {600, "10:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameModeControl::SecondsToText(seconds), text) << seconds;
}

TEST_F(ArenaTest, EachModeShowsItsRulesLastFirstAndLocksBelowItsLevel) {
    for (const int level : {1, 4, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenArena(level);
        for (const auto mode : {MatchType::Skirmish, MatchType::Battle, MatchType::Warfare}) {
            SCOPED_TRACE(ToString(mode));
            GameModeControl& button = Mode(mode);
            const int needed = ResourceManager::Singleton()->GetFeatureMinLevel(button._feature);
            EXPECT_EQ(button.MinLevelRequired(), needed);
            // The comparison is strict: if a mode needs level 4, a player of level 4 may enter and
            // one of level 3 may not.
            const bool locked = level < needed;
            EXPECT_EQ(button.Locked(), locked);
            EXPECT_EQ(button._lockedIcon->activeSelf(), locked);
            if (locked) {
                EXPECT_EQ(button._lockedCaption->text(), "Unlocks at level " + std::to_string(needed));
            }
            EXPECT_EQ(button._buttonComponent->IsInteractable(), !locked);
            // A lock is kept apart from the status: a locked mode still reads Interactable here,
            // while its button component refuses input.
            EXPECT_EQ(button.Status(), Status::Interactable);
            // Each rule's label stands in front of those of the rules before it in the preset.
            const std::string& rules = button._descriptionLabel->text();
            // npos stands for "no rule seen yet", so the first label is just located. With rules
            // A, B and C in the preset the text reads C, B, A, and each position found has to be
            // smaller than the one before.
            std::size_t previous = std::string::npos;
            for (const auto& [modifier, amount] : Vexlings::Models::MatchPresetParameters::GetPreset(mode).RuleModifiers()) {
                // The label is made from the same modifier and amount as the preset's entry, so a
                // change of wording or amount does not break the test.
                const auto at = rules.find(Vexlings::Scripts::Battlefield::Rule::Create(modifier, amount)->Label());
                ASSERT_NE(at, std::string::npos);
                if (previous != std::string::npos) {
                    EXPECT_LT(at, previous);
                }
                previous = at;
            }
        }
    }
}

// Level 12 is used so that no lock stands in the way of the search.
TEST_F(ArenaTest, ASearchMovesTheButtonsThroughTheirStatusesAndTimesTheWait) {
    OpenArena(12);
    auto& session = lobby->Matchmaking();
    arena->StartLookingForAMatch(&Mode(MatchType::Battle));
    ASSERT_TRUE(RunUntilReal([&] { return Mode(MatchType::Battle).Status() == Status::Processing; })) << "the search never started";
    const auto starts = backend->Captured().Requests("POST", "/api/matchmaking/start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Body, "33") << "a battle against a random online opponent, in the arena";
    EXPECT_EQ(arena->_headerTitle->text(), "Battle");
    EXPECT_EQ(arena->_headerSubtitle->text(), Mode(MatchType::Battle).ModeDescription);
    GameModeControl& battle = Mode(MatchType::Battle);
    EXPECT_EQ(battle._averageWaitTimeLabel->text(), "average wait time 00:30");
    // Waits for the first full second, so that the elapsed time and the bar below are read at a
    // known point.
    ASSERT_TRUE(RunUntilReal([&] { return battle._timerLabel->text() == "00:01"; })) << "the timer never moved";
    EXPECT_EQ(battle.ElapsedSeconds(), 1);
    // The bar fills in proportion to the average wait of 30 s: after one second it is at 1/30,
    // about 0.033, and it must stay under 2/30, about 0.067, until the next. The 0.001 absorbs
    // rounding.
    EXPECT_GT(battle._progressBar->fillAmount(), 1.0f / 30.0f - 0.001f);
    EXPECT_LT(battle._progressBar->fillAmount(), 2.0f / 30.0f);

    // The buttons' moves take 0.7 s.
    RunUntilReal([] { return false; }, 60);

    struct Expected {
        MatchType mode;
        Status status;
        float y;
        bool progress;
        bool description;
        bool interactable;
        Engine::Color iconColour;
        bool greyscale;
    };
    const auto red = GameModeControl::_cancelColor;
    const auto white = Engine::Color::white();
    // While searching, the chosen mode keeps its place and trades its description for the progress
    // display, with the icon in the cancel colour. The other two slide 1400 units down and turn
    // grey. None of the three button components takes input.
    const Expected searching[] = {
        {MatchType::Skirmish, Status::Hidden, -1400.0f, false, false, false, white, true},
        {MatchType::Battle, Status::Processing, 0.0f, true, false, false, red, false},
        {MatchType::Warfare, Status::Hidden, -1400.0f, false, false, false, white, true},
    };
    const Expected reset[] = {
        {MatchType::Skirmish, Status::Interactable, 0.0f, false, true, true, white, false},
        {MatchType::Battle, Status::Interactable, 0.0f, false, true, true, white, false},
        {MatchType::Warfare, Status::Interactable, 0.0f, false, true, true, white, false},
    };
    const auto check = [&](const Expected& e) {
        SCOPED_TRACE(ToString(e.mode));
        GameModeControl& button = Mode(e.mode);
        EXPECT_EQ(button.Status(), e.status);
        // Within one unit, as the move is animated and need not end on the exact number.
        EXPECT_NEAR(button.GetComponent<Engine::RectTransform>()->anchoredPosition().y, e.y, 1.0f);
        EXPECT_EQ(button._progressGameObject->activeSelf(), e.progress);
        EXPECT_EQ(button.DescriptionVisible(), e.description);
        EXPECT_EQ(button._buttonComponent->IsInteractable(), e.interactable);
        EXPECT_EQ(button._gameModeIcon->color(), e.iconColour);
        // An empty reference stands for no special material, which is how a coloured icon is told
        // from a grey one.
        EXPECT_EQ(button._gameModeIcon->material(), e.greyscale ? ResourceManager::Singleton()->UiGrayscaleMaterial
                                                                : vx::ObjectRef<Engine::UiMaterial>{});
    };
    for (const auto& e : searching) check(e);

    arena->StopLookingForAMatch(nullptr);
    // The stop goes through the backend, so the session ends some time after the call.
    ASSERT_TRUE(RunUntilReal([&] { return !session.IsLookingForMatch(); })) << "the search never stopped";
    // The condition is never true, so this just lets time pass for the buttons to move back before
    // their positions are compared.
    RunUntilReal([] { return false; }, 60);
    for (const auto& e : reset) check(e);
    EXPECT_EQ(battle._progressBar->fillAmount(), 0.0f);
    EXPECT_EQ(arena->_headerTitle->text(), "Arena");
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
}

// While a search runs, the back key goes to the search and the scene stays; the next press leaves
// for the main menu.
TEST_F(ArenaTest, TheBackKeyStopsASearchFirstThenLeaves) {
    OpenArena(12);
    auto& session = lobby->Matchmaking();
    arena->StartLookingForAMatch(&Mode(MatchType::Skirmish));
    ASSERT_TRUE(RunUntilReal([&] { return Mode(MatchType::Skirmish).Status() == Status::Processing; }));
    arena->RunBackAction();
    // The second press has to wait for this, or it could still meet a running search.
    ASSERT_TRUE(RunUntilReal([&] { return !session.IsLookingForMatch(); })) << "the search never stopped";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
    EXPECT_TRUE(Vexlings::Game::Utils::ExecutionFlow::IsActive(Scene::Arena));
    EXPECT_EQ(Mode(MatchType::Skirmish).Status(), Status::Interactable);
    arena->RunBackAction();
    ASSERT_TRUE(RunUntilReal([] { return Vexlings::Game::Utils::ExecutionFlow::IsActive(Scene::MainMenu); })) << "the arena stayed";
    // Still one stop request: leaving without a search sends no second one.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
}

TEST_F(ArenaTest, AFoundMatchSendsTheContentOffTheScreen) {
    OpenArena(12);
    // Taken before the event, because the reference is later used to notice that the object has
    // been destroyed.
    vx::ObjectRef<Engine::SceneObject> content(arena->_windowContent->gameObjectPtr());
    const float headerY = arena->_header->GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    // The event is raised directly, so no opponent or match from the hub is needed.
    Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(lobby->Matchmaking().MatchFound);
    // The content fades out in 1 s and goes; the header rises for 5 s.
    ASSERT_TRUE(RunUntilReal([&] { return !content.alive(); })) << "the content stayed";
    // Read as soon as the content is gone, about 1 s into a rise of 5 s, so the header must have
    // left its start but not yet reached 2000.
    const float risen = arena->_header->GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    EXPECT_GT(risen, headerY);
    EXPECT_LT(risen, 2000.0f) << "still on its way";
    EXPECT_GT(arena->_imageModePanel->gameObjectPtr()->parentPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 1000.0f);
}

} // namespace
