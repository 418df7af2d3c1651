// The match set-up as the game drives it: its status worked out by its rules, the guard's texts for
// another match and for an older one, the rematch flag, the panel's minimum times, and a local
// match against the computer from its start to the battle, the computer's side drawn at random.

#include "lobby/MatchSetup.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchStatus.h"
#include "lobby/OpponentSetup.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/OnlineBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::ApiProxy::MatchSetupStatus;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::OpponentType;
using Vexlings::Testing::HeadlessBattle;
using Record = std::shared_ptr<Vexlings::Models::Match>;
using RecordHandler = std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<Record>>;

// Turns the guard's exception into its text so that a test can compare it word for word. An empty
// result means the guard let the id pass. An exception of another type is not caught here and
// fails the test.
std::string GuardRefusal(std::int32_t matchId) {
    try {
        MatchSetup::ThrowExceptionIfAnotherOneIsBeingPlayed(matchId);
    } catch (const vx::InvalidOperationException& error) {
        return error.what();
    }
    return "";
}

// The match id is given twice, so a test that starts Found(7) expects 7 both as the match's id and
// as the first match of its streak. The 2 between them is the other player's id.
std::shared_ptr<Messages::MatchCreationMessage> Found(std::int32_t matchId) {
    return std::make_shared<Messages::MatchCreationMessage>(Messages::BinaryMessageType::MatchFound, matchId, 2, matchId);
}

// A match whose record is fetched, then configured; resumed past its set-up it goes straight to the
// battle, and once ended awaits a rematch.
TEST(MatchSetupTest, TheStatusFollowsItsRulesAndTheGuardRefusesAnotherOrAnOlderMatch) {
    HeadlessBattle battle;
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::NotPlaying);
    EXPECT_EQ(MatchSetup::Id(), std::nullopt);
    // With no match in place the guard has nothing to compare against, so the id passes.
    EXPECT_EQ(GuardRefusal(3), "");

    RecordHandler pending;
    // The fetch passed in only stores its handler, so the set-up stays in InitialLoadingFromServer
    // until the test completes the request by hand. This lets the loading state be checked without
    // a server or a race against time.
    MatchSetup::StartMatch(Found(7), [&](RecordHandler handler) { pending = handler; }, nullptr);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::InitialLoadingFromServer);
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(7));
    EXPECT_EQ(MatchSetup::FirstMatchOfTheStreak(), std::optional<std::int32_t>(7));
    // 8 is newer than 7 and is still refused: until the match in place awaits a rematch, a
    // different id is turned away whatever its age. The text carries the status, so the same
    // refusal reads differently at each stage below.
    EXPECT_EQ(GuardRefusal(8), "Server initiated a new match (8) but there is another one already in place (7, InitialLoadingFromServer)");
    EXPECT_EQ(GuardRefusal(7), "") << "the same match passes";

    auto record = HeadlessBattle::HotseatRecord(7);
    // Must be set before the record is delivered: a Started match skips the selection scenes,
    // while one still InSetup would wait for the player's choices.
    record->Status = Vexlings::Models::MatchStatus::Started;
    // The handler is driven through a request's life in order, started and then succeeded. No
    // frame runs before the checks that follow, so the move to Configuring happens inside the
    // success call itself.
    Vexlings::Game::Utils::CallbacksExtensions::Start(pending);
    Vexlings::Game::Utils::CallbacksExtensions::SucceedWithResult(pending, record);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Configuring);
    EXPECT_EQ(battle.Log().Count("Setting new current match (7) [_matchIdToBeLoaded: 7, _firstMatchOfTheStreak: 7]"), 1);
    EXPECT_EQ(GuardRefusal(8), "Server initiated a new match (8) but there is another one already in place (7, Configuring)");
    EXPECT_FALSE(MatchSetup::CanStartNewMatch());

    // Past its set-up: the battle, once the 3.5 s of an unknown record are over.
    const double configured = Engine::Time::unscaledTimeAsDouble();
    // The wait ends as soon as a battle exists. The limit makes a set-up that stalls fail the test
    // instead of hanging it.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 400));
    EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - configured, 3.5, 0.2);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Playing);
    EXPECT_EQ(GuardRefusal(9), "Server initiated a new match (9) but there is another one already in place (7, Playing)");

    // The battle is still loaded at this point, so it is the request for a rematch that moves the
    // status from Playing to AwaitingRematch and frees the way for a new match.
    MatchSetup::AskForRematch(nullptr, false);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::AwaitingRematch);
    EXPECT_TRUE(MatchSetup::CanStartNewMatch());
    // While a rematch is awaited the guard goes by age: against match 7, 6 is older and refused, 9
    // is newer and passes. -3 is also below 7 but passes, so ids of local matches must stay exempt
    // from the comparison.
    EXPECT_EQ(GuardRefusal(6), "Server initiated a new match (6) but it's older than the one currently active (7, AwaitingRematch)");
    EXPECT_EQ(GuardRefusal(9), "") << "a newer match";
    EXPECT_EQ(GuardRefusal(-3), "") << "a local match";

    // Replacing the set-up by itself logs and clears nothing.
    const int lines = battle.Log().Count("Setting new current match");
    // The count is compared with the one taken just before, because starting match 7 has already
    // logged this text once.
    MatchSetup::SetCurrent(MatchSetup::Current());
    EXPECT_EQ(battle.Log().Count("Setting new current match"), lines);
    MatchSetup::ClearMatchSetup(true);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::NotPlaying);
}

