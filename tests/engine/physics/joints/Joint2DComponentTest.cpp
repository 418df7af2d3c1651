/*
 * Checks when a joint component has an underlying joint and what happens when it loses it. The
 * joint exists only while the bodies it needs do: it is built once they are there, dropped when
 * one is destroyed, and removed together with its component when its break force is exceeded. A
 * null handle is how the tests see that no joint is in place, and frames are run so that the step
 * can bring the joint up to date.
 */
#include "engine/physics/joints/Joint2DComponent.h"

#include "tests/engine/physics/PhysicsComponentScene.h"
#include "engine/physics/joints/DistanceJoint2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsComponentTest;

TEST(Joint2DComponentTest, HingeBreaksPastItsForceAndTellsItsObject) {
    HeadlessDriver driver;
    auto box = FallingBox("Box", {0, 5});
    auto log = box->AddComponent<MessageLog>();
    auto hinge = box->AddComponent<HingeJoint2DComponent>();
    // The limit lies between the two loads used here: 9.81 from the box's weight, which must hold,
    // and the extra 400 applied later, which must break the joint.
    hinge->SetBreakForce(20.0f); // the box weighs 9.81
    ASSERT_NE(hinge->handle(), nullptr);
    EXPECT_EQ(hinge->connectedAnchor(), Vector2(0, 5)) << "the world point under the anchor";
    driver.RunSeconds(0.5);
    EXPECT_NEAR(box->transform().position().y, 5.0f, 0.01f) << "held";
    EXPECT_NEAR(hinge->reactionForce().magnitude(), 9.81f, 0.2f);
    EXPECT_TRUE(log->lines.empty());

    box->GetComponent<Rigidbody2D>()->AddForce({0, -400.0f});
    driver.RunFrame();
    ASSERT_EQ(log->lines, std::vector<std::string>{"joint break Box"});
    EXPECT_EQ(log->brokenJoint, hinge.get());
    EXPECT_TRUE(hinge->isBroken());
    EXPECT_EQ(hinge->handle(), nullptr);
    EXPECT_FALSE(hinge.alive()) << "the broken joint's component is destroyed";
    driver.RunSeconds(0.5);
    EXPECT_LT(box->transform().position().y, 4.0f) << "falls freely";
}

TEST(Joint2DComponentTest, JointsWaitForTheirBodiesAndFollowThem) {
    HeadlessDriver driver;
    // A hinge with limits and a motor between two boxes, the connected one added afterwards.
    auto a = FallingBox("A", {0, 0});
    a->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto hinge = a->AddComponent<HingeJoint2DComponent>();
    auto b = SceneObject::Create("B");
    b->transform().SetPosition({1, 0});
    hinge->SetConnectedBody(b->AddComponent<Rigidbody2D>());
    b->AddComponent<BoxCollider2DComponent>();
    hinge->SetAnchor({0.5f, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.0f, 45.0f});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 1000.0f});
    driver.RunFrame();
    ASSERT_NE(hinge->handle(), nullptr);
    // The anchor is at x = 0.5 in the world, since A sits at the origin. B is at x = 1, so the
    // same point is -0.5 in B's space.
    EXPECT_EQ(hinge->connectedAnchor(), Vector2(-0.5f, 0)) << "the anchor in B's space";
    driver.RunSeconds(2.0);
    // At 90 degrees per second the motor would turn 180 degrees in two seconds, so the limit must
    // be what stops it. Either sign is accepted, but resting at the -30 limit would fail.
    EXPECT_NEAR(std::fabs(hinge->jointAngle()), 45.0f, 1.0f) << "stopped at a limit";

    // Destroying the connected body drops the joint; it is not pinned to the world instead.
    DestroyImmediate(b);
    driver.RunFrame();
    EXPECT_EQ(hinge->handle(), nullptr);

    // A distance joint measures its distance when built.
    auto c = FallingBox("C", {0, 10});
    auto d = FallingBox("D", {3, 10});
    auto rope = c->AddComponent<DistanceJoint2DComponent>();
    rope->SetConnectedBody(d->GetComponent<Rigidbody2D>());
    EXPECT_FALSE(rope->autoConfigureConnectedAnchor());
    driver.RunFrame();
    // C and D start 3 apart at the same height, and that distance was never set by hand.
    EXPECT_NEAR(rope->distance(), 3.0f, 0.05f);
}

TEST(Joint2DComponentTest, AJointHoldsWhicheverRigidbodyItsObjectHasNow) {
    HeadlessDriver driver;
    auto box = SceneObject::Create("Box");
    box->transform().SetPosition({0, 5});
    box->AddComponent<BoxCollider2DComponent>();
    auto hinge = box->AddComponent<HingeJoint2DComponent>();
    driver.RunFrame();
    EXPECT_EQ(hinge->attachedRigidbody(), nullptr);
    EXPECT_EQ(hinge->handle(), nullptr) << "nothing to hold yet";

    auto first = box->AddComponent<Rigidbody2D>();
    driver.RunFrame();
    EXPECT_EQ(hinge->attachedRigidbody(), first.get());
    ASSERT_NE(hinge->handle(), nullptr);
    EXPECT_EQ(hinge->handle()->BodyA(), first->body());

    // Replaced by another: the joint lets go of the first and holds the second from the next step.
    DestroyImmediate(first);
    // The destroyed body is no longer reported even before a frame runs, whereas the joint itself
    // is checked only after the next one.
    EXPECT_EQ(hinge->attachedRigidbody(), nullptr);
    auto second = box->AddComponent<Rigidbody2D>();
    driver.RunFrame();
    EXPECT_EQ(hinge->attachedRigidbody(), second.get());
    ASSERT_NE(hinge->handle(), nullptr);
    EXPECT_EQ(hinge->handle()->BodyA(), second->body());
    driver.RunSeconds(0.5);
    // Matching pointers alone would not prove that the new joint works; the box staying at height
    // 5 against gravity does.
    EXPECT_NEAR(box->transform().position().y, 5.0f, 0.01f) << "held";
}
