/*
 * Exercises how a race's special move is bound, charged, priced, activated and put back to rest.
 * Most tests build a move through the fixture's Move, which hands the model to the left side's
 * race, binds the move to both sides and runs the world until it is configured. They then set the
 * power bar directly, call StartActivation inside a fixed step and let further steps carry out the
 * effect and its scheduled actions. Who has the turn, the current MatchSetup and the model feed
 * that configuration, so they must be set before Move is called. The match settings and MatchSetup
 * are shared state, which the tests put back.
 */
#include "battle/entities/behaviours/BaseSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/behaviours/GradualConsumptionSpecialMove.h"
#include "battle/entities/behaviours/StepsIncrementSpecialMove.h"
#include "battle/entities/behaviours/VariableIntensitySpecialMove.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifiers.h"
#include "tests/support/battle/BattleBodies.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::BaseSpecialMove;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageDestination;
using Vexlings::Game::Battlefield::Core::GradualConsumptionSpecialMove;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::StepsIncrementSpecialMove;
using Vexlings::Game::Battlefield::Core::VariableIntensitySpecialMove;
using Vexlings::Models::DamageTarget;
using Vexlings::Models::DamageType;

// A race's move whose effect the test gives; it counts its awake steps.
class TestMove final : public Engine::ComponentBase<TestMove, BaseSpecialMove> {
public:
    // Called with the move itself, so an effect can reach the move's own schedule through
    // Actions(). Tests assign it after Move has returned, since it is read only when the ability
    // fires.
    std::function<void(TestMove&)> effect;
    int fixedUpdates = 0;
    // Whether the move has per-step work of its own; without, its step is the base's, as for a race
    // that has none.
    bool perStepWork = false;

protected:
    void ActivateSpecialAbility() override {
        // The effect is optional: calling an empty std::function would throw, and a move without
        // one must still be able to activate.
        if (effect) effect(*this);
    }
    void PerformFixedUpdate() override {
        // The flag chooses between the two kinds of move: unset, the step goes to the base and the
        // counter stays put; set, the step only counts and the base's version is not called.
        if (!perStepWork) return BaseSpecialMove::PerformFixedUpdate();
        ++fixedUpdates;
    }
};
class StepsMove final : public Engine::ComponentBase<StepsMove, StepsIncrementSpecialMove> {};
class VariableMove final : public Engine::ComponentBase<VariableMove, VariableIntensitySpecialMove> {};
class GradualMove final : public Engine::ComponentBase<GradualMove, GradualConsumptionSpecialMove> {
public:
    // Counts how often the power-down hook runs, so a test can tell that it fires once, at the
    // payment that empties the bar, and not at the earlier ones.
    int deactivations = 0;

protected:
    void HandlePowerDeactivation() override { ++deactivations; }
};

class BaseSpecialMoveTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    // The base fixture must be set up first, because it provides the match and the left side used
    // here. Both sides then get a fortress of their own, whose Value the starting-power test
    // writes.
    void SetUp() override {
        BattleBodiesTest::SetUp();
        rival = Engine::SceneObject::Create("RightSide Player")->AddComponent<Opponent>();
        rival->Side = Vexlings::Models::ScreenSide::RightSide;
        rival->Race = std::make_shared<Vexlings::Models::Race>();
        match->RegisterOpponent(Vexlings::Models::ScreenSide::RightSide, rival);
        for (Opponent* s : {side.get(), rival.get()}) s->FortressInfo = std::make_shared<Vexlings::Models::FortressFull>();
        model.Name = "Test move";
        // The bar runs from 0 to 1000 and activation needs 100. The expected numbers in the tests
        // below rest on these two values unless a test changes the model before building its move.
        model.MaxPower = 1000.0f;
        model.PowerRequiredToActivate = 100.0f;
        model.ConsumeTurn = true;
    }
    void TearDown() override {
        // The current setup is static state that outlives a test. The last starting-power case
        // leaves a tutorial in it, which would otherwise make later moves start at 0.
        MatchSetup::SetCurrent(nullptr);
        BattleBodiesTest::TearDown();
    }
    // The move of the left side, bound and configured (`prepare` sees it before its first step).
    template <class T>
    vx::ObjectRef<T> Move(const std::function<void(T&)>& prepare = {}) {
        // The race receives the model as it stands now, so a test that edits the model must do so
        // before building the move it is meant for.
        side->Race->SpecialMove = model;
        auto object = Engine::SceneObject::Create("SpecialMove");
        object->SetParent(side->gameObjectPtr(), false);
        auto move = object->template AddComponent<T>();
        // Runs before the binding and before any step, which is the place for flags that must
        // already hold when the move takes its first step.
        if (prepare) prepare(*move);
        move->InitializeSpecialMove(side, rival);
        // Configuration happens in the move's steps, not in InitializeSpecialMove, so the world
        // has to run before the bar's values can be relied on.
        KeepAwake(2);
        return move;
    }
    vx::ObjectRef<Opponent> rival;
    Vexlings::Models::SpecialMove model;
};

TEST_F(BaseSpecialMoveTest, BindingNeedsBothSidesAndABar) {
    auto move = Engine::SceneObject::Create("SpecialMove")->AddComponent<TestMove>();
    // Each side is left out in turn, so neither check can hide behind the other. Both calls throw,
    // and the move stays unbound for the checks that follow.
    EXPECT_THROW(move->InitializeSpecialMove({}, rival), vx::ArgumentNullException);
    EXPECT_THROW(move->InitializeSpecialMove(side, {}), vx::ArgumentNullException);
    EXPECT_FALSE(move->IsReady()) << "an unconfigured bar needs infinite power";
    // A full bar is not enough: with 10 of 10 the move is still not ready, because setting the
    // maximum does not set the power needed to activate.
    move->PowerBar().SetMaxPower(10.0f);
    move->PowerBar().SetCurrentPower(10.0f);
    EXPECT_FALSE(move->IsReady());
}

// Only what the side inflicts on the other side's animals and fortress charges it: half of the
// damage times the match's anger multiplier, clamped to the bar's maximum.
TEST_F(BaseSpecialMoveTest, ChargesFromInflictedDamage) {
    struct Case {
        std::string name;
        DamageTarget target;
        DamageDestination destination;
        DamageType type;
        float amount;
        float anger;
        float gained;
    };
    const std::vector<Case> cases{
        {"10 inflicted on an animal", DamageTarget::Animal, DamageDestination::Inflicted, DamageType::Impact, 10.0f, 1.0f, 5.0f},
        {"on the fortress, anger 2", DamageTarget::Fortress, DamageDestination::Inflicted, DamageType::Fire, 10.0f, 2.0f, 10.0f},
        {"received", DamageTarget::Animal, DamageDestination::Received, DamageType::Impact, 10.0f, 1.0f, 0.0f},
        {"healing", DamageTarget::Animal, DamageDestination::Inflicted, DamageType::Heal, 10.0f, 1.0f, 0.0f},
        {"neither animal nor fortress", DamageTarget::None, DamageDestination::Inflicted, DamageType::Impact, 10.0f, 1.0f, 0.0f},
        {"past the maximum", DamageTarget::Animal, DamageDestination::Inflicted, DamageType::Explosion, 5000.0f, 1.0f, 1000.0f},
    };
    match->SetPlayerInTurn(side); // the opener starts with no power when the fortresses are equal
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new move for each case starts from an empty bar, so the gain can be read straight from
        // CurrentPower.
        auto move = Move<TestMove>();
        ASSERT_FLOAT_EQ(move->PowerBar().CurrentPower(), 0.0f);
        Vexlings::Game::Battlefield::Core::Match::Settings().AngerMultiplier = c.anger;
        // Worked through: 10 damage at anger 1 gives 10 x 0.5 x 1 = 5, and at anger 2 it gives 10.
        // 5000 damage would give 2500, which the bar cuts to its maximum of 1000.
        move->ConsiderDamage(c.target, c.destination, Damage(c.amount, c.type));
        EXPECT_FLOAT_EQ(move->PowerBar().CurrentPower(), c.gained);
        // The settings are shared by the whole match code, so the multiplier goes back to 1 before
        // the next case or test.
        Vexlings::Game::Battlefield::Core::Match::Settings().AngerMultiplier = 1.0f;
        Engine::Destroy(move->gameObjectPtr());
    }
}

