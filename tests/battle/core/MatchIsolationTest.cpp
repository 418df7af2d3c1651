/*
 * Plays one recorded hotseat match several times and demands identical match logs from the runs,
 * whether interface handlers fail or the device's clock and local random numbers differ. Record
 * builds the match with five skipped turns, and Play starts it in a fresh HeadlessBattle, adds the
 * requested disturbance, runs to turn 6 and returns the log lines that SimulationLines keeps. The
 * test takes an undisturbed run as the reference and compares the disturbed ones with it, so a
 * changed value and a changed order both show up.
 */
#include "battle/core/Match.h"

#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "backend/AuthenticationManager.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "utils/extensions/RandomExtensions.h"
#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::Battlefield::Core::BaseSpecialMove;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AttackType;
using Vexlings::Models::DamageTarget;
using Vexlings::Testing::HeadlessBattle;

// A listener of the battle's events that fails at each of them, as a broken interface would.
class BrokenInterface final : public Engine::ComponentBase<BrokenInterface> {
public:
    void Fail() { throw vx::InvalidOperationException("the interface failed"); }
    // The events hand over different arguments, so these variants only adapt the signature and end
    // in the same exception, whose text Play counts afterwards.
    void FailWithMove(BaseSpecialMove*) { Fail(); }
    void FailWithDamage(Engine::Transform*, Damage, DamageTarget) { Fail(); }
    void FailWithWind(float) { Fail(); }
};

std::shared_ptr<Vexlings::Models::Match> Record() {
    auto record = HeadlessBattle::HotseatRecord();
    // The skips for turns 1 to 5 give the battle five turns to play without input; turn 6, with no
    // recorded attack, is where Play stops.
    for (std::int16_t turn = 1; turn <= 5; ++turn)
        record->AttacksPerformed.push_back(*HeadlessBattle::AttackOf(turn, AttackType::Skip, 900 + turn));
    return record;
}

// The match log without the lines the log hook adds for logged failures, which name the failures
// and not the simulation.
std::vector<std::string> SimulationLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return line.find("ERROR] ") == std::string::npos; });
    return kept;
}

std::vector<std::string> Play(bool brokenInterface, bool otherDevice) {
    HeadlessBattle battle;
    // This happens before Start, so loading and the replayed turns run under the altered clock and
    // random state.
    if (otherDevice) {
        // Another date, another local random sequence, another player's own settings: none of it
        // may reach the match.
        Engine::Clock::SetUtcNow(vx::DateTime(2031, 12, 24, 23, 59, 59, vx::DateTimeKind::Utc));
        for (int i = 0; i < 17; ++i) Engine::Random::value();
    }
    battle.Start(Record());
    // ASSERT_TRUE needs a function returning void, hence EXPECT_TRUE here and below.
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 10));
    Match& match = *battle.Match();
    if (brokenInterface) {
        auto ui = Engine::SceneObject::Create("Interface")->AddComponent<BrokenInterface>();
        for (auto* event : {&match.MatchInitialized, &match.MatchReady, &match.TurnStarting, &match.TurnSkipping,
                            &match.TurnReadyToBePlayed, &match.StartingTurnCameraFocused, &match.AttackStarted,
                            &match.AttackEnded, &match.TurnEnded, &match.GameEnded})
            event->Subscribe(VX_BIND(ui.get(), &BrokenInterface::Fail));
        match.SpecialMoveEnded.Subscribe(VX_BIND(ui.get(), &BrokenInterface::FailWithMove));
        match.DamageDone.Subscribe(VX_BIND(ui.get(), &BrokenInterface::FailWithDamage));
        match.WindSpeedChanged.Add(VX_BIND(ui.get(), &BrokenInterface::FailWithWind));
        // This handler throws a different text, so its failures are not part of the count of
        // interface failures below.
        PhysicWorld::Singleton()->StabilizationChanged.Add([](bool) { throw vx::InvalidOperationException("the camera failed"); });
    }
    EXPECT_TRUE(battle.RunUntil(
        [&] {
            return match.FullyInitialized() && match.Status()->Current() == MatchStatuses::Turn && match.CurrentTurn() &&
                   match.CurrentTurn()->TurnNumber == 6;
        },
        5000));
    if (brokenInterface) {
        // Proof that the handlers were really reached and threw; without it, a run with no
        // effective subscription would match the reference just as well.
        EXPECT_GT(battle.Log().Count("the interface failed"), 20);
    }
    return SimulationLines(battle.MatchLogLines());
}

// Failing interface handlers and whatever is only this device's (the date, the local random
// numbers) change neither the values nor the order of the simulation.
TEST(MatchIsolationTest, PresentationAndDeviceStateNeverReachTheSimulation) {
    const auto reference = Play(false, false);
    // Two empty logs would be equal too, so the reference must first show that a match was really
    // logged.
    ASSERT_GT(reference.size(), 50u);
    EXPECT_EQ(Play(true, false), reference);
    EXPECT_EQ(Play(false, true), reference);
}

} // namespace
