/*
 * Checks how importance follows distance, first for the bare distance rule and then for a point
 * that measures one object against another. The rule needs its nearest distance below its
 * farthest, both when built and when changed later. The two-way point holds a set of details per
 * direction and tells the direction from how the distance changed between readings, so the order
 * of moves and readings matters.
 */
#include "battle/presentation/interest/TwoWayDistanceBasedPointOfInterest.h"

#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Vexlings::Game::Battlefield::DistanceImportanceDetails;
using Vexlings::Game::Battlefield::TwoWayDistanceBasedPointOfInterest;
using Direction = TwoWayDistanceBasedPointOfInterest::Direction;

TEST(DistanceImportanceDetailsTest, ImportanceByDistance) {
    const DistanceImportanceDetails details(12.0f, 8.0f, 5.0f, 1.0f);
    struct Case {
        float distance, importance;
    };
    // The ends clamp: 2 counts as 5 and 30 as 12. In between, 8.5 is halfway, (8.5 - 5) / (12 - 5)
    // = 0.5, which gives 1 + 0.5 * (8 - 1) = 4.5.
    for (const Case& c : {Case{5.0f, 1.0f}, Case{2.0f, 1.0f}, Case{12.0f, 8.0f}, Case{30.0f, 8.0f}, Case{8.5f, 4.5f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(details.CalculateImportance(c.distance), c.importance);
    }
}

TEST(DistanceImportanceDetailsTest, InconsistentDistances) {
    try {
        DistanceImportanceDetails(4.0f, 1.0f, 5.0f, 1.0f);
        FAIL();
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Nearest distance (5) must be smaller than farthest distance (4)");
    }
    DistanceImportanceDetails details(12.0f, 8.0f, 5.0f, 1.0f);
    try {
        details.SetFarthestDistance(3.0f);
        FAIL();
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Farthest distance (3) must be greater than nearest distance (5)");
    }
    Vexlings::Testing::HeadlessGame game;
    // Counted beforehand, so that warnings logged while the game starts do not spoil the
    // comparison below.
    const int warnings = game.Log().Count(Engine::LogType::Warning);
    details.SetNearestDistance(0.0f);
    // Zero is not refused like the distances above: it is replaced by the smallest positive float,
    // with a warning.
    EXPECT_EQ(details.NearestDistance(), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(game.Log().Count("Nearest distance should be positive. Changed 0 to +Epsilon."), 1);
    EXPECT_EQ(game.Log().Count(Engine::LogType::Warning), warnings + 1);
}

// The shot's setting: a projectile weighs 8 far from the fortress it flies at, 1 close by; after
// it bounces away it regains importance from wherever it turned.
TEST(TwoWayDistanceBasedPointOfInterestTest, AProjectileLosesImportanceAsItNearsItsTargetAndRegainsItGoingAway) {
    Vexlings::Testing::HeadlessGame game;
    auto projectile = Engine::SceneObject::Create("Projectile");
    auto fortress = Engine::SceneObject::Create("Fortress");
    TwoWayDistanceBasedPointOfInterest point(projectile, fortress, 12.0f, 8.0f, 5.0f, 1.0f, 8.0f);
    EXPECT_FLOAT_EQ(point.Anticipation, 1.15f);
    projectile->transform().SetPosition(Engine::Vector3(8.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(point.Importance(), 4.5f) << "the first reading counts as approaching";
    EXPECT_EQ(point.CurrentDirection(), Direction::Approaching);
    projectile->transform().SetPosition(Engine::Vector3(6.0f, 0.0f, 0.0f));
    // This reading is needed, not just convenient: no frame runs between the moves, so without it
    // the step to 7 would be compared with 8.5 and still pass for an approach.
    const float closest = point.Importance();
    EXPECT_LT(closest, 4.5f);
    // Going away: from the importance it had where it turned, up to 8 at 12 units.
    projectile->transform().SetPosition(Engine::Vector3(7.0f, 0.0f, 0.0f));
    const float away = point.Importance();
    EXPECT_EQ(point.CurrentDirection(), Direction::GoingAway);
    EXPECT_GT(away, closest);
    // The turning point becomes the low end of the way back, so importance does not jump when the
    // direction changes.
    EXPECT_FLOAT_EQ(point.Details(Direction::GoingAway).NearestImportance, closest);
    projectile->transform().SetPosition(Engine::Vector3(12.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(point.Importance(), 8.0f);
    EXPECT_TRUE(point.IsAlive());
    // Destroyed at once, as no frame follows that could carry out a deferred destruction.
    Engine::DestroyImmediate(fortress);
    EXPECT_FALSE(point.IsAlive()) << "its reference is gone";
    EXPECT_EQ(point.Importance(), 0.0f);
    EXPECT_THROW(TwoWayDistanceBasedPointOfInterest(projectile, {}, 12.0f, 8.0f, 5.0f, 1.0f, 8.0f), vx::ArgumentNullException);
}

} // namespace