TEST_F(BaseSpecialMoveTest, TheBarRaisesItsEventsOnChangesAndCrossings) {
    match->SetPlayerInTurn(side);
    auto move = Move<TestMove>();
    int changed = 0;
    int charged = 0;
    move->PowerBar().PowerChanged.Add([&](BaseSpecialMove*) { ++changed; });
    move->PowerBar().Charged.Add([&](BaseSpecialMove*) { ++charged; });
    // Charged fires only when the power rises from below 100 to 100 or more: 50 to 120 and 20 to
    // 100 count, 120 to 130 does not. The final -5 is stored as 0, which is still a change from
    // 100.
    for (const float power : {50.0f, 50.0f, 120.0f, 130.0f, 20.0f, 100.0f, -5.0f}) move->PowerBar().SetCurrentPower(power);
    EXPECT_EQ(changed, 6) << "the repeated 50 raises nothing";
    EXPECT_EQ(charged, 2) << "crossing at 120 and again at 100";
    EXPECT_FLOAT_EQ(move->PowerBar().CurrentPower(), 0.0f);
}

// At configuration the side that does not open the match gets the malus of the highest allowed
// category plus the difference of the fortress values, as power; the opener gets the malus
// subtracted; a tutorial starts both at 0; a rule that allows no single category uses the
// strongest malus.
TEST_F(BaseSpecialMoveTest, StartsWithPowerFromTheFortressValues) {
    struct Case {
        std::string name;
        bool ownerOpens;
        float ownValue, rivalValue;
        // Read as a set of bits: 1 allows blockhouses, 3 adds keeps and 0 allows no single
        // category.
        std::optional<std::int32_t> allowedCategories; // none: no match record (every category)
        bool tutorial;
        float power;
    };
    // The power is 0.15 x (rival value - own value ± malus), never below 0. For the opener facing
    // a rival 2100 richer that is 0.15 x (2100 - 2000) = 15. With equal fortresses it would be
    // -300, so the bar starts at 0. For the other side with keeps and blockhouses it is 0.15 x
    // (4000 - 5000 + 2500) = 225.
    const std::vector<Case> cases{
        {"the opener, equal fortresses", true, 5000.0f, 5000.0f, std::nullopt, false, 0.0f},
        {"the opener, a rival 2100 richer", true, 5000.0f, 7100.0f, std::nullopt, false, 15.0f},
        {"the other side, equal fortresses: 2000 x 0.15", false, 5000.0f, 5000.0f, std::nullopt, false, 300.0f},
        {"the other side, blockhouses only: 3000", false, 5000.0f, 5000.0f, 1, false, 450.0f},
        {"the other side, keeps and blockhouses: 2500", false, 5000.0f, 4000.0f, 3, false, 225.0f},
        {"no single category: the strongest malus", false, 5000.0f, 5000.0f, 0, false, 450.0f},
        {"a tutorial", false, 5000.0f, 9000.0f, std::nullopt, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->MatchType = c.tutorial ? Vexlings::Models::MatchType::Tutorial : Vexlings::Models::MatchType::Battle;
        if (c.allowedCategories) record->AssignRule(Vexlings::Models::RuleModifiers::AllowedFortresses, *c.allowedCategories);
        // Cases with neither a rule nor a tutorial clear the setup, so they do not inherit the
        // record of the case before.
        MatchSetup::SetCurrent(c.allowedCategories || c.tutorial ? std::make_shared<MatchSetup>(record) : nullptr);
        // The turn and both fortress values have to be in place before Move, because the starting
        // power is worked out while the move is configured.
        match->SetPlayerInTurn(c.ownerOpens ? side : rival);
        side->FortressInfo->Value = c.ownValue;
        rival->FortressInfo->Value = c.rivalValue;
        auto move = Move<TestMove>();
        EXPECT_FLOAT_EQ(move->PowerBar().CurrentPower(), c.power);
        Engine::Destroy(move->gameObjectPtr());
    }
}

// The activation happens at the move's next step: the race's effect, the power taken, the world
// kept awake, then Activated; a failing effect skips the rest but still raises Activated.
TEST_F(BaseSpecialMoveTest, ActivatesInItsNextStep) {
    match->SetPlayerInTurn(side);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        auto move = Move<TestMove>();
        EXPECT_FALSE(move->gameObjectPtr()->activeSelf()) << "idle moves are put away";
        move->PowerBar().SetCurrentPower(150.0f);
        ASSERT_TRUE(move->IsReady());
        int activations = 0;
        int effectAt = -1;
        move->Activated.Add([&](BaseSpecialMove*) { ++activations; });
        move->effect = [&](TestMove&) {
            // Recorded before the throw, so the failing case can also prove that the effect was
            // reached.
            effectAt = PhysicWorld::Time();
            if (failing) throw vx::InvalidOperationException("broken effect");
        };
        // StartActivation only wakes the object and requests the activation; the effect runs in
        // the steps that follow, so nothing but activeSelf is checked until the world has moved
        // on.
        game->InFixedStep([&] { move->StartActivation(); });
        EXPECT_TRUE(move->gameObjectPtr()->activeSelf());
        KeepAwake(2);
        EXPECT_EQ(activations, 1);
        EXPECT_GE(effectAt, 0);
        EXPECT_TRUE(move->IsPerforming());
        // A successful effect costs the 100 needed to activate, 150 - 100 = 50. When the effect
        // throws, the power is not taken and the bar keeps its 150.
        EXPECT_FLOAT_EQ(move->PowerBar().CurrentPower(), failing ? 150.0f : 50.0f);
        EXPECT_EQ(game->Log().Count("broken effect"), failing ? 1 : 0);
        Engine::Destroy(move->gameObjectPtr());
    }
}

