/*
 * Builds small physics worlds, advances them in steps of 0.025 s and compares what the joints do
 * with values worked out by hand. Each test makes its own world, so nothing carries over from one
 * to the next. Joints and bodies are reached through the pointers the world returns, while
 * anything that may have been destroyed is looked up again by id. The break test runs Simulate and
 * DeliverReports separately to tell the moment of destruction from the moment of reporting.
 */
#include "engine/physics/joints/Joint2D.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTest;

TEST(Joint2DTest, JointBreaksAndIsReportedInTheStepItsLimitIsExceeded) {
    struct Case {
        const char* name;
        bool byTorque;
    };
    // One limit is set per pass, so a break can be put down to that limit alone.
    for (const Case& c : {Case{"force", false}, Case{"torque", true}}) {
        PhysicsWorld2D world;
        Recorder recorder;
        world.SetListener(&recorder);
        Body2D* box = DynamicBox(world, {0, 0}); // mass 1: weight 9.81
        FixedJointDef2D def;
        def.bodyA = box;
        def.localAnchorB = {0, 0}; // held to the world at the origin
        def.userId = 77;
        if (c.byTorque) def.breakTorque = 5.0f;
        else def.breakForce = 20.0f;
        FixedJoint2D* joint = world.CreateJoint(def);
        // The id is copied while the joint exists: Simulate destroys the joint, and the pointer
        // must not be used after that.
        PhysicsId jointId = joint->Id();
        // At rest the joint carries just the weight, 9.81, which is under the force limit of 20,
        // so these ten steps must report nothing.
        for (int i = 0; i < 10; ++i) world.Step(0.025f);
        ASSERT_TRUE(recorder.breaks.empty()) << c.name;
        EXPECT_NEAR(joint->ReactionForce().magnitude(), 9.81f, 0.1f);
        // A torque of 10 exceeds the limit of 5; a downward 30 plus the weight of 9.81 gives about
        // 39.8, over the limit of 20.
        if (c.byTorque) box->AddTorque(10.0f);
        else box->AddForce({0, -30.0f});
        world.Simulate(0.025f);
        EXPECT_EQ(world.FindJoint(jointId), nullptr) << c.name << ": destroyed inside the step";
        EXPECT_TRUE(recorder.breaks.empty()) << "reported only at delivery";
        world.DeliverReports();
        ASSERT_EQ(recorder.breaks.size(), 1u) << c.name;
        const auto& r = recorder.breaks[0];
        EXPECT_EQ(r.jointId, jointId);
        EXPECT_EQ(r.bodyIdA, box->Id());
        // No bodyB was set, and a joint held to the world reports id 0 for that side.
        EXPECT_EQ(r.bodyIdB, 0u);
        EXPECT_EQ(r.userId, 77u);
        if (c.byTorque) EXPECT_GT(r.torque, 5.0f);
        else EXPECT_GT(r.force, 20.0f);
        EXPECT_TRUE(box->IsAwake());
        // A further full step shows that the break is delivered once and not repeated.
        world.Step(0.025f);
        EXPECT_EQ(recorder.breaks.size(), 1u);
    }
}

TEST(Joint2DTest, HingeLimitsAndMotorUseDegrees) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    Body2D* wheel = DynamicBox(world, {0, 0});
    HingeJointDef2D hinge;
    hinge.bodyA = wheel;
    hinge.useMotor = true;
    hinge.motorSpeed = 90.0f;
    hinge.maxMotorTorque = 1000.0f;
    hinge.useLimits = true;
    hinge.lowerAngle = -30.0f;
    hinge.upperAngle = 45.0f;
    HingeJoint2D* joint = world.CreateJoint(hinge);
    // Ten steps are 0.25 s, or 22.5 degrees at 90 degrees per second: still short of the 45 degree
    // limit, so the motor speed can be measured.
    for (int i = 0; i < 10; ++i) world.Step(0.025f);
    // The joint measures B (the world) relative to A, so the wheel itself turns the other way.
    EXPECT_NEAR(joint->JointSpeed(), 90.0f, 1.0f);
    // Another 2.5 s would add 225 degrees, so an angle of 45 can come only from the upper limit.
    for (int i = 0; i < 100; ++i) world.Step(0.025f);
    EXPECT_NEAR(joint->JointAngle(), 45.0f, 1.0f);
    EXPECT_NEAR(wheel->Rotation(), -45.0f, 1.0f);
    EXPECT_FLOAT_EQ(joint->LowerAngle(), -30.0f);
}

TEST(Joint2DTest, DistanceJointRigidOrSpring) {
    for (float frequency : {0.0f, 1.5f}) {
        PhysicsWorld2D world;
        BodyDef2D pivot;
        pivot.type = BodyType2D::Static;
        Body2D* top = world.CreateBody(pivot);
        Body2D* weight = Ball(world, {0, -2});
        DistanceJointDef2D rope;
        rope.bodyA = weight;
        rope.bodyB = top;
        rope.frequency = frequency;
        rope.dampingRatio = 0.1f;
        DistanceJoint2D* joint = world.CreateJoint(rope);
        // The definition sets no length; the joint takes the 2 units between the two bodies as
        // they stand.
        EXPECT_NEAR(joint->Distance(), 2.0f, 1e-5f);
        float longest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            world.Step(0.025f);
            // The longest distance is kept because a spring swings back, and the last step alone
            // could miss the stretch.
            longest = std::max(longest, Vector2::Distance(weight->Position(), {0, 0}));
        }
        if (frequency == 0.0f) EXPECT_NEAR(longest, 2.0f, 0.02f);
        else EXPECT_GT(longest, 2.1f);
    }
}

TEST(Joint2DTest, DestroyingABodyDestroysItsJoints) {
    PhysicsWorld2D world;
    Body2D* a = DynamicBox(world, {0, 0});
    Body2D* b = DynamicBox(world, {2, 0});
    HingeJointDef2D hinge;
    hinge.bodyA = a;
    hinge.bodyB = b;
    PhysicsId id = world.CreateJoint(hinge)->Id();
    world.DestroyBody(b);
    EXPECT_EQ(world.FindJoint(id), nullptr);
    EXPECT_TRUE(world.Joints().empty());
    // bodyB still points at the destroyed body, so it is replaced before reuse. Joining a body to
    // itself must throw.
    hinge.bodyB = a;
    EXPECT_THROW(world.CreateJoint(hinge), vx::ArgumentException);
    world.Step(0.025f);
}