TEST(MatchSetupTest, TheMatchStartingPanelShowsForTheMinimumTimeOfItsKindOfMatch) {
    // Each row pairs a kind of opponent with the seconds expected for it. An empty kind stands for
    // a record that has not arrived yet and is passed to the set-up as null.
    const struct {
        std::optional<OpponentType> known;
        float seconds;
    } cases[] = {{std::nullopt, 3.5f},
                 {OpponentType::RandomOnlineOpponent, 3.5f},
                 {OpponentType::FriendUponInvite, 3.5f},
                 {OpponentType::LocalAi, 1.5f},
                 {OpponentType::LocalHuman, 1.5f},
                 {OpponentType::TutorialLocalAi, 0.0f},
                 {OpponentType::DebuggingLocalAi, 0.0f}};
    for (const auto& row : cases) {
        auto record = HeadlessBattle::HotseatRecord();
        if (row.known) record->OpponentType = *row.known;
        // Exact comparison of floats is sound here: 3.5, 1.5 and 0 have exact binary forms.
        EXPECT_EQ(MatchSetup::MinimumPanelTime(row.known ? record.get() : nullptr), row.seconds)
            << (row.known ? ToString(*row.known) : std::string("unknown"));
    }
}

// A local match against the computer: a record of its own (ids below 0) delivered before the start
// returns, the race and skin scene 1.5 s later (0.25 s more when the panel showed), and the
// player's confirmation in the weapons scene draws the computer's side from the player's own
// collection and loads the battle, which starts.
TEST(MatchSetupTest, ALocalMatchAgainstTheComputerReachesTheBattleWithTheComputersSideDrawn) {
    Vexlings::Testing::OnlineBattle online("localmatch");
    ASSERT_TRUE(online.LogInWithSampleData());
    HeadlessBattle& battle = online.battle;
    // The scenes are registered with empty loaders so that the flow can enter them without their
    // content. This has to come before the match starts, since the set-up loads the first one by
    // itself.
    for (const char* scene : {"RaceSkinSelection", "WeaponsSelection"}) Engine::SceneManager::RegisterScene(scene, [](Engine::Scene) {});
    const auto me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The computer is a copy of the logged-in player, which is why its drawn race and weapons can
    // be checked against the player's own collection further down.
    const auto computer = Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Computer");

    // Read before the match starts, so the measured wait covers the whole set-up.
    const double started = Engine::Time::unscaledTimeAsDouble();
    const auto record = MatchSetup::StartNewLocalMatch(computer, Vexlings::Models::MatchType::Skirmish, OpponentType::LocalAi, false);
    EXPECT_LT(record->Id(), 0);
    EXPECT_LT(record->LeftComposition->Id(), 0);
    EXPECT_LT(record->RightComposition->Id(), 0);
    EXPECT_EQ(record->LeftPlayerId, me->Id());
    EXPECT_EQ(record->Status, Vexlings::Models::MatchStatus::InSetup);
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Configuring) << "the record was at hand";
    EXPECT_EQ(MatchSetup::Id(), std::optional<std::int32_t>(record->Id()));
    const auto setup = MatchSetup::Current();
    ASSERT_NE(setup->MainOpponent(), nullptr);
    EXPECT_TRUE(setup->MainOpponent()->IsLocal);
    EXPECT_TRUE(setup->SecondOpponent()->IsLocal);
    // Compared by address: while the player's side is being configured, Config() gives that very
    // object and not a copy, so writes through it reach the match.
    EXPECT_EQ(&MatchSetup::Config(), setup->MainOpponent());

    ASSERT_TRUE(battle.RunUntil([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }, 200));
    const double waited = Engine::Time::unscaledTimeAsDouble() - started;
    // The lower bound is the 1.5 s minimum less 0.05 s of slack. The upper one is 1.5 + 0.25 =
    // 1.75 s for the case where the panel showed, plus 0.1 s.
    EXPECT_GE(waited, 1.45);
    EXPECT_LE(waited, 1.85);

    // The selection scenes' choices, then the confirmation in the weapons scene.
    Vexlings::Game::ApiProxy::OpponentSetup::AssignRandomComposition(setup->MainOpponent()->Composition(), false,
                                                                    Vexlings::Models::FortressCategory::All, std::nullopt);
    ExecutionFlow::Load(Scene::WeaponsSelection);
    ASSERT_TRUE(battle.RunUntil([] { return ExecutionFlow::IsActive(Scene::WeaponsSelection); }, 20));
    // Checked just before the confirmation, to show that the computer's side is drawn by that step
    // and not already when the match starts.
    EXPECT_FALSE(setup->SecondOpponent()->IsFullyConfigured());
    // No frame runs between this call and the checks below, so the draw has to be finished when it
    // returns.
    setup->MainOpponent()->UpdateMatchSettings(std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>());
    EXPECT_EQ(MatchSetup::Current()->CurrentOpponentToConfigure(), setup->SecondOpponent());
    const auto& drawn = *setup->SecondOpponent()->Composition();
    // This must hold before the race and weapons are read, because both are dereferenced below and
    // would be empty on a side that is not configured.
    ASSERT_TRUE(setup->SecondOpponent()->IsFullyConfigured());
    namespace Possessions = Vexlings::Models::Extensions::PlayerPossessionsExtensions;
    const auto races = Possessions::GetAvailableRaces(*me);
    EXPECT_TRUE(std::any_of(races.begin(), races.end(), [&](const auto& race) { return race->Id() == *drawn.RaceId; }));
    const auto weapons = Possessions::GetAvailableWeapons(*me);
    for (const auto& [animal, weapon] : *drawn.WeaponsIds)
        EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(), [&](const auto& owned) { return owned->Id() == weapon; }));

    ASSERT_TRUE(battle.RunUntilServed([&] {
        const auto* match = battle.Match();
        // The order of the conditions matters: the match is null until the battle has loaded, and
        // its status is read only once it is fully initialized.
        return match && match->FullyInitialized() && match->Status()->Current() == MatchStatuses::Turn;
    }, 3000));
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Playing);
}

