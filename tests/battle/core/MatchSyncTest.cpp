#include "battle/core/Match.h"

#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/UiDriver.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Utils::SeededRandom;
using Vexlings::Models::AttackType;
using Vexlings::Models::DamageTarget;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The match's generator is seeded with the match id, draws double × max rounded to single
// precision, and every draw reaches the match log with its caller.
TEST(MatchSyncTest, RandomNumbersComeFromTheSeededGeneratorOfTheMatch) {
    EXPECT_THROW(Match::GetRandomNumber(1.0f), vx::InvalidOperationException);
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord(987654));
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    SeededRandom expected(987654);
    for (const float max : {1.0f, 10.0f, 255.0f}) {
        const float value = Match::GetRandomNumber(max);
        EXPECT_EQ(value, static_cast<float>(expected.NextDouble() * static_cast<double>(max)));
        EXPECT_EQ(battle.Match()->LastRandomNumber(), value);
    }
    const auto lines = battle.MatchLogLines();
    EXPECT_EQ(CountLines(lines, "Match Random initialized with seed: 987654"), 1);
    EXPECT_EQ(CountLines(lines, "Random requested by "), 3);
}

// Damage raises the running double total, healing lowers it; the turn records it on the damaged
// side (healing on the other side); non-finite amounts reach neither.
TEST(MatchSyncTest, AssignedDamageFeedsTheTotalAndTheTurn) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    auto left = match.LeftOpponent();
    auto right = match.RightOpponent();
    const double before = match.TotalDamage();
    match.AssignDamage(nullptr, right.get(), DamageTarget::Fortress, Damage(7.5f, DamageType::Impact));
    match.AssignDamage(nullptr, left.get(), DamageTarget::Animal, Damage(-5.0f, DamageType::Heal));
    match.AssignDamage(nullptr, left.get(), DamageTarget::Animal, Damage(std::numeric_limits<float>::quiet_NaN()));
    match.AssignDamage(nullptr, left.get(), DamageTarget::Animal, Damage(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(match.TotalDamage(), before + 7.5 - 5.0);
    const auto& turn = *match.CurrentTurn();
    EXPECT_EQ(turn.GetDamageReceived(right).Get(DamageTarget::Fortress, DamageType::Impact), 7.5f);
    EXPECT_EQ(turn.GetDamageReceived(right).Get(DamageTarget::Animal, DamageType::Heal), -5.0f);
    EXPECT_FALSE(turn.HasDamageReceived(Vexlings::Models::ScreenSide::LeftSide));
    EXPECT_EQ(turn.TotalDamageInflicted, 2.5f);
    EXPECT_EQ(battle.Log().Count("Ignoring non-finite damage assignment"), 2);
    EXPECT_EQ(CountLines(battle.MatchLogLines(), vx::Format("TOTAL DAMAGE ASSIGNED: {0:G9} + 7.5 = {1:G9}", before, before + 7.5)), 1);
}

// The check of an input's carried total: below 0.001 apart the devices agree; 0 is never checked.
TEST(MatchSyncTest, SyncCheckThreshold) {
    struct Case {
        const char* name;
        double carried;
        bool agrees;
    };
    const Case cases[] = {
        {"0.0009765625 apart", 100.0, true},
        {"not stamped", 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBattle battle;
        battle.Start(HeadlessBattle::HotseatRecord());
        ASSERT_TRUE(battle.RunToLiveTurn(1));
        Match& match = *battle.Match();
        match.AssignDamage(nullptr, match.RightOpponent().get(), DamageTarget::Fortress, Damage(100.0009765625f));
        MatchSetup::Current()->SetReSyncCount(2);
        match.BasicSyncCheck(c.carried, 1);
        match.BasicSyncCheck(c.carried, 2); // another turn is not checked
        EXPECT_EQ(MatchSetup::ReSyncCount(), c.carried == 0.0 ? 2 : 0) << "an agreeing check resets the count";
        EXPECT_EQ(battle.Log().Count("POSSIBLE OUT-OF-SYNC DETECTED"), 0);
        EXPECT_EQ(CountLines(battle.MatchLogLines(), "BASIC SYNC CHECK: remote "), 1);
    }
}

// A divergence: the first one since the devices last agreed simulates the match again at once from
// its played attacks and tells the other device; a further one asks the player, who may try again
// or give up the match.
TEST(MatchSyncTest, DivergenceRoad) {
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Screen::SetResolution(960, 540, false); };
    HeadlessBattle battle(options);
    Vexlings::Testing::UiDriver ui(battle.Game());
    battle.Start(HeadlessBattle::SkippedTurnsRecord(2, 300));
    ASSERT_TRUE(battle.RunToLiveTurn(3));
    Match* match = battle.Match();
    match->AssignDamage(nullptr, match->RightOpponent().get(), DamageTarget::Fortress, Damage(100.001953125f));
    match->BasicSyncCheck(100.0, 3);
    EXPECT_EQ(battle.Log().Count("POSSIBLE OUT-OF-SYNC DETECTED: remote damage is 100, local is 100.001953125."), 1);
    EXPECT_TRUE(match->IsResimulatingAfterOutOfSync());
    EXPECT_EQ(MatchSetup::ReSyncCount(), 1);
    EXPECT_EQ(battle.Log().Count("Current resync count is 1."), 1);
    // The played attacks keep the server's numbers.
    const auto& attacks = MatchSetup::Current()->Match()->AttacksPerformed;
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0].Id(), 301);
    EXPECT_EQ(attacks[1].Id(), 302);
    // The battle scene loads again and catches up with the attacks.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr && battle.Match() != match; }, 200));
    ASSERT_TRUE(battle.RunToLiveTurn(3));
    match = battle.Match();
    ASSERT_TRUE(battle.RunUntilServed([&] { return !battle.PostedFrames().empty(); }, 100));
    ASSERT_EQ(battle.PostedFrames().size(), 1u) << "NeedToResync went to the server";
    EXPECT_EQ(static_cast<unsigned char>(battle.PostedFrames()[0][0]), 22u);

    // A second divergence before any agreement asks the player.
    match->AssignDamage(nullptr, match->RightOpponent().get(), DamageTarget::Fortress, Damage(3.0f));
    match->BasicSyncCheck(1.0, 3);
    ASSERT_TRUE(Ostrel::PopupManager::Singleton()->IsVisible());
    battle.RunFrame();
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/TitleBar/Title"), "Out of sync");
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/Buttons/ProceedButton"), "Yes, I feel lucky");
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/Buttons/CancelButton"), "No way");
    EXPECT_FALSE(match->IsResimulatingAfterOutOfSync());
    ASSERT_TRUE(ui.IsHittable("PopupManager/Panel/Content/Buttons/CancelButton"));
    // Giving up leaves as every battle does, its exit announced.
    int exits = 0;
    const auto listener = Engine::SceneObject::Create("Listener");
    match->ExitingToMainMenu.Subscribe(Vexlings::Game::Utils::SyncSafeEvent<>::Handler::FromCallable(
        "count", [&] { ++exits; }, vx::ObjectRef<vx::Object>(listener.get())));
    // The cancel button's press, without the frames of a click, so the request is seen before the
    // battle scene goes.
    Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    EXPECT_EQ(match->Status()->Next(), MatchStatuses::Error);
    EXPECT_EQ(exits, 1);
    ASSERT_TRUE(battle.RunUntil([] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::MainMenu; }, 100));
    EXPECT_EQ(battle.PostedFrames().size(), 1u);
}

