#include "battle/entities/blocks/AngleConstraint2D.h"

#include "battle/core/Opponent.h"
#include "tests/support/battle/BattleBodies.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::AngleConstraint2D;

class AngleConstraint2DTest : public Vexlings::Testing::BattleBodiesTest {};

// A box on a hinge to the world, turned to a known joint angle once the constraint is set up: the
// constraint's first evaluation sets the motor only when the speed it wants differs from the last
// one it set (0) by more than 5; speeds below 5 count as 0 and angles within 1° of 0 are not looked
// at.
TEST_F(AngleConstraint2DTest, DrivesTheMotorOnlyWhenTheChangeIsWorthIt) {
    struct Case {
        std::string name;
        float desired, gain, angle;
        // The motor speed after the first evaluation; 0 is the template's, left untouched.
        float motorSpeed;
    };
    const std::vector<Case> cases{
        {"12° from 0: driven back at 12°/s", 0.0f, 1.0f, 12.0f, -12.0f},
        {"3°: a speed of 0, no change from 0", 0.0f, 1.0f, 3.0f, 0.0f},
        {"within 1° of the first reference 0: not looked at", 10.0f, 1.0f, 0.5f, 0.0f},
        {"5°: a change of exactly 5 is not applied", 0.0f, 1.0f, 5.0f, 0.0f},
        {"5.5°: applied", 0.0f, 1.0f, 5.5f, -5.5f},
        {"gain 2 towards 10° from 20°", 10.0f, 2.0f, 20.0f, -20.0f},
        {"kept to 4 decimals", 0.0f, 1.0f, 12.34567f, -12.3456f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto object = Body(c.name, 10.0f * static_cast<float>(i), 3.0f);
        auto hinge = object->AddComponent<Engine::HingeJoint2DComponent>();
        hinge->SetMotor(Engine::JointMotor2D{0.0f, 50.0f});
        auto constraint = object->AddComponent<AngleConstraint2D>();
        constraint->DesiredAngle = c.desired;
        constraint->MotorGain = c.gain;
        KeepAwake(2);
        ASSERT_TRUE(hinge->useMotor()) << "switched on at its set-up";

        std::optional<Engine::JointMotor2D> seen;
        // The first step that starts at the new angle: the constraint has just looked at it.
        auto probe = Probe([&] {
            if (!seen && std::fabs(hinge->jointAngle() - c.angle) < 0.05f) seen = hinge->motor();
        });
        game->InFixedStep([&] {
            auto body = object->GetComponent<Engine::Rigidbody2D>();
            // The hinge measures the world against the body: turning the body by -a makes the joint a.
            body->SetRotation(-c.angle);
            body->SetAngularVelocity(0.0f);
        });
        KeepAwake(2);
        ASSERT_TRUE(seen.has_value());
        // The engine's angle carries float noise (5.4999°), which the truncation keeps.
        EXPECT_NEAR(seen->motorSpeed, c.motorSpeed, 2e-4f);
        if (c.angle == 12.34567f) {
            EXPECT_GT(seen->motorSpeed, -12.34565f) << "truncated, not rounded";
        }
        EXPECT_FLOAT_EQ(seen->maxMotorTorque, 50.0f) << "the hinge's own torque";
        Engine::Destroy(probe->gameObjectPtr());
        Engine::Destroy(object.get());
    }
}

TEST_F(AngleConstraint2DTest, DisablingSwitchesTheMotorOff) {
    auto object = Body("Arm");
    auto hinge = object->AddComponent<Engine::HingeJoint2DComponent>();
    auto constraint = object->AddComponent<AngleConstraint2D>();
    KeepAwake(2);
    const int firstId = constraint->EntityProcessingId();
    EXPECT_GT(firstId, 0);
    constraint->SetEnabled(false);
    EXPECT_FALSE(hinge->useMotor());
    constraint->SetEnabled(true);
    EXPECT_TRUE(hinge->useMotor());
    KeepAwake(2);
    EXPECT_GT(constraint->EntityProcessingId(), firstId) << "every enabling joins the world anew";
}

} // namespace