TEST_F(BaseSpecialMoveTest, FamiliesPriceTheirActivationsWithTheServersValues) {
    match->SetPlayerInTurn(side);
    // The server prices an action at 80, not at the 100 the bar is built with.
    model.PowerPerAction = 80.0f;
    auto steps = Move<StepsMove>();
    // At 80 an action, 250 pays for 3 (240) and leaves 10. 99 would cover one action, but it is
    // below the 100 needed to activate, so no action is offered and nothing is spent.
    for (const auto& [power, actions, kept] : std::vector<std::tuple<float, int, float>>{{250.0f, 3, 10.0f}, {99.0f, 0, 99.0f}}) {
        SCOPED_TRACE(power);
        steps->PowerBar().SetCurrentPower(power);
        EXPECT_EQ(steps->AvailableActions(), actions);
        if (steps->IsReady()) steps->PowerBar().ConsumePowerToActivate();
        EXPECT_FLOAT_EQ(steps->PowerBar().CurrentPower(), kept);
    }

    model.PowerPerAction = 10.0f;
    model.GradualConsumption_ActivationCost = 40.0f;
    auto gradual = Move<GradualMove>();
    gradual->PowerBar().SetCurrentPower(130.0f);
    ASSERT_TRUE(gradual->IsReady());
    // The activation takes 40 from 130 and leaves 90 for the actions. While that remainder is
    // being used up the move is not ready, although 90 would pay for another activation cost.
    gradual->PowerBar().ConsumePowerToActivate();
    EXPECT_FLOAT_EQ(gradual->PowerBar().CurrentPower(), 90.0f) << "the server's activation cost";
    EXPECT_TRUE(gradual->ConsumptionPowerBar().IsConsumingPower);
    EXPECT_FALSE(gradual->IsReady());
    // The result is the number of actions left unpaid. At 10 each, 6 actions take 60 of the 90 and
    // return 0; the next 5 find only 30, so 3 are paid and 2 come back.
    EXPECT_FLOAT_EQ(gradual->ConsumePowerForUsingActions(6.0f), 0.0f);
    EXPECT_EQ(gradual->deactivations, 0);
    EXPECT_FLOAT_EQ(gradual->ConsumePowerForUsingActions(5.0f), 2.0f) << "30 pays for 3 of 5 actions";
    EXPECT_FLOAT_EQ(gradual->PowerBar().CurrentPower(), 0.0f);
    EXPECT_EQ(gradual->deactivations, 1);
    EXPECT_FALSE(gradual->ConsumptionPowerBar().IsConsumingPower);

    auto variable = Move<VariableMove>();
    variable->MinIntensity = 1.0f;
    variable->MaxIntensity = 3.0f;
    variable->MinDuration = 2.0f;
    variable->MaxDuration = 4.0f;
    for (const auto& [power, intensity, duration] :
         std::vector<std::tuple<float, float, float>>{{100.0f, 1.0f, 2.0f}, {550.0f, 2.0f, 3.0f}, {1000.0f, 3.0f, 4.0f}}) {
        // Intensity and duration grow linearly from the threshold to the maximum. At 550 the share
        // is (550 - 100) / (1000 - 100) = 0.5, giving 1 + 0.5 x 2 = 2 for intensity and 2 + 0.5 x
        // 2 = 3 for duration.
        variable->PowerBar().SetCurrentPower(power);
        EXPECT_FLOAT_EQ(variable->AvailableIntensity(), intensity);
        EXPECT_FLOAT_EQ(variable->AvailableDuration(), duration);
    }
    variable->PowerBar().ConsumePowerToActivate();
    EXPECT_FLOAT_EQ(variable->PowerBar().CurrentPower(), 0.0f) << "the whole charge";

    // Without a range between the threshold and the maximum: logged, and the minimum, never NaN.
    model.PowerRequiredToActivate = model.MaxPower;
    auto flat = Move<VariableMove>();
    flat->MinIntensity = 1.0f;
    flat->MaxIntensity = 3.0f;
    flat->PowerBar().SetCurrentPower(model.MaxPower);
    EXPECT_FLOAT_EQ(flat->AvailableIntensity(), 1.0f);
    EXPECT_TRUE(game->Log().Contains("is a VariableIntensitySpecialMove, but there is no variability assigned (Activation: 1000 | Max: 1000"));
}

