/*
 * Checks the bookkeeping of a battle on bare sides, without playing a real match: what one turn
 * records, the settings bound to the match, the tally of victories over a series, and how a
 * stand-alone match hands over the turn. The tests share a fixture that starts a headless game
 * with an empty battle scene and builds two sides in it. Most of them call the objects directly
 * and read the result at once, so the order of calls inside a test is part of what it checks. Some
 * results are read from the game's log.
 */
#include "battle/core/TurnDetails.h"

#include "battle/core/FakeDebugMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchSettings.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::FakeDebugMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchSettings;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::TurnDetails;
using Vexlings::Models::DamageTarget;
using Vexlings::Models::DamageType;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessGame;

class TurnDetailsTest : public ::testing::Test {
protected:
    // Runs before each test, so no side or log line carries over from another one. The game and
    // its scene come before the sides, which are scene objects. Ids 1 and 2 are the ones the
    // series test passes to Initialize.
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        // A frame lasts exactly one default fixed step.
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        left = Side("Left", ScreenSide::LeftSide, 1);
        right = Side("Right", ScreenSide::RightSide, 2);
    }
    // Ends the game while left and right still hold their references: these go only with the
    // fixture, so nothing may follow them after this point.
    void TearDown() override { game.reset(); }

    // The name goes to both the scene object and the player, and the "Attacking player: Left" log
    // line is checked against it.
    static vx::ObjectRef<Opponent> Side(const std::string& name, ScreenSide screenSide, std::int32_t id) {
        auto side = Engine::SceneObject::Create(name)->AddComponent<Opponent>();
        side->Side = screenSide;
        side->PlayerInfo = std::make_shared<Vexlings::Models::Player>();
        side->PlayerInfo->SetId(id);
        side->PlayerInfo->SetName(name);
        return side;
    }

    std::unique_ptr<HeadlessGame> game;
    vx::ObjectRef<Opponent> left;
    vx::ObjectRef<Opponent> right;
};

// Damage received per side: a side's table appears with its first damage; damage of the side in
// turn does not count as inflicted; a side without damage gets an unstored empty table.
TEST_F(TurnDetailsTest, DamageIsRecordedPerSide) {
    Match* match = Match::Singleton();
    match->RegisterOpponent(ScreenSide::LeftSide, left);
    match->RegisterOpponent(ScreenSide::RightSide, right);
    // The side in turn decides which damage counts as inflicted, so it is set before any damage is
    // added.
    match->SetPlayerInTurn(left);
    TurnDetails turn(1, left, right);
    EXPECT_TRUE(game->Log().Contains("[TURN FLOW - 01] New turn created: #1, Attacking player: Left"));

    // Comes first on purpose: after any real damage to the right side its table would exist and
    // the check below could not tell.
    turn.AddDamage(right, Damage(0.0f), DamageTarget::Fortress);
    EXPECT_FALSE(turn.HasDamageReceived(ScreenSide::RightSide)) << "zero damage creates no table";
    turn.AddDamage(right, Damage(4.0f, DamageType::Fire), DamageTarget::Animal);
    turn.AddDamage(right, Damage(1.5f, DamageType::Fire), DamageTarget::Animal);
    turn.AddDamage(left, Damage(3.0f), DamageTarget::Fortress); // its own projectile fell back
    // Hits on the same target with the same type add up: 4 + 1.5 = 5.5. These values are exact in
    // binary, so plain equality is enough.
    EXPECT_EQ(turn.GetDamageReceived(right).Get(DamageTarget::Animal, DamageType::Fire), 5.5f);
    // Damage made without a type is found under Impact.
    EXPECT_EQ(turn.GetDamageReceived(left).Get(DamageTarget::Fortress, DamageType::Impact), 3.0f);
    // The 3 the left side did to itself stays out: 5.5, not 8.5.
    EXPECT_EQ(turn.TotalDamageInflicted, 5.5f);

    TurnDetails quiet(2, right, left);
    const auto empty = quiet.GetDamageReceived(left);
    EXPECT_EQ(empty.TotalAmount(), 0.0f);
    EXPECT_EQ(empty.Side(), ScreenSide::LeftSide);
    // Asked after the read above, to show that reading a missing table does not store one.
    EXPECT_FALSE(quiet.HasDamageReceived(ScreenSide::LeftSide));
    EXPECT_THROW(quiet.AddDamage(vx::ObjectRef<Opponent>(), Damage(1.0f), DamageTarget::Animal), vx::ArgumentNullException);
}

// The input tells what the turn did: a shot names its weapon, other inputs none.
TEST_F(TurnDetailsTest, InputAndWeaponUsed) {
    auto animal = Engine::SceneObject::Create("Tall")->AddComponent<Animal>();
    animal->Weapon = std::make_shared<Vexlings::Models::Weapon>();
    // A shot names only the animal type; the weapon is looked up through the attacking side's
    // animals, so the animal must be registered here.
    left->Animals[Vexlings::Models::AnimalType::Tall] = animal;
    TurnDetails turn(3, left, right);
    EXPECT_EQ(turn.WeaponUsed(), nullptr) << "no input yet";
    auto shot = std::make_shared<Messages::ShootMessage>(1, 3);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    turn.ActionPerformed = shot;
    EXPECT_EQ(turn.WeaponUsed(), animal->Weapon);
    EXPECT_FALSE(turn.SpecialMoveUsed());
    // Replacing the action changes both answers: the weapon of the earlier shot is not remembered.
    turn.ActionPerformed = std::make_shared<Messages::SpecialMoveMessage>(1, 3);
    EXPECT_TRUE(turn.SpecialMoveUsed());
    EXPECT_EQ(turn.WeaponUsed(), nullptr);
    turn.ActionPerformed = std::make_shared<Messages::SkipTurnMessage>(1, 3);
    EXPECT_EQ(turn.WeaponUsed(), nullptr);

    Engine::Destroy(right->gameObject());
    // The frame lets the destruction take effect, so right is then a reference to a dead object
    // rather than an empty one, and the constructor must refuse it too.
    game->RunFrame();
    try {
        TurnDetails broken(4, left, right);
        ADD_FAILURE() << "made with a destroyed side";
    } catch (const vx::ArgumentNullException& e) {
        // The parameter name tells which of the two sides was refused.
        EXPECT_EQ(e.ParamName(), "attackedPlayer");
    }
}

