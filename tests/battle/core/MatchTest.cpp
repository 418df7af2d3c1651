#include "battle/core/Match.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/TurnDetails.h"
#include "lobby/MatchSetup.h"
#include "tests/support/HeadlessGame.h"
#include "utils/extensions/SeededRandom.h"

#include "base/Exception.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Game::Battlefield::Core::TurnDetails;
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

TEST_F(MatchTest, CurrentTurnNumberFollowsTheTurnsAndCountsOnePastTheEnd) {
    EXPECT_EQ(Match::CurrentTurnNumber(), 0) << "no controller";
    Match* match = Match::Singleton();
    EXPECT_EQ(Match::CurrentTurnNumber(), 0) << "no turn yet";
    match->CurrentTurn = std::make_shared<TurnDetails>();
    match->CurrentTurn->TurnNumber = 7;
    EXPECT_EQ(Match::CurrentTurnNumber(), 7);
    match->IsGameEnded = true;
    EXPECT_EQ(Match::CurrentTurnNumber(), 8);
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
