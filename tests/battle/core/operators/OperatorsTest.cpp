/*
 * Checks how a side of a battle gets its operator and how a recorded side replays stored attacks,
 * both inside a headless battle run up to a live turn. The first test rewrites the player and the
 * locally-operated flag of one live side and asks the factory for an operator after each change,
 * then puts a replay manager into the scene and asks again. The second feeds a record with a
 * missing turn through a whole battle, reads the outcome from the played turns and the log, and
 * then drives a recorded operator by hand against the same match.
 */
#include "battle/core/operators/BaseOperator.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/ai/EasyAiPlayer.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/core/operators/RemoteOperator.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/codec/IPlayerInput.h"
#include "lobby/MatchSetup.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::Operators::AiOperator;
using Vexlings::Game::Battlefield::Core::Operators::BaseOperator;
using Vexlings::Game::Battlefield::Core::Operators::LocalOperator;
using Vexlings::Game::Battlefield::Core::Operators::RecordedOperator;
using Vexlings::Game::Battlefield::Core::Operators::RemoteOperator;
using Vexlings::Models::AttackType;
using Vexlings::Testing::HeadlessBattle;

// Which operator a side gets once the match is live, and whether its inputs go to the server.
TEST(OperatorsTest, EachSideGetsTheOperatorOfWhoPlaysIt) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Opponent& side = *battle.Match()->LeftOpponent();
    // Refers to the same opponent as side, so what the loop writes through side is what the
    // factory reads.
    const auto sideRef = battle.Match()->LeftOpponent();
    const auto computer = std::make_shared<Vexlings::Models::Player>();
    // Nothing but the id is set on this player, so the id alone has to mark it as the bot.
    computer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    const auto human = side.PlayerInfo;

    struct Case {
        const char* name;
        std::shared_ptr<Vexlings::Models::Player> player;
        bool locallyOperated;
        const char* kind;
        bool propagates;
    };
    // The flag picks between local and remote for a human only; the bot gets the ai operator
    // either way. Propagation equals the flag in all four rows, so a bot played elsewhere is not
    // sent from here as well.
    const Case cases[] = {
        {"the player here", human, true, "local", true},
        {"the player over there", human, false, "remote", false},
        {"the online bot, played here", computer, true, "ai", true},
        {"the online bot, played over there", computer, false, "ai", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side.PlayerInfo = c.player;
        side.IsLocallyOperated = c.locallyOperated;
        const auto chosen = BaseOperator::CreateNew(sideRef, 4242);
        // Held as a std::string so that the check below compares text and not pointers.
        const std::string kind = dynamic_cast<LocalOperator*>(chosen.get())    ? "local"
                                 : dynamic_cast<RemoteOperator*>(chosen.get()) ? "remote"
                                 : dynamic_cast<AiOperator*>(chosen.get())     ? "ai"
                                                                               : "other";
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(chosen->PropagateActionsToServer(), c.propagates);
        EXPECT_EQ(chosen->MatchId, 4242);
        EXPECT_FALSE(chosen->IsOperating);
    }
    EXPECT_THROW(BaseOperator::CreateNew(vx::ObjectRef<Opponent>(), 1), vx::ArgumentNullException);
    // The side is valid here, so the throw comes from the null second argument.
    EXPECT_THROW(AiOperator(sideRef, nullptr, 1), vx::ArgumentNullException);

    // A replay gives every side a recorded operator.
    Engine::SceneObject::Create("Replay")->AddComponent<Vexlings::Game::Battlefield::ReplayManager>();
    // The last case left the side with the bot, not locally operated, which gave an ai operator
    // above; the replay therefore outranks the player. The manager must be added after the loop,
    // or it would change those results too.
    EXPECT_NE(dynamic_cast<RecordedOperator*>(BaseOperator::CreateNew(sideRef, 4242).get()), nullptr);
    side.PlayerInfo = human;
}

// A recorded side plays its stored attacks turn by turn: attacks of turns already played are
// dropped, a gap becomes a skip, one attack per turn is kept, and the input keeps the attack's id.
TEST(OperatorsTest, RecordedSidePlaysItsStoredAttacks) {
    HeadlessBattle battle;
    auto record = HeadlessBattle::HotseatRecord();
    // The left side played turn 1, then turn 5 (turn 3 is missing); the right side turns 2 and 4.
    for (std::int16_t turn : {1, 2, 4, 5}) {
        // Ids are 700 plus the turn (701, 702, 704, 705), which lets the checks below tell a
        // replayed attack from an assumed one.
        auto attack = HeadlessBattle::AttackOf(turn, AttackType::Skip, 700 + turn);
        if (turn == 5) attack->AttackingPlayerId = 1;
        record->AttacksPerformed.push_back(*attack);
    }
    battle.Start(record);
    // Four stored attacks and one assumed skip fill turns 1 to 5, so turn 6 is the first to go
    // live.
    ASSERT_TRUE(battle.RunToLiveTurn(6));
    Match& match = *battle.Match();
    EXPECT_EQ(battle.Log().Count("Assuming a missing 'Skip' action, since next recorded attack is for a subsequent turn "
                                 "(Current: 3 | Attack's: 5)."),
              1);
    // The live turn 6 is counted as well, and turn n sits at index n - 1.
    ASSERT_EQ(match.PlayedTurns().size(), 6u);
    EXPECT_EQ(match.PlayedTurns()[2]->ActionPerformed->ActionId(), 0) << "the assumed skip";
    // The attack that was too early on turn 3 stayed stored and was played on its own turn.
    EXPECT_EQ(match.PlayedTurns()[4]->ActionPerformed->ActionId(), 705);
    EXPECT_EQ(battle.Log().Count("Reissuing Lefty move: SkipTurn (Id: 701"), 1);

    RecordedOperator recorded(match.LeftOpponent(), 4242);
    recorded.AddAttack(HeadlessBattle::AttackOf(3, AttackType::Shoot, 1));
    recorded.AddAttack(HeadlessBattle::AttackOf(3, AttackType::Skip, 2));
    // The second attack for turn 3 is refused with a log line, not an exception, and the first
    // stays.
    EXPECT_EQ(recorded.AttacksLeft(), 1);
    EXPECT_EQ(battle.Log().Count("Recorded attack cannot be added since there's another one already referring to the same "
                                 "turn number (3)."),
              1);
    EXPECT_THROW(recorded.AddAttack(nullptr), vx::ArgumentNullException);
    // Turn 6 is current: the stored attack of turn 3 is dropped, and then nothing is left.
    EXPECT_THROW(recorded.PerformNextAction(), vx::NullReferenceException);
    // The drop is logged before the call throws, so the entry is there even though no action was
    // performed.
    EXPECT_EQ(battle.Log().Count("Skipping Recorded Operator's previous attack because its turn number is already elapsed "
                                 "(Current: 6 | Attack's: 3)."),
              1);
}

} // namespace
