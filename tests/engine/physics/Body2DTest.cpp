/*
 * Checks single bodies, each test in a world of its own, so nothing carries over between tests.
 * Properties set by hand (mass, centre, inertia, constraints) are read back right after the call,
 * while anything that needs time to pass is driven by explicit steps. The boxes come from the
 * shared scene builders.
 */
#include "engine/physics/Body2D.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTest;

// An explicit mass outlives adding, reweighting, disabling and destroying a collider, and a change
// of constraints. ResetMass comes after the extra collider is gone, so the computed mass is that
// of the 1x1 box alone: 1, centred on 0.
TEST(Body2DTest, ExplicitMassAndCentreSurviveColliderChanges) {
    PhysicsWorld2D world;
    Body2D* body = DynamicBox(world, {0, 0}); // 1x1, density 1
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-5f);
    body->SetMass(5.0f);
    body->SetCenterOfMass({0.25f, 0});
    BoxColliderDef2D extra;
    extra.offset = {2, 0};
    Collider2D* added = world.CreateCollider(body, extra);
    EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    EXPECT_FLOAT_EQ(body->CenterOfMass().x, 0.25f);
    added->SetDensity(10.0f);
    added->SetEnabled(false);
    world.DestroyCollider(added);
    EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    body->SetConstraints(BodyConstraints2D::FreezeRotation);
    EXPECT_FLOAT_EQ(body->Mass(), 5.0f);
    body->ResetMass();
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-5f);
    EXPECT_NEAR(body->CenterOfMass().x, 0.0f, 1e-6f);
    EXPECT_THROW(body->SetMass(0.0f), vx::ArgumentOutOfRangeException);
}

TEST(Body2DTest, ExplicitInertiaIsAboutTheCentre) {
    PhysicsWorld2D world;
    Body2D* body = DynamicBox(world, {0, 0});
    body->SetCenterOfMass({1, 0});
    // The inertia refers to the centre of mass, here one unit from the body's origin. Taken about
    // the origin it would read 2 + 1 * 1 * 1 = 3 for this mass of 1.
    body->SetInertia(2.0f);
    EXPECT_NEAR(body->Inertia(), 2.0f, 1e-5f);
    world.CreateCollider(body, CircleColliderDef2D{});
    EXPECT_NEAR(body->Inertia(), 2.0f, 1e-5f);
}

TEST(Body2DTest, AnglesAreDegreesAndForcesMoveTheBody) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    Body2D* body = DynamicBox(world, {0, 0});
    body->SetRotation(90.0f);
    EXPECT_NEAR(body->Rotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(body->GetRelativePoint({1, 0}).y, 1.0f, 1e-5f);
    body->SetAngularVelocity(180.0f);
    world.Step(0.5f);
    // 90 degrees plus 180 per second over 0.5 s makes 180.
    EXPECT_NEAR(body->Rotation(), 180.0f, 1e-3f);
    body->SetAngularVelocity(0.0f);
    body->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);
    body->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_GT(body->AngularVelocity(), 0.0f);
}

TEST(Body2DTest, FrozenAxesHoldUnderGravityAndPushes) {
    struct Case {
        BodyConstraints2D constraints;
        bool xMoves, yMoves, turns;
    };
    for (const Case& c : {Case{BodyConstraints2D::FreezePositionX, false, true, true},
                          Case{BodyConstraints2D::FreezePositionY, true, false, true},
                          Case{BodyConstraints2D::FreezePosition, false, false, true},
                          Case{BodyConstraints2D::FreezeAll, false, false, false}}) {
        PhysicsWorld2D world;
        Body2D* body = DynamicBox(world, {0, 5});
        body->SetConstraints(c.constraints);
        for (int i = 0; i < 20; ++i) {
            // Pushing half a unit above the centre drives x and turns the box at once, while
            // gravity works on y. The push is added again before each step.
            body->AddForceAtPosition({20, 0}, body->GetRelativePoint({0, 0.5f}));
            world.Step(0.025f);
        }
        int flags = static_cast<int>(c.constraints);
        // Comparing with the flag checks both directions: a free axis has to move just as a frozen
        // one has to hold.
        EXPECT_EQ(std::abs(body->Position().x) > 0.05f, c.xMoves) << flags;
        EXPECT_EQ(std::abs(body->Position().y - 5.0f) > 0.05f, c.yMoves) << flags;
        EXPECT_EQ(std::abs(body->Rotation()) > 1.0f, c.turns) << flags;
    }
}

TEST(Body2DTest, NotSimulatedBodyHasNoContactsAndIsNotFound) {
    PhysicsWorld2D world;
    StaticBox(world, {0, -0.5f}, {10, 1});
    Body2D* box = DynamicBox(world, {0, 0.5f});
    box->SetSimulated(false);
    for (int i = 0; i < 10; ++i) world.Step(0.025f);
    EXPECT_FLOAT_EQ(box->Position().y, 0.5f);
    EXPECT_TRUE(world.OverlapPoint({0, 0.5f}).empty());
    box->SetSimulated(true);
    // Found again at once, with no step after the switch.
    EXPECT_EQ(world.OverlapPoint({0, 0.5f}).size(), 1u);
}
