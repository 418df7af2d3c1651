#include "ui/toolkit/advisor/HintCollection.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "menus/framework/BaseMenuScene.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/servers/DeviceBootTest.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::HintCollection;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::HintCollections;

// A section: its name and, per hint, whether the hint counts as one more dot.
struct Section {
    std::string name;
    std::vector<bool> dots;
};

// A collection as a scene holds it: sections as children of its object, each a group of hints, or a
// hint standing alone.
vx::ObjectRef<HintCollection> MakeCollection(HintCollections identifier, const std::vector<Section>& sections, int minLevel = 1,
                                             const std::string& name = "Hints") {
    auto root = Engine::SceneObject::Create(name);
    auto collection = root->AddComponent<HintCollection>();
    collection->Identifier = identifier;
    collection->_minLevelToShow = minLevel;
    for (const auto& section : sections) {
        auto group = Engine::SceneObject::Create(section.name, root.get());
        if (section.dots.empty()) {
            group->AddComponent<Hint>()->Message = section.name;
            continue;
        }
        for (std::size_t i = 0; i < section.dots.size(); ++i) {
            auto hint = Engine::SceneObject::Create(section.name + " " + std::to_string(i + 1), group.get())->AddComponent<Hint>();
            hint->Message = section.name + " " + std::to_string(i + 1);
            hint->IncrementsCompletionDot = section.dots[i];
        }
    }
    return collection;
}

class HintCollectionTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        HintCollection::ResetSceneHints();
        game.reset();
    }
    std::shared_ptr<Vexlings::Models::PlayerFull> LogIn(int experience, HintCollections viewed = HintCollections::None) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetName("Tester");
        player->ExperiencePoints = experience;
        player->HintStatus = viewed;
        AuthenticationManager::SetLoggedInPlayer(player);
        return player;
    }
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// Sections chain their hints in hierarchy order with step dots counted by the hints that increment
// them; a child that is itself a hint is a section of one, without dots.
TEST_F(HintCollectionTest, SectionsChainTheirHintsWithStepDots) {
    auto hints = MakeCollection(HintCollections::Arena, {{"Help", {true, false, true}}, {"Alone", {}}});
    Hint* first = (*hints)["Help"];
    std::vector<std::pair<int, int>> dots;
    for (Hint* hint = first; hint; hint = hint->Next.get()) dots.emplace_back(hint->Index, hint->GroupHints);
    EXPECT_EQ(dots, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {2, 2}}));
    EXPECT_EQ(first->Collection.get(), hints.get());
    Hint* alone = (*hints)["Alone"];
    EXPECT_EQ(alone->Index, 1);
    EXPECT_EQ(alone->GroupHints, 1);
    EXPECT_FALSE(alone->Next.alive());
    EXPECT_FALSE(hints->HasSection("Intro"));
    EXPECT_THROW((*hints)["Intro"], Vexlings::Exceptions::ElementNotFoundException);
    EXPECT_FALSE(Riruva::ShowHint("Intro")) << "the scene has no collection yet";
    EXPECT_TRUE(game->Log().Contains("Unable to show a hint named 'Intro'"));
}

// The scene collection is the one with the highest minimum level the player has reached; panels'
// collections never are; the intro waits for the prerequisites and shows only once unviewed.
TEST_F(HintCollectionTest, TheSceneCollectionAndTheIntroFollowThePlayersLevelAndStatus) {
    struct Case {
        const char* name;
        int experience;
        const char* expected;
    };
    for (const Case c : {Case{"level 7", 1500, "Level five"}, Case{"level 3", 300, "Level one"}}) {
        SCOPED_TRACE(c.name);
        HintCollection::ResetSceneHints();
        LogIn(c.experience);
        std::vector<vx::ObjectRef<HintCollection>> made = {
            MakeCollection(HintCollections::PlayerProfilePanel, {{"Intro", {true}}}, 0, "Panel"),
            MakeCollection(HintCollections::MainMenuIntro, {{"Intro", {true}}}, 1, "Level one"),
            MakeCollection(HintCollections::MainMenuFriends, {{"Intro", {true}}}, 5, "Level five"),
        };
        for (const auto& hints : made) hints->Initialize();
        ASSERT_TRUE(HintCollection::SceneHints().alive());
        EXPECT_EQ(HintCollection::SceneHints()->gameObject()->name(), c.expected);
        for (const auto& hints : made) Engine::DestroyImmediate(hints->gameObject());
    }

    auto player = LogIn(0);
    auto ranked = MakeCollection(HintCollections::RankedDetails, {{"Intro", {true}}});
    ranked->_prerequisites = HintCollections::MainMenuIntro;
    EXPECT_FALSE(ranked->ShouldBeShown()) << "the main menu's intro is not viewed yet";
    player->HintStatus = HintCollections::MainMenuIntro;
    EXPECT_TRUE(ranked->ShouldBeShown());
    player->HintStatus = HintCollections::MainMenuIntro | HintCollections::RankedDetails;
    EXPECT_FALSE(ranked->ShouldBeShown()) << "viewed";
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_FALSE(ranked->ShouldBeShown()) << "nobody logged in";
    EXPECT_FALSE(ranked->IsAlreadyViewed());
}