// A move without per-step work of its own rests between activations, and the activation and the
// actions it schedules wake it; one with per-step work is updated at every awake step.
TEST_F(BaseSpecialMoveTest, RestsBetweenActivationsUnlessItHasPerStepWork) {
    match->SetPlayerInTurn(side);
    for (const bool perStepWork : {false, true}) {
        SCOPED_TRACE(perStepWork);
        auto move = Move<TestMove>([&](TestMove& made) { made.perStepWork = perStepWork; });
        // Counted against the world's awake steps, the steps in which a race's work runs.
        int before = move->fixedUpdates;
        // World time is read together with the counter, so the expected count is the number of
        // steps that really ran and not the 5 asked for.
        int start = PhysicWorld::Time();
        KeepAwake(5);
        EXPECT_EQ(move->fixedUpdates - before, perStepWork ? PhysicWorld::Time() - start : 0);

        std::vector<int> ran;
        int activatedAt = -1;
        move->Activated.Add([&](BaseSpecialMove*) { activatedAt = PhysicWorld::Time(); });
        move->effect = [&](TestMove& self) {
            // The delay counts from the step of the activation, so an action added with 10 runs
            // ten steps after Activated is raised.
            self.Actions().AddAction(10, Vexlings::Game::Utils::ScheduledActivities::Action([&] { ran.push_back(PhysicWorld::Time()); }));
        };
        move->PowerBar().SetCurrentPower(500.0f);
        game->InFixedStep([&] { move->StartActivation(); });
        ASSERT_TRUE(game->RunUntil([&] { return !ran.empty(); }, 40));
        EXPECT_EQ(ran.front() - activatedAt, 10) << "the action runs at its step";
        KeepAwake(1);
        before = move->fixedUpdates;
        start = PhysicWorld::Time();
        KeepAwake(5);
        EXPECT_EQ(move->fixedUpdates - before, perStepWork ? PhysicWorld::Time() - start : 0)
            << "at rest again once the schedule is over";
        EXPECT_EQ(ran.size(), 1u);
        Engine::Destroy(move->gameObjectPtr());
    }
}

