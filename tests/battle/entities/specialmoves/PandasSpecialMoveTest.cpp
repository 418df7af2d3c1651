/*
 * Checks which animal the pandas' move picks and when the healing arrives, with one new battle for
 * each case. Each battle skips turn 1, hurts the right side's animals inside a world step, orders
 * the move in turn 2 and inspects health at turn 3. A handler on the chosen animal's damage event
 * records the step of the healing, which the final checks compare with the activation step.
 */
#include "battle/entities/specialmoves/PandasSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove PandasMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Bamboo Rain";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 120.0f;
    move.ConsumeTurn = true;
    return move;
}

// The right side, hurt by the given shares of hit points, heals in turn 2: the first animal with
// the lowest share is healed to full 40 steps after the activation, the others stay as they are,
// and no draw is made. An animal that dies before the healing step is not brought back.
TEST(PandasSpecialMoveTest, HealsTheMostHurtAnimalToFull) {
    struct Case {
        std::string name;
        // Animals not listed here lose nothing.
        std::map<AnimalType, float> lost; // share of the maximum
        AnimalType healed;
        bool killedBeforeHealing = false;
    };
    // In the first case Small keeps 80 % and Fat 50 %, so Fat is chosen. In the second Fat and
    // Tall both keep 70 %, and the table's order decides.
    const std::vector<Case> cases{
        {"the most hurt", {{AnimalType::Small, 0.2f}, {AnimalType::Fat, 0.5f}}, AnimalType::Fat},
        {"equal shares: the first in the table", {{AnimalType::Fat, 0.3f}, {AnimalType::Tall, 0.3f}}, AnimalType::Fat},
        {"died meanwhile", {{AnimalType::Tall, 0.5f}}, AnimalType::Tall, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialMoveBattle b("Pandas", PandasMove());
        b.StartAtLiveTurn(1);
        b.SkipTurn(ScreenSide::LeftSide);
        ASSERT_TRUE(b.RunToLiveTurn(2));
        const auto right = b.Side(ScreenSide::RightSide);
        auto* pandas = dynamic_cast<PandasSpecialMove*>(right->SpecialMove.get());
        ASSERT_NE(pandas, nullptr);
        EXPECT_FALSE(pandas->IsReady()) << "charged, but nobody is below 90 %";
        b.InWorldStep([&] {
            for (const auto& [type, share] : c.lost) {
                DamageableEntity& body = *right->Animals.at(type)->Material;
                // The loss is a share of the animal's own maximum, so the remaining shares stay
                // comparable between animals with different hit points.
                body.Damage(body.MaxDurability * share, DamageType::Impact);
            }
        });
        ASSERT_TRUE(pandas->IsReady());
        std::map<AnimalType, float> before;
        // Taken after the damage and before the move, as the reference for the animals that must
        // stay unchanged.
        for (const auto& [type, animal] : right->Animals) before[type] = animal->CurrentHealth();
        int healedAt = -1;
        // Healing is reported through the same event as damage, so the type is checked to keep
        // other hits from setting the step.
        right->Animals.at(c.healed)->Material->DamageReceived.Add([&](DamageableEntity*, Damage d) {
            if (d.Type == DamageType::Heal) healedAt = PhysicWorld::Time();
        });
        const std::size_t draws = b.Draws().size();
        b.OrderSpecialMove(ScreenSide::RightSide);
        // The choice is checked before the kill below, since it is already made once the move has
        // been ordered.
        EXPECT_EQ(pandas->AnimalToHeal().get(), right->Animals.at(c.healed).get());
        if (c.killedBeforeHealing) b.InWorldStep([&] { right->Animals.at(c.healed)->Material->Destroy(); });
        ASSERT_TRUE(b.RunToLiveTurn(3));
        EXPECT_TRUE(b.DrawsBy("PandasSpecialMove", draws).empty());
        for (const auto& [type, animal] : right->Animals) {
            SCOPED_TRACE(ToString(type));
            if (type != c.healed) {
                EXPECT_FLOAT_EQ(animal->CurrentHealth(), before[type]);
            } else if (c.killedBeforeHealing) {
                EXPECT_TRUE(animal->IsDead());
                // Still -1, so no healing was reported for the dead animal.
                EXPECT_EQ(healedAt, -1);
            } else {
                EXPECT_FLOAT_EQ(animal->CurrentHealth(), animal->Material->MaxDurability);
                // With an activation at step 500 and a healing step of 40, only 540 and 541 pass;
                // a healing that never came leaves -1 and fails here.
                EXPECT_GE(healedAt, b.activatedAt + PandasSpecialMove::HEAL_STEP);
                EXPECT_LE(healedAt, b.activatedAt + PandasSpecialMove::HEAL_STEP + 1) << "queued, applied at the next update";
            }
        }
    }
}

} // namespace
