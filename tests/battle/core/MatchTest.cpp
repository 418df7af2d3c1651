#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/RecordedMatch.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Attack.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/OnlineBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "engine/core/Screen.h"
#include "tests/support/UiDriver.h"
#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"
#include "engine/platform/BuildSettings.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <memory>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::RecordedMatch;
using Vexlings::Models::AnimalType;
using Vexlings::Models::AttackType;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::HeadlessGame;

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        Vexlings::Testing::LoadEmptyBattleScene(*game);
    }
    void TearDown() override {
        game.reset();
        MatchSetup::SetCurrent(nullptr);
    }

    std::unique_ptr<HeadlessGame> game;
};

// Played in a real battle: 0 before the first turn, the turn's number during it, one past the last
// turn once the match has ended.
TEST(MatchInBattleTest, CurrentTurnNumberFollowsTheTurnsAndCountsOnePastTheEnd) {
    EXPECT_EQ(Match::CurrentTurnNumber(), 0) << "no controller";
    HeadlessBattle battle;
    auto record = HeadlessBattle::HotseatRecord();
    for (std::int16_t turn = 1; turn <= 2; ++turn)
        record->AttacksPerformed.push_back(*HeadlessBattle::AttackOf(turn, AttackType::Skip, 60 + turn));
    battle.Start(record);
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 100));
    EXPECT_EQ(Match::CurrentTurnNumber(), 0) << "no turn yet";
    Match& match = *battle.Match();
    ASSERT_TRUE(battle.RunUntil([&] {
        return match.FullyInitialized() && match.Status()->Current() == MatchStatuses::Turn && match.CurrentTurn() &&
               match.CurrentTurn()->TurnNumber == 3;
    }));
    EXPECT_EQ(Match::CurrentTurnNumber(), 3);

    // The right side loses its animals; the left side's next attack ends the match.
    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunUntil([&] { return match.Winner().alive(); }, 200));
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 3);
    shot->ShootingAnimal = AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 500));
    EXPECT_EQ(Match::CurrentTurnNumber(), 4);
}

// The controller registers its generator when it wakes; the generator takes the match id as its
// seed at the first draw and leaves with the controller.
TEST_F(MatchTest, OwnsTheMatchGeneratorWhileItLives) {
    EXPECT_EQ(MatchRandom::Current(), nullptr);
    Match* match = Match::Singleton();
    ASSERT_NE(MatchRandom::Current(), nullptr);
    try {
        Match::GetRandomNumber(1.0f);
        ADD_FAILURE() << "drew without a match id";
    } catch (const vx::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Nullable object must have a value.");
    }

    auto setup = std::make_shared<MatchSetup>(nullptr, nullptr);
    setup->MatchId = 4321;
    MatchSetup::SetCurrent(setup);
    Vexlings::Game::Utils::SeededRandom reference(4321);
    const float first = Match::GetRandomNumber(50.0f);
    EXPECT_EQ(first, static_cast<float>(reference.NextDouble() * 50.0));
    EXPECT_EQ(match->LastRandomNumber(), first);
    EXPECT_TRUE(game->Log().Contains("Match Random initialized with seed: 4321"));

    Match::Destroy();
    game->RunFrame(); // destruction takes effect at the end of the frame
    EXPECT_EQ(MatchRandom::Current(), nullptr);
    EXPECT_THROW(Match::GetRandomNumber(1.0f), vx::InvalidOperationException);
}

// An online match loads its record from the server again; when that fails the player may retry
// (here) or abandon (below, against the development backend).
TEST(MatchLoadingTest, AFailedRecordReloadAsksTheplayer) {
    HeadlessBattle battle;
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
    const std::string served = "[" + Vexlings::Models::Extensions::ToJson(record) + "]";
    auto calls = std::make_shared<std::atomic<int>>(0);
    battle.Backend().On("POST", "/api/match/some", [calls, served](const Vexlings::Testing::LoopbackHttpServer::Request&) {
        return ++*calls == 1 ? Vexlings::Testing::LoopbackHttpServer::Response{500, R"({"message":"down"})"}
                             : Vexlings::Testing::LoopbackHttpServer::Response{200, served};
    });
    battle.Start(record);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(battle.RunUntilServed([&] { return popups->IsVisible(); }, 600));
    EXPECT_EQ(battle.Log().Count("There has been a problem loading match data from web services"), 1);
    Match& match = *battle.Match();
    EXPECT_EQ(match.Status()->Current(), MatchStatuses::DataDownloading);
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.Status()->Current() >= MatchStatuses::AssetsLoading; }, 600));
    EXPECT_EQ(*calls, 2);
}

