#include "battle/presentation/interest/TimedPointOfInterest.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::TimedPointOfInterest;

// From its starting to its ending importance over its span; one that ends at 0 is gone after it,
// one that ends above 0 stays there and keeps reporting changes.
TEST(TimedPointOfInterestTest, ImportanceOverTheSpanAndAfterIt) {
    Vexlings::Testing::HeadlessGame game;
    game.Driver().SetFrameDuration(0.1);
    const Engine::Bounds area(Engine::Vector3(0.0f, 5.0f, 0.0f), Engine::Vector3(4.0f, 4.0f, 0.0f));
    TimedPointOfInterest fading(area, 1.0f, 0.0f, 1.0f);
    TimedPointOfInterest lasting(area, 1.0f, 0.3f, 1.0f);
    EXPECT_TRUE(fading.RemoveWhenElapsed);
    EXPECT_FALSE(lasting.RemoveWhenElapsed);
    const float start = Engine::Time::time();
    game.RunUntil([&] { return Engine::Time::time() - start >= 0.5f; });
    const float elapsed = Engine::Time::time() - start;
    EXPECT_NEAR(fading.Importance(), 1.0f - elapsed, 1e-4f);
    EXPECT_TRUE(fading.IsAlive());
    game.RunUntil([&] { return Engine::Time::time() - start > 1.05f; });
    EXPECT_EQ(fading.Importance(), 0.0f);
    EXPECT_FALSE(fading.IsAlive());
    EXPECT_FALSE(fading.ChangedLastFrame());
    EXPECT_FLOAT_EQ(lasting.Importance(), 0.3f);
    EXPECT_TRUE(lasting.IsAlive());
    EXPECT_TRUE(lasting.ChangedLastFrame());
    // Its "PoI" object goes when the camera lets go of it.
    const auto object = fading.Transform();
    ASSERT_TRUE(object.alive());
    EXPECT_EQ(object->name(), "PoI");
    fading.Unfollowed();
    game.RunFrame();
    EXPECT_FALSE(object.alive());
}

} // namespace
