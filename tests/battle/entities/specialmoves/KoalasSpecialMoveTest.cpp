/*
 * Plays a match in which the right side's special move kills one animal of the left side, then
 * resumes the same match from a record and expects an identical result. PlayLive drives the turns
 * by hand and checks the darkness, the single draw and the victim along the way. Final condenses
 * either battle into an Outcome, so the live and the replayed match are measured by the same code
 * before the test compares them.
 */
#include "battle/entities/specialmoves/KoalasSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/BattlefieldOverlay.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include "base/types/ObjectRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::AnimalType;
using Vexlings::Models::AttackType;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoggedDraw;
using Vexlings::Testing::SpecialMoveBattle;

// Both the live and the replayed battle are built from this, so they run with the same move
// settings.
Vexlings::Models::SpecialMove KoalasMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Eucalyptus Balm";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

// What a match whose right side uses the koalas' move in turn 2 comes to at the live turn 3.
struct Outcome {
    double totalDamage = 0.0;
    std::vector<AnimalType> dead;
    std::vector<LoggedDraw> draws;
    // -1 stands for "never happened". Final leaves both step numbers alone, so they stay at -1 for
    // the replayed match, where they are not compared.
    int killedAt = -1;
    int activatedAt = -1;
};

// Takes the outcome by value and fills in the end state, keeping the step numbers already
// recorded. The dead are listed in the fixed order Small, Fat, Tall, so two lists can be compared
// element by element.
Outcome Final(SpecialMoveBattle& b, Outcome outcome) {
    const auto& animals = b.Side(ScreenSide::LeftSide)->Animals;
    for (const AnimalType type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) {
        const auto found = animals.find(type);
        // An animal may be missing from the table, be a reference to a destroyed object, or still
        // exist but be dead; all three count as dead.
        if (found == animals.end() || !found->second.alive() || found->second->IsDead()) outcome.dead.push_back(type);
    }
    outcome.totalDamage = b.Match().TotalDamage();
    outcome.draws = b.Draws();
    return outcome;
}

// Played live: turn 1 skipped, turn 2 the move, which kills one of the left side's animals 61 steps
// after its activation, with one draw.
Outcome PlayLive() {
    SpecialMoveBattle b("Koalas", KoalasMove());
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    EXPECT_TRUE(b.RunToLiveTurn(2));
    const auto right = b.Side(ScreenSide::RightSide);
    EXPECT_NE(dynamic_cast<KoalasSpecialMove*>(right->SpecialMove.get()), nullptr) << "found by the race's name";
    EXPECT_TRUE(right->SpecialMove->IsReady()) << "the side that does not open starts charged";
    Outcome outcome;
    std::vector<vx::ObjectRef<Animal>> table;
    for (const auto& [type, animal] : b.Side(ScreenSide::LeftSide)->Animals) {
        // The references are copied before the move runs, in the table's iteration order, because
        // the drawn number is later turned into an index in this order.
        table.push_back(animal);
        animal->Died.Add([&outcome](Animal*) { outcome.killedAt = PhysicWorld::Time(); });
    }
    // Three entries are needed for the indices 0 to 2 used below. The early return leaves the list
    // of dead empty, which stops the calling test at its first assertion.
    if (table.size() != 3u) {
        ADD_FAILURE() << "the left side has " << table.size() << " animals";
        return outcome;
    }
    const std::size_t before = b.Draws().size();
    b.OrderSpecialMove(ScreenSide::RightSide);
    outcome.activatedAt = b.activatedAt;
    // The battlefield is dark from the 48th step after the activation until the 148th.
    const auto after = [&](int steps) {
        // The comparison is strict, so the awaited step has already run when this returns:
        // activated at step 500, a wait of 48 ends at step 549 or later. Time only moves forward,
        // so the waits must be called with rising step counts.
        return b.battle.RunUntil([&] { return PhysicWorld::Time() > b.activatedAt + steps; });
    };
    const auto* overlay = Vexlings::Game::Battlefield::GUI::BattlefieldOverlay::Current();
    EXPECT_TRUE(overlay != nullptr && !overlay->Visible());
    EXPECT_TRUE(after(KoalasSpecialMove::DARKNESS_STEP));
    EXPECT_TRUE(overlay != nullptr && overlay->Visible());
    if (overlay != nullptr) {
        EXPECT_EQ(overlay->OverlayColor(), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_TRUE(after(KoalasSpecialMove::LIGHT_STEP));
    EXPECT_TRUE(overlay != nullptr && !overlay->Visible());
    EXPECT_TRUE(b.RunToLiveTurn(3));
    const auto draws = b.DrawsBy("KoalasSpecialMove", before);
    EXPECT_EQ(draws.size(), 1u);
    if (draws.size() == 1) {
        EXPECT_EQ(draws[0].frame, b.activatedAt + KoalasSpecialMove::KILL_STEP);
        // A number up to 3 floored: every animal of the table has the same chance.
        const int index = std::min(2, static_cast<int>(std::floor(draws[0].value)));
        const auto& victim = table.at(static_cast<std::size_t>(index));
        // By turn 3 the victim's object may be gone, so its state is read only while it is alive.
        EXPECT_TRUE(!victim.alive() || (victim->IsDead() && victim->Mute));
        EXPECT_EQ(dynamic_cast<KoalasSpecialMove*>(right->SpecialMove.get())->Victim().get(), victim.get());
    }
    return Final(b, outcome);
}

TEST(KoalasSpecialMoveTest, KillsOneRivalAnimalInTheDarkAndReplaysIdentically) {
    const Outcome live = PlayLive();
    ASSERT_EQ(live.dead.size(), 1u);
    // Together with the next check this accepts two steps: with an activation at 500 and a kill
    // step of 61, the death must be seen at 561 or 562.
    EXPECT_GT(live.killedAt, live.activatedAt + KoalasSpecialMove::KILL_STEP - 1);
    EXPECT_LE(live.killedAt, live.activatedAt + KoalasSpecialMove::KILL_STEP + 1) << "the queued destruction is applied at once";
    EXPECT_GT(live.totalDamage, 0.0);

    // The same match resumed from its record: the recorded move replays to the same state.
    auto record = HeadlessBattle::HotseatRecord();
    // These two entries repeat the turns played live, a skip and then the move, so the resumed
    // battle reaches turn 3 without any orders.
    record->AttacksPerformed.push_back(*HeadlessBattle::AttackOf(1, AttackType::Skip, 101));
    record->AttacksPerformed.push_back(*HeadlessBattle::AttackOf(2, AttackType::SpecialMove, 102));
    SpecialMoveBattle replay("Koalas", KoalasMove());
    replay.StartAtLiveTurn(3, record);
    const Outcome replayed = Final(replay, {});
    EXPECT_EQ(replayed.dead, live.dead);
    // Compared exactly, without a tolerance, so even a rounding difference between the two runs
    // fails.
    EXPECT_EQ(replayed.totalDamage, live.totalDamage);
    ASSERT_EQ(replayed.draws.size(), live.draws.size());
    for (std::size_t i = 0; i < live.draws.size(); ++i) {
        EXPECT_EQ(replayed.draws[i].caller, live.draws[i].caller) << i;
        EXPECT_EQ(replayed.draws[i].value, live.draws[i].value) << i;
    }
}

} // namespace