// Abandoning the reload prompt of the sample online match resigns it at the development backend:
// the prompt stays open until the server has answered, the loading ends without a failure and
// without loading the sides, and the battle is left.
TEST(MatchLoadingTest, AbandoningAFailedReloadResignsTheMatch) {
    Vexlings::Testing::OnlineBattle online("abandon");
    auto& backend = online.backend;
    auto& battle = online.battle;
    ASSERT_TRUE(online.LogInWithSampleData());
    const auto& player = backend.Account(0);

    backend.Faults().Answer("POST", "/api/match/some", 500, R"({"Message":"down"})");
    backend.Faults().Delay("POST", "/api/match/surrender", std::chrono::milliseconds(200));
    const auto record = RecordedMatch::Read(Vexlings::Testing::SampleDataDirectory() / "RecordedMatch.json");
    battle.Start(record);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(battle.RunUntilServed([&] { return popups->IsVisible(); }, 600));
    Match& match = *battle.Match();
    EXPECT_EQ(match.Status()->Current(), MatchStatuses::DataDownloading);
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    battle.RunFrame();
    EXPECT_TRUE(popups->IsVisible()) << "the prompt waits for the server";
    ASSERT_TRUE(battle.RunUntilServed([&] {
        auto lock = backend.State().Lock();
        return !backend.State().Surrenders.empty();
    }, 600));
    {
        auto lock = backend.State().Lock();
        ASSERT_EQ(backend.State().Surrenders.size(), 1u);
        EXPECT_EQ(backend.State().Surrenders[0]["PlayerId"], player.PlayerId);
        EXPECT_EQ(backend.State().Surrenders[0]["MatchId"], record->Id());
    }
    ASSERT_TRUE(battle.RunUntilServed([&] { return !popups->IsVisible(); }, 600));
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Match() == nullptr; }, 600)) << "the battle is left";
    EXPECT_EQ(battle.Log().Count("didn't complete successfully"), 0);
    EXPECT_EQ(backend.Captured().Requests("POST", "/api/match/some").size(), 1u) << "no retry";
}

// Sides that cannot be made (a side without its composition) stop the loading with a box that
// says so; the match stays in its asset loading.
TEST(MatchLoadingTest, SidesThatCannotBeMadeStopTheLoadingWithABox) {
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Screen::SetResolution(960, 540, false); };
    HeadlessBattle battle(options);
    Vexlings::Testing::UiDriver ui(battle.Game());
    auto record = HeadlessBattle::HotseatRecord();
    record->RightComposition = nullptr;
    battle.Start(record);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(battle.RunUntil([&] { return popups->IsVisible(); }, 600));
    battle.RunFrame();
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/TitleBar/Title"), "An error has occurred");
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/MessageView/Message"), "There has been a problem loading scene objects");
    ASSERT_NE(battle.Match(), nullptr);
    EXPECT_EQ(battle.Match()->Status()->Current(), MatchStatuses::AssetsLoading);
    battle.RunFrames(5);
    EXPECT_EQ(battle.Match()->Status()->Current(), MatchStatuses::AssetsLoading);
    EXPECT_GE(battle.Log().Count("There has been a problem loading scene objects"), 1);
}

// The battle as the first scene of a run, with no static data and nobody logged in: its loading
// logs in, loads the static data from the development backend, connects to the lobby and loads the
// battle again; the dying scene's loading stops there, and the new one plays the match.
TEST(MatchLoadingTest, AColdStartLoadsTheDataAndTheBattleAgain) {
    const std::string deviceAccount =
        Engine::BuildSettings::EnvironmentVariableName(Vexlings::Game::ApiProxy::AuthenticationManager::kDeviceAccountNameSetting);
    ::setenv(deviceAccount.c_str(), "Pilot", 1);
    {
        Vexlings::Testing::OnlineBattle online("coldstart");
        auto& battle = online.battle;
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        Vexlings::Models::Caching::Cache::Clear();
        ASSERT_FALSE(Vexlings::Game::ApiProxy::AuthenticationManager::IsLoggedIn());

        // Both sides in the sample fortress, of the sample race and skin, as the backend serves them.
        auto record = HeadlessBattle::SampleFortressRecord();
        const auto log = RecordedMatch::Start(record);
        ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 100));
        const vx::ObjectRef<Match> first(battle.Match());
        bool firstWentOn = false;
        ASSERT_TRUE(battle.RunUntilServed([&] {
            if (first.alive() && first->Status()->Current() > MatchStatuses::DataDownloading) firstWentOn = true;
            return !first.alive() && battle.Match() != nullptr;
        }, 20000));
        EXPECT_FALSE(firstWentOn) << "the dying scene's loading stopped";
        EXPECT_TRUE(Vexlings::Game::ApiProxy::AuthenticationManager::IsLoggedIn());
        EXPECT_EQ(Vexlings::Game::Data::GameData::Singleton()->StaticDataStatus(), Vexlings::Game::Data::LoadingStatus::FullyLoaded);
        EXPECT_TRUE(Vexlings::Game::ApiProxy::LobbyClient::Singleton()->IsConnected());
        EXPECT_EQ(battle.Log().Count("static data and lobby ready, loading it again"), 1);
        ASSERT_TRUE(battle.RunToLiveTurn(1, 20000)) << "the reloaded battle plays";
        EXPECT_EQ(battle.Log().Count("static data and lobby ready, loading it again"), 1);
    }
    ::unsetenv(deviceAccount.c_str());
}

