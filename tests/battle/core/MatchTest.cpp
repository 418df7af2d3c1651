#include "battle/core/Match.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/Animal.h"
#include "battle/entities/DamageableEntity.h"
#include "lobby/MatchSetup.h"
#include "lobby/ShootMessage.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "tests/support/HeadlessBattle.h"
#include "tests/support/HeadlessGame.h"
#include "utils/extensions/SeededRandom.h"

#include "base/Exception.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Models::AttackType;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::HeadlessGame;

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Battlefield");
        game->RunFrame();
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

} // namespace
