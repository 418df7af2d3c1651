/*
 * Takes a turtles' special move through one whole use and the start of a second, on three animals
 * of one side. The test steps the game to the moment the shells show, then sends hits of several
 * types at one animal and compares its loss with the power left in the bar. The hits share that
 * bar, so each stage relies on the state the one before it left.
 */
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/specialmoves/Carapace.h"
#include "tests/support/battle/RaceMoveBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;

class TurtlesSpecialMoveTest : public Vexlings::Testing::RaceMoveBattleTest {
protected:
    // The base set-up runs first, and the costs go into model before a test asks for its move.
    // With an activation cost of 0, a bar of 100 still holds 100 when the first hit comes.
    void SetUp() override {
        RaceMoveBattleTest::SetUp();
        model.MaxPower = 150.0f;
        model.PowerRequiredToActivate = 60.0f;
        model.PowerPerAction = 1.0f;
        model.GradualConsumption_ActivationCost = 0.0f;
        model.ConsumeTurn = false;
        shell = Engine::SceneObject::CreateTemplate("Carapace");
        shell->AddComponent<Carapace>();
        for (const char* half : {"LeftShield", "RightShield"})
            Engine::SceneObject::Create(half, shell.get())->AddComponent<Engine::SpriteRenderer>();
    }
    vx::ObjectRef<Engine::SceneObject> shell;
};

// The owner's living animals get a shell 105 steps after the activation and pay their damage from
// the bar: an amount of 0 passes and costs nothing, a positive one of any type is paid first by the
// bar, and what the bar cannot pay reaches the animal and ends the protection of all of them. An
// animal without a "Body" fails its shell only; no random number is drawn.
TEST_F(TurtlesSpecialMoveTest, ShellsPayTheAnimalsDamageFromTheBar) {
    auto small = AnimalBody(AnimalType::Small, -12.0f);
    auto fat = AnimalBody(AnimalType::Fat, -10.0f);
    auto tall = AnimalBody(AnimalType::Tall, -8.0f);
    // The tall animal gets no "Body" here, which is what makes its shell fail further down.
    for (const auto& animal : {small, fat}) Engine::SceneObject::Create("Body", animal->gameObjectPtr());
    for (const auto& animal : {small, fat, tall}) Initialize(animal);
    // Every hit below goes to the small animal; 500 hit points leave ample room for the 40 that
    // get past the bar.
    InWorldUpdate([&] { small->ChangeMaxDurability(500.0f, 500.0f); });
    auto move = Move<TurtlesSpecialMove>();
    move->CarapacePrefab = shell;
    EXPECT_FLOAT_EQ(move->SecondsToEnsureAwake, 6.0f);

    const int activatedAt = Activate(*move, 100.0f);
    ASSERT_GE(activatedAt, 0);
    EXPECT_TRUE(move->ConsumptionPowerBar().IsConsumingPower);
    // Power is not what is lacking: the bar's 100 is above the 60 required.
    EXPECT_FALSE(move->IsReady());
    for (const auto& animal : {small, fat, tall}) EXPECT_EQ(animal->DamageModifierCount(), 1u);
    EXPECT_GE(game->Log().Count("Body"), 1) << "the tall animal has no body for its shell, and the activation goes on";
    const Animal* smallAnimal = side->Animals.at(AnimalType::Small).get();
    const auto smallShell = move->CarapaceOf(smallAnimal);
    ASSERT_TRUE(smallShell.alive());
    EXPECT_FALSE(move->CarapaceOf(side->Animals.at(AnimalType::Tall).get()).alive());
    EXPECT_EQ(smallShell->gameObjectPtr()->parentPtr()->name(), "Body");
    EXPECT_FALSE(smallShell->gameObjectPtr()->activeSelf());
    // 104 frames and then 2 more fall on either side of step 105: 1.75 x 1.5 s is 2.625 s, at
    // 0.025 s a step.
    game->RunFrames(104);
    EXPECT_FALSE(smallShell->gameObjectPtr()->activeSelf());
    game->RunFrames(2);
    EXPECT_TRUE(smallShell->gameObjectPtr()->activeSelf()) << "the shell shows 1.75 x 1.5 s later";

    struct Case {
        std::string name;
        float amount;
        DamageType type;
        float barAfter;
        float animalLoses;
    };
    // barAfter runs on from row to row while animalLoses counts one hit, so the order matters: 100
    // - 30 = 70, 70 - 10 = 60, and a hit of 100 on the last 60 leaves 40 for the animal.
    const std::vector<Case> cases{
        {"nothing passes unchanged", 0.0f, DamageType::Impact, 100.0f, 0.0f},
        {"paid in full", 30.0f, DamageType::Fire, 70.0f, 0.0f},
        {"healing is paid as well", 10.0f, DamageType::Heal, 60.0f, 0.0f},
        {"more than the bar holds", 100.0f, DamageType::Explosion, 0.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = small->CurrentDurability();
        InWorldUpdate([&] { small->Damage(c.amount, c.type); });
        KeepAwake(2);
        EXPECT_FLOAT_EQ(move->PowerBar().CurrentPower(), c.barAfter);
        EXPECT_NEAR(before - small->CurrentDurability(), c.animalLoses, 1e-3f);
    }
    EXPECT_FALSE(move->ConsumptionPowerBar().IsConsumingPower);
    // The tall animal is checked too: it had a modifier without a shell, and must lose it all the
    // same.
    for (const auto& animal : {small, fat, tall}) EXPECT_EQ(animal->DamageModifierCount(), 0u);
    game->RunFrames(60);
    EXPECT_FALSE(smallShell->gameObjectPtr()->activeSelf()) << "the shell slides away";

    // The next use takes the same shells again.
    ASSERT_GE(Activate(*move, 100.0f), 0);
    EXPECT_EQ(move->CarapaceOf(smallAnimal).get(), smallShell.get());
    // Read last, so the count covers both activations.
    EXPECT_EQ(draws->Count(), 0);
}

} // namespace