// A cold start on a device that holds the static data from an earlier run, while the server cannot
// bring it up to date: the refresh's failure is told, and the battle plays with the data held.
TEST(MatchLoadingTest, AColdStartWhoseRefreshFailsPlaysWithTheDataHeld) {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    using Vexlings::Game::Data::DataLoadingSource;
    using Vexlings::Game::Data::GameData;
    const std::string deviceAccount = Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
    ::setenv(deviceAccount.c_str(), "Pilot", 1);
    {
        Vexlings::Testing::OnlineBattle online("coldrefresh");
        auto& battle = online.battle;
        auto& backend = online.backend;
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        Vexlings::Models::Caching::Cache::Clear();

        // An earlier run: logged in, the static data loaded and kept in the device's cache files.
        AuthenticationManager::Singleton()->StartLoginProcess();
        ASSERT_TRUE(battle.RunUntilServed([] { return AuthenticationManager::IsLoggedIn(); }, 4000));
        for (const auto source : {DataLoadingSource::FromCache, DataLoadingSource::FromApi}) {
            auto loaded = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<bool>>();
            GameData::Singleton()->LoadInitialData(source, false, loaded);
            ASSERT_TRUE(battle.RunUntilServed([&] { return loaded->IsEnded(); }, 4000));
            ASSERT_FALSE(loaded->HasFailed());
        }
        // This run: nothing loaded yet, newer data on the server, and the server failing to send it.
        GameData::Destroy();
        Vexlings::Models::Caching::Cache::Clear();
        battle.RunFrame();
        {
            auto lock = backend.State().Lock();
            backend.State().Static.Save("race", *backend.State().Static.Find("race", 1));
        }
        auto profile = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
        AuthenticationManager::Singleton()->GetPlayerInformation(profile, {});
        ASSERT_TRUE(battle.RunUntilServed([&] { return profile->IsEnded(); }, 4000));
        backend.Faults().Answer("GET", "/api/staticdata/version/*", 503, R"({"message":"maintenance"})", "application/json", -1);

        auto record = HeadlessBattle::SampleFortressRecord();
        const auto log = RecordedMatch::Start(record);
        ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 100));
        const vx::ObjectRef<Match> first(battle.Match());
        ASSERT_TRUE(battle.RunUntilServed([&] { return !first.alive() && battle.Match() != nullptr; }, 20000))
            << "the battle goes on to load itself again";
        EXPECT_TRUE(battle.Log().Contains("Unable to retrieve fresh static data from server."));
        EXPECT_TRUE(battle.Log().Contains("the battle plays with the data of the device"));
        EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), Vexlings::Game::Data::LoadingStatus::LoadedFromCacheOnly);
        ASSERT_TRUE(battle.RunToLiveTurn(1, 20000)) << "and plays";
        backend.Faults().Clear();
    }
    ::unsetenv(deviceAccount.c_str());
}

// While the match is set up, both sides' race and skin bundles are loaded whole; the next scene
// change lets them go.
TEST(MatchLoadingTest, TheSidesRaceBundlesAreHeldUntilTheNextSceneChange) {
    using Vexlings::Game::Utils::AssetBundleManager;
    HeadlessBattle battle;
    auto record = HeadlessBattle::HotseatRecord();
    battle.Start(record);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    const auto held = AssetBundleManager::CurrentlyFullyLoadedRaceBundles();
    ASSERT_GE(held.size(), 2u);
    for (const auto& name : held) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const std::string& n) { return n.rfind("skin_", 0) == 0; }));
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const std::string& n) { return n.rfind("race_", 0) == 0; }));

    Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
    Vexlings::Game::Utils::ExecutionFlow::Load(Vexlings::Game::Utils::Scene::MainMenu);
    ASSERT_TRUE(battle.RunUntil(
        [] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::MainMenu; }, 100));
    battle.RunFrames(2);
    for (const auto& name : held) {
        if (name.find("generic") == std::string::npos) {
            EXPECT_FALSE(AssetBundleManager::IsFullyLoaded(name)) << name;
        }
    }
}

// One player on both sides (a local match of a person against themself) loads and plays its turns
// side after side.
TEST(MatchLoadingTest, OnePlayerOnBothSidesStillLoads) {
    HeadlessBattle battle;
    auto record = HeadlessBattle::SkippedTurnsRecord(2);
    record->RightPlayer->SetId(1);
    for (auto& attack : record->AttacksPerformed) attack.AttackingPlayerId = 1;
    battle.Start(record);
    ASSERT_TRUE(battle.RunToLiveTurn(3));
    const Match& match = *battle.Match();
    ASSERT_EQ(match.PlayedTurns().size(), 3u);
    EXPECT_EQ(match.PlayedTurns()[0]->AttackingPlayer.get(), match.LeftOpponent().get());
    EXPECT_EQ(match.PlayedTurns()[1]->AttackingPlayer.get(), match.RightOpponent().get());
    EXPECT_EQ(match.PlayedTurns()[2]->AttackingPlayer.get(), match.LeftOpponent().get());
}

} // namespace
