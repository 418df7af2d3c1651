/*
 * Checks the damage table of one side: amounts are written by target and type, then read back as
 * single cells, sums and a net total. All steps share one table, so each expectation depends on
 * the writes and resets before it.
 */
#include "battle/entities/damage/TotalDamage.h"

#include "battle/entities/damage/Damage.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::TotalDamage;
using Vexlings::Models::DamageTarget;
using Vexlings::Models::DamageType;
using Vexlings::Models::ScreenSide;

// Rows by target, columns by type; net totals count healing negative, the fortress row after the
// animal row for each type.
TEST(TotalDamageTest, SumsByTargetAndType) {
    TotalDamage table(ScreenSide::RightSide);
    table.Set(DamageTarget::Animal, DamageType::Fire, 3.0f);
    table.Set(DamageTarget::Animal, DamageType::Heal, 5.0f);
    table.Set(DamageTarget::Fortress, DamageType::Impact, 10.0f);
    // Animals net 3 - 5 = -2, the fortress adds 10, so the total is 8.
    EXPECT_EQ(table.TotalAmount(), 8.0f);
    EXPECT_EQ(table.Get(DamageTarget::Animal), -2.0f);
    EXPECT_EQ(table.Get(DamageTarget::Fortress), 10.0f);
    // Read by type, healing keeps its positive 5; it turns negative only in sums across types.
    EXPECT_EQ(table.Get(DamageType::Heal), 5.0f);
    EXPECT_EQ(table.Get(DamageTarget::All, DamageType::Heal), 5.0f);
    EXPECT_EQ(table.Get(DamageTarget::None), 0.0f);
    EXPECT_EQ(table.Side(), ScreenSide::RightSide);

    // All is accepted when reading a type above, but refused as a place to write.
    EXPECT_THROW(table.Set(DamageTarget::All, DamageType::Fire, 1.0f), vx::NotSupportedException);
    try {
        (void)table.Get(DamageTarget::None, DamageType::Fire);
        ADD_FAILURE() << "read";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "None is not supported in Get");
    }

    TotalDamage clone = table.Clone();
    clone.Set(DamageTarget::Fortress, DamageType::Impact, 1.0f);
    EXPECT_EQ(table.Get(DamageTarget::Fortress, DamageType::Impact), 10.0f) << "a clone is independent";

    // Each reset must leave something for the next: clearing the fortress keeps Fire 3 and Heal 5,
    // clearing Fire keeps Heal 5, which the full reset removes.
    table.Reset(DamageTarget::Fortress);
    EXPECT_EQ(table.Get(DamageTarget::Fortress), 0.0f);
    EXPECT_EQ(table.Get(DamageTarget::Animal, DamageType::Fire), 3.0f);
    table.Reset(DamageType::Fire);
    EXPECT_EQ(table.Get(DamageTarget::Animal, DamageType::Fire), 0.0f);
    table.Reset();
    EXPECT_EQ(table.TotalAmount(), 0.0f);

    EXPECT_EQ(Damage(2.5f, DamageType::Fire).ToString(), "2.5 Fire damage");
    EXPECT_EQ(Damage::Nothing().Type, DamageType::Impact);
}

} // namespace