// A cruel move keeps the turn until its overlay is hidden, the set time after the last action of
// that same activation; a move that schedules nothing starts no schedule.
TEST_F(BaseSpecialMoveTest, TheScheduleOfEachActivationCountsFromItsOwnActions) {
    match->SetPlayerInTurn(side);
    auto move = Move<TestMove>();
    move->SetupCruelMove(0.5f, false, 0.7f);
    EXPECT_EQ(move->FramesAfterLastActionToRestoreBrightness(), 20);
    std::vector<int> ran;
    // The long delay comes first on purpose: if the 30 survived into the second activation, that
    // one would end after 50 steps instead of 20.
    for (const int delay : {30, 0}) {
        SCOPED_TRACE(delay);
        move->PowerBar().SetCurrentPower(500.0f);
        move->effect = [&, delay](TestMove& self) {
            if (delay > 0) self.Actions().AddAction(delay, Vexlings::Game::Utils::ScheduledActivities::Action([&] { ran.push_back(PhysicWorld::Time()); }));
        };
        int activatedAt = -1;
        int endedAt = -1;
        // The previous handler refers to a local of the last pass, which no longer exists, so it
        // has to go before the move is activated again.
        move->Activated.Clear();
        move->Activated.Add([&](BaseSpecialMove*) { activatedAt = PhysicWorld::Time(); });
        // Registered after the move, the probe sees the schedule in the step it ends.
        auto probe = Probe([&] {
            // A schedule also counts as not started before the activation, hence the check on
            // activatedAt; endedAt keeps only the first step in which it is over.
            if (activatedAt >= 0 && endedAt < 0 && !move->Actions().Started()) endedAt = PhysicWorld::Time();
        });
        game->InFixedStep([&] { move->StartActivation(); });
        ASSERT_TRUE(game->RunUntil([&] { return activatedAt >= 0; }, 10));
        EXPECT_TRUE(move->Actions().Started());
        ASSERT_TRUE(game->RunUntil([&] { return endedAt >= 0; }, 200));
        // With an action at 30 the schedule ends at 30 + 20 = 50 steps. With no action it still
        // runs for 20, since a cruel move has its overlay to hide.
        EXPECT_EQ(endedAt - activatedAt, delay + 20) << "the overlay goes 20 steps after the last action";
        Engine::Destroy(probe->gameObjectPtr());
        EXPECT_EQ(move->Actions().HighestDelay, 0);
    }
    EXPECT_EQ(ran.size(), 1u);

    auto plain = Move<TestMove>();
    plain->PowerBar().SetCurrentPower(500.0f);
    game->InFixedStep([&] { plain->StartActivation(); });
    KeepAwake(2);
    EXPECT_TRUE(plain->IsPerforming());
    EXPECT_FALSE(plain->Actions().Started());
}

} // namespace