// The other device's divergence is simulated again without a message back; a replay and a second
// request are ignored; a request in a status that cannot run it waits for one that can.
TEST(MatchSyncTest, ResimulationRequestsOutsidePlay) {
    {
        HeadlessBattle battle;
        battle.Start(HeadlessBattle::SkippedTurnsRecord(2, 300));
        ASSERT_TRUE(battle.RunToLiveTurn(3));
        battle.Match()->ShowOutOfSyncPopup(true);
        battle.Match()->ResimulateAfterOutOfSync(true);
        EXPECT_EQ(MatchSetup::ReSyncCount(), 1);
        battle.RunFrames(10);
        EXPECT_TRUE(battle.PostedFrames().empty());
    }
    {
        HeadlessBattle battle;
        battle.Start(HeadlessBattle::SkippedTurnsRecord(2, 300));
        ASSERT_TRUE(battle.RunToLiveTurn(3));
        Engine::SceneObject::Create("Replay")->AddComponent<Vexlings::Game::Battlefield::ReplayManager>();
        battle.Match()->ResimulateAfterOutOfSync(true);
        EXPECT_FALSE(battle.Match()->IsResimulatingAfterOutOfSync());
        EXPECT_EQ(battle.Log().Count("Ignoring a re-simulation request while a replay is watched"), 1);
    }
    {
        HeadlessBattle battle;
        battle.Start(HeadlessBattle::SkippedTurnsRecord(2, 300));
        ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() && battle.Match()->Status()->Current() == MatchStatuses::GameActivating; }));
        battle.Match()->ResimulateAfterOutOfSync(false);
        EXPECT_FALSE(battle.Match()->IsResimulatingAfterOutOfSync());
        EXPECT_EQ(battle.Log().Count("Re-simulation postponed: the match is in GameActivating"), 1);
        ASSERT_TRUE(battle.RunUntil([&] { return battle.Match()->IsResimulatingAfterOutOfSync(); }, 500));
        EXPECT_EQ(battle.Match()->Status()->Current(), MatchStatuses::Turn);
        EXPECT_EQ(MatchSetup::ReSyncCount(), 1);
    }
}

} // namespace