// Confirming the player's side of an online match sends its composition to the server under the
// match's id, with the fortress's id but not the fortress itself, which is back once answered.
TEST(MatchSetupTest, ConfirmingAnOnlineSidePostsItsSetUpWithoutTheFortressObject) {
    Vexlings::Testing::OnlineBattle online("onlineconfirm");
    ASSERT_TRUE(online.LogInWithSampleData());
    Engine::SceneManager::RegisterScene("RaceSkinSelection", [](Engine::Scene) {});
    const auto me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The id comes from the backend's own seed data, so the set-up is posted to a match the server
    // has.
    const int matchId = online.backend.Server().Options().SeedMatchId;
    auto record = std::make_shared<Vexlings::Models::Match>();
    record->SetId(matchId);
    record->LeftPlayer = me;
    record->LeftPlayerId = me->Id();
    record->RightPlayerId = online.backend.Account(1).PlayerId;
    record->RightPlayer = Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Veteran");
    // The copy is given the second account's id so that the player object and RightPlayerId name
    // the same opponent.
    record->RightPlayer->SetId(record->RightPlayerId);
    record->LeftComposition = std::make_shared<Vexlings::Models::Composition>();
    record->RightComposition = std::make_shared<Vexlings::Models::Composition>();
    record->OpponentType = OpponentType::RandomOnlineOpponent;
    record->MatchType = Vexlings::Models::MatchType::Skirmish;
    MatchSetup::ConfigureNewMatch(record);
    const auto setup = MatchSetup::Current();
    EXPECT_FALSE(setup->SecondOpponent()->IsLocal) << "the other side plays on its own device";
    const auto composition = setup->MainOpponent()->Composition();
    Vexlings::Game::ApiProxy::OpponentSetup::AssignRandomComposition(composition, false, Vexlings::Models::FortressCategory::All,
                                                                    std::nullopt);
    // Kept aside before the confirmation, because the composition's own member is null while the
    // request is under way. The last check compares against this very object, not one with an
    // equal id.
    const auto fortress = composition->Fortress;
    ASSERT_NE(fortress, nullptr);
    bool ended = false;
    auto confirmed = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
    // A finally handler runs on success and on failure alike, so the wait below ends either way.
    // The posted body is what shows that the request was made.
    confirmed->AddFinallyHandler([&] { ended = true; });
    setup->MainOpponent()->UpdateMatchSettings(confirmed);
    // Checked straight after the call, with no frame in between: the fortress is detached as part
    // of confirming, not later when the request goes out.
    EXPECT_EQ(composition->Fortress, nullptr) << "only the id goes out";
    ASSERT_TRUE(online.battle.RunUntilServed([&] { return ended; }, 600));
    EXPECT_EQ(composition->Fortress, fortress);
    std::string body;
    for (const auto& request : online.backend.Captured().Requests())
        if (request.Path == "/api/match/" + std::to_string(matchId) + "/setup") body = request.Body;
    ASSERT_FALSE(body.empty());
    EXPECT_NE(body.find("\"FortressId\":" + std::to_string(fortress->Id())), std::string::npos) << body;
    // The closing quote in the searched text matters: "FortressId": does not contain "Fortress":,
    // so the id may be present while the object must not be.
    EXPECT_EQ(body.find("\"Fortress\":"), std::string::npos) << body;
}

} // namespace