// Inside a battle only the replay booth's collection may show its intro; the others count as viewed.
TEST(HintCollectionInBattleTest, OnlyTheReplayBoothsIntroMayShowInABattle) {
    Vexlings::Testing::HeadlessBattle battle;
    battle.Start(Vexlings::Testing::HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    AuthenticationManager::SetLoggedInPlayer(player);
    auto menuIntro = MakeCollection(HintCollections::MainMenuIntro, {{"Intro", {true}}});
    auto booth = MakeCollection(HintCollections::ReplayBooth, {{"Intro", {true}}});
    EXPECT_TRUE(menuIntro->IsAlreadyViewed());
    EXPECT_FALSE(menuIntro->ShouldBeShown());
    EXPECT_FALSE(booth->IsAlreadyViewed());
    EXPECT_TRUE(booth->ShouldBeShown());
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// A menu scene with its hint collection, as a level-1 player meets it on the development backend.
class SceneIntroTest : public Vexlings::Testing::DeviceBootTest {
protected:
    class IntroMenuScene final : public Engine::ComponentBase<IntroMenuScene, BaseMenuScene> {
    public:
        bool RequiresLobbyConnection() const override { return false; }
    };

    // A start of the game: the splash logs in and loads the static data.
    void Boot() override {
        DeviceBootTest::Boot();
        Engine::SceneManager::RegisterScene(Vexlings::Game::Utils::ToString(Scene::MainMenu), [](Engine::Scene) {
            Engine::SceneObject::Create("MainMenu")->AddComponent<IntroMenuScene>();
            MakeCollection(HintCollections::MainMenuIntro, {{"Intro", {true, true}}, {"Help", {true}}});
        });
        ASSERT_TRUE(RunUntil([] {
            return AuthenticationManager::IsLoggedIn() && Vexlings::Game::Data::GameData::IsCurrentlyInstanced() &&
                   Vexlings::Game::Data::GameData::Singleton()->StaticDataStatus() ==
                       Vexlings::Game::Data::LoadingStatus::FullyLoaded;
        }));
    }
    // Opens the menu scene and waits for its start.
    void EnterMenu() {
        ExecutionFlow::Load(Scene::MainMenu, true);
        ASSERT_TRUE(RunUntil([] {
            const auto current = BaseMenuScene::Current();
            return current.alive() && ExecutionFlow::IsActive(Scene::MainMenu) && current->StaticDataReadyTriggered();
        }));
        RunUntil([] { return false; }, 10);
    }
    static std::string Said() { return Riruva::CurrentHintMessage().value_or("<nothing>"); }
    static bool Displayed() {
        const auto hint = Riruva::HintCurrentlyShown();
        return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed;
    }
    std::size_t SavedStatuses() { return backend->Captured().Requests("POST", "/api/player/savehintsstatus").size(); }
};

// The intro shows once the scene has started; leaving its last hint saves the new hint status on
// the server once; neither a second visit nor a restart of the game shows it again.
TEST_F(SceneIntroTest, ALevelOnePlayerSeesTheScenesIntroOnceAndTheServerKeepsIt) {
    ASSERT_EQ(AuthenticationManager::LoggedInPlayer()->Level(), 1);
    EnterMenu();
    ASSERT_TRUE(RunUntil(&Displayed));
    EXPECT_EQ(Said(), "Intro 1");
    // The device's back button moves on, as a tap on the balloon would.
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueFrameBreak();
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    ASSERT_TRUE(RunUntil([] { return Displayed() && Said() == "Intro 2"; }));
    EXPECT_EQ(SavedStatuses(), 0u) << "not before the last hint is left";
    Riruva::ProceedAfterExternalEvent();
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    ASSERT_TRUE(RunUntil([&] { return SavedStatuses() > 0; }));
    RunUntil([] { return false; }, 30);
    const auto saved = backend->Captured().Requests("POST", "/api/player/savehintsstatus");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Body, "8192");
    EXPECT_EQ(saved[0].Status, 200);
    EXPECT_TRUE(vx::HasFlag(AuthenticationManager::LoggedInPlayer()->HintStatus, HintCollections::MainMenuIntro));

    // Marking it again sends nothing; a second visit shows nothing.
    HintCollection::SceneHints()->SetAsViewed();
    EnterMenu();
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    EXPECT_EQ(SavedStatuses(), 1u);

    // The next start logs in again: the player the server sends has seen the intro.
    Boot();
    EXPECT_TRUE(vx::HasFlag(AuthenticationManager::LoggedInPlayer()->HintStatus, HintCollections::MainMenuIntro));
    EnterMenu();
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    EXPECT_EQ(SavedStatuses(), 0u);
    // Its help still opens on demand.
    EXPECT_TRUE(Riruva::ShowHint("Help"));
    ASSERT_TRUE(RunUntil(&Displayed));
    EXPECT_EQ(Said(), "Help 1");
    EXPECT_TRUE(shownErrors.empty());
}

} // namespace