// The settings of a battle belong to it; without a battle each access is a fresh unlinked record.
TEST_F(TurnDetailsTest, MatchSettingsBelongToTheController) {
    // Must run before Match::Singleton() below, since settings are linked from then on. The 3
    // written here is lost: the next access reads 1 again.
    MatchSettings& loose = Match::Settings();
    loose.DamageModifier = 3.0f;
    EXPECT_EQ(Match::Settings().DamageModifier, 1.0f);
    EXPECT_FALSE(Match::Settings().IsLinkedToValidMatch());
    EXPECT_EQ(Match::CurrentDamageModifier(), 1.0f);

    Match* match = Match::Singleton();
    EXPECT_EQ(Match::CurrentDamageModifier(), 1.0f) << "not created yet";
    // This write lasts, because later accesses reach the same linked record.
    Match::Settings().DamageModifier = 0.5f;
    EXPECT_TRUE(Match::Settings().IsLinkedToValidMatch());
    EXPECT_EQ(Match::Settings().LinkedMatch(), match);
    EXPECT_EQ(Match::CurrentDamageModifier(), 0.5f);
}

// The series of matches between two players: a rematch continues it, a new pair starts a new one,
// a winner it does not know is logged and counted nowhere.
TEST_F(TurnDetailsTest, ConsecutiveMatchesBetweenTheSamePlayers) {
    Match::SubsequentMatchesOutcome series;
    series.Initialize(1, 2, 100);
    series.RegisterVictory(left->PlayerInfo.get());
    // The same pair in swapped order continues the series, so the first match id stays 100.
    series.Initialize(2, 1, 101);
    series.RegisterVictory(left->PlayerInfo.get());
    series.RegisterVictory(right->PlayerInfo.get());
    EXPECT_EQ(series.FirstMatchId, 100);
    // Each known victory completes one match: two for the left side and one for the right make 3.
    EXPECT_EQ(series.CompletedMatchCount, 3);
    EXPECT_EQ(series.GetVictoryCount(left->PlayerInfo.get()), 2);

    auto stranger = std::make_shared<Vexlings::Models::Player>();
    stranger->SetId(9);
    EXPECT_NO_THROW(series.RegisterVictory(stranger.get()));
    EXPECT_EQ(series.CompletedMatchCount, 3);
    EXPECT_TRUE(game->Log().Contains("Unable to register the victory of player 9"));

    // Sharing player 1 is not enough to continue: the pair 1 and 9 starts from zero, and the left
    // side's 2 victories are gone.
    series.Initialize(1, 9, 200);
    EXPECT_EQ(series.FirstMatchId, 200);
    EXPECT_EQ(series.CompletedMatchCount, 0);
    EXPECT_EQ(series.GetVictoryCount(left->PlayerInfo.get()), 0);
    EXPECT_TRUE(series.IsRegistered(9));
    EXPECT_FALSE(series.IsRegistered(2));

    series.Reset(false);
    EXPECT_FALSE(series.FirstMatchId.has_value());
    EXPECT_FALSE(series.IsRegistered(1));
}

// The stand-alone match: the first attacker is the side given; the turn passes when the turn
// played was consumed, and stays after a special move that keeps it.
TEST_F(TurnDetailsTest, DebugMatchPassesTheTurnByConsumed) {
    EXPECT_THROW(FakeDebugMatch(left, vx::ObjectRef<Opponent>(), true, left, 5), vx::ArgumentNullException);
    FakeDebugMatch match(left, right, true, right, 5);
    // Construction opens no turn; only StartTurn does.
    EXPECT_EQ(match.CurrentTurn(), nullptr);
    match.StartTurn();
    EXPECT_EQ(match.PlayerInTurn().get(), right.get());
    EXPECT_EQ(match.CurrentTurn()->TurnNumber, 1);
    // Turn 1 is not consumed, so turn 2 is again the right side's; the skip below consumes turn 2
    // and gives turn 3 to the left.
    match.RegisterPerformedAction(std::make_shared<Messages::SpecialMoveMessage>(5, 1), false);
    match.StartTurn();
    EXPECT_EQ(match.PlayerInTurn().get(), right.get()) << "a kept turn";
    match.RegisterPerformedAction(std::make_shared<Messages::SkipTurnMessage>(5, 2), true);
    match.StartTurn();
    EXPECT_EQ(match.PlayerInTurn().get(), left.get());
    EXPECT_EQ(match.CurrentTurn()->AttackedPlayer.get(), right.get());
    // The turn just opened is counted as well: three started, two with an action.
    EXPECT_EQ(match.PlayedTurns().size(), 3u);
    EXPECT_EQ(match.MatchType(), Vexlings::Models::MatchType::Debug);
    EXPECT_EQ(match.OpponentType(), Vexlings::Models::OpponentType::DebuggingLocalAi);
}

} // namespace