namespace {

// The weapons scene's writes into the side being configured: an entry writes its weapon's id, an
// entry without a weapon takes the animal's away, animals left out keep theirs, and none clears
// them all; three weapons count as configured only while the player may use each.
TEST(MatchSetupTest, TheSidesWeaponsAreWrittenByAnimalAndCountOnlyWhenUsable) {
    Vexlings::Testing::OnlineBattle online("sideweapons");
    ASSERT_TRUE(online.LogInWithSampleData());
    Engine::SceneManager::RegisterScene("RaceSkinSelection", [](Engine::Scene) {});
    const auto me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer();
    MatchSetup::StartNewLocalMatch(Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Computer"),
                                   Vexlings::Models::MatchType::Skirmish, OpponentType::LocalAi, false);
    // A reference into the current set-up, so everything written below lands in the match's own
    // composition. It holds only as long as that set-up stays in place.
    auto& side = MatchSetup::Config();
    using Vexlings::Models::AnimalType;
    using Weapons = Vexlings::Game::ApiProxy::OpponentSetup::WeaponMap;
    using Ids = std::map<AnimalType, std::int32_t>;
    const auto weapon = [](std::int32_t id) { return Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Weapon>(id); };
    struct Step {
        const char* name;
        // Empty means the setter is given no map at all, which clears the weapons. That differs
        // from a map holding a null weapon, which removes one animal's entry.
        std::optional<Weapons> written;
        std::optional<Ids> ids;
    };
    // The steps build on each other and must keep their order. Small 1, Fat 2, Tall 9 loses Tall,
    // then Fat turns from 2 to 9 while Small keeps 1. After the clearing, one entry is enough to
    // create the map anew.
    const Step steps[] = {
        {"three weapons", Weapons{{AnimalType::Small, weapon(1)}, {AnimalType::Fat, weapon(2)}, {AnimalType::Tall, weapon(9)}},
         Ids{{AnimalType::Small, 1}, {AnimalType::Fat, 2}, {AnimalType::Tall, 9}}},
        {"Tall's taken away", Weapons{{AnimalType::Tall, nullptr}}, Ids{{AnimalType::Small, 1}, {AnimalType::Fat, 2}}},
        {"Fat's replaced", Weapons{{AnimalType::Fat, weapon(9)}}, Ids{{AnimalType::Small, 1}, {AnimalType::Fat, 9}}},
        {"none clears them", std::nullopt, std::nullopt},
        {"a first weapon makes the map", Weapons{{AnimalType::Small, weapon(2)}}, Ids{{AnimalType::Small, 2}}},
    };
    for (const auto& step : steps) {
        side.SetSelectedWeapons(step.written);
        EXPECT_EQ(side.Composition()->WeaponsIds, step.ids) << step.name;
        // Reads the stored ids back as weapon objects, so both directions are checked. After the
        // clearing the result must be empty as well, not a map without entries.
        const auto read = side.SelectedWeapons();
        EXPECT_EQ(read.has_value(), step.ids.has_value()) << step.name;
        if (read && step.ids) {
            for (const auto& [animal, id] : *step.ids) EXPECT_EQ(read->at(animal)->Id(), id) << step.name;
        }
    }
    // Small still holds weapon 2 from the last step, so these two entries complete the three that
    // count as configured.
    side.SetSelectedWeapons(Weapons{{AnimalType::Fat, weapon(1)}, {AnimalType::Tall, weapon(9)}});
    EXPECT_TRUE(side.AreWeaponsConfigured()) << "free weapons";
    // A weapon with a price the player has not paid does not count.
    std::int32_t locked = 0;
    for (const auto& candidate : Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::Weapon>())
        if (!Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(candidate.get())) locked = candidate->Id();
    // 0 means that no locked weapon turned up in the cache. The test stops here, as the check
    // below would have nothing to prove.
    ASSERT_NE(locked, 0);
    side.SetSelectedWeapons(Weapons{{AnimalType::Tall, weapon(locked)}});
    // Only Tall's entry was replaced and all three animals still have a weapon, so the refusal
    // that follows comes from the locked weapon and not from a missing one.
    EXPECT_EQ(side.Composition()->WeaponsIds->size(), 3u);
    EXPECT_FALSE(side.AreWeaponsConfigured());
}

} // namespace
