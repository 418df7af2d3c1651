/*
 * Checks how a body's angle and position map to the transform of an object whose parent may be
 * mirrored by a negative x scale. MirroredScene builds the object, a headless driver runs frames
 * so that the simulation writes back into the transform, and the tests then compare transform and
 * body. Joints get the same treatment: anchors, limits and motor speed are read from the joint
 * that was built. Angles are compared through Wrapped, since equal turns may differ by 360
 * degrees.
 */
#include "engine/physics/BodyFrame2D.h"

#include "engine/physics/joints/HingeJoint2D.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "tests/engine/physics/PhysicsComponentScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace PhysicsComponentTest;

// A mirrored parent at x = 5 (scale x -1) holding one dynamic box turned `localAngle` degrees.
struct MirroredScene {
    vx::ObjectRef<SceneObject> parent;
    vx::ObjectRef<SceneObject> box;
    // Under the mirror the box at local (2, 3) stands at world x = 5 - 2 = 3, y = 3; with mirrorX
    // = 1 it stands at x = 7. Gravity is switched off, so the box moves only as a test tells it
    // to.
    MirroredScene(float localAngle, float mirrorX = -1.0f) {
        parent = SceneObject::Create("Mirror");
        parent->transform().SetPosition({5, 0, 0});
        parent->transform().SetLocalScale({mirrorX, 1, 1});
        box = SceneObject::Create("Box", parent);
        box->transform().SetLocalPosition({2, 3, 0});
        box->transform().SetLocalRotation(Quaternion::Euler(0, 0, localAngle));
        auto body = box->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        box->AddComponent<BoxCollider2DComponent>()->SetSize({2, 1});
    }
};

// Brings a difference of angles into -180 to 180, so a result close to a full turn compares as
// close to zero: 359.99 becomes -0.01.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

TEST(BodyFrame2DTest, ABodyUnderAMirrorTurnsTheMirroredWayAndKeepsItsTransformInStep) {
    HeadlessDriver driver;
    // The unmirrored parent runs through the same checks as a control: the body starts at 30
    // degrees there and at -30 under the mirror.
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        MirroredScene scene(30.0f, mirror);
        driver.RunFrame();
        auto body = scene.box->GetComponent<Rigidbody2D>();
        EXPECT_NEAR(Wrapped(body->rotation()), 30.0f * mirror, 1e-3) << "the angle the box shows";
        EXPECT_NEAR(body->position().x, 5.0f + 2.0f * mirror, 1e-4);

        // Turned by the simulation, the box writes back a rotation that shows the body's angle.
        body->SetAngularVelocity(90.0f);
        driver.RunSeconds(0.5);
        // The angle is read from the body instead of being worked out from speed and time, so the
        // checks don't depend on how many fixed steps fitted into the half second.
        const float angle = body->rotation();
        EXPECT_NEAR(Wrapped(BodyFrame2D::Angle(scene.box->transform()) - angle), 0.0f, 1e-2);
        // A mirror on x reverses the sense of a turn, so a body at 15 degrees needs a local
        // rotation of -15 to show it.
        EXPECT_NEAR(Wrapped(scene.box->transform().localRotation().eulerAngles().z - (mirror > 0 ? angle : -angle)), 0.0f, 1e-2);
        DestroyImmediate(scene.parent);
    }
}

// A body under a mirror keeps its parent's frame angle between write-backs; turning the mirror, or
// anything above it, must reach the next write-back.
TEST(BodyFrame2DTest, AWriteBackUnderAMirrorFollowsTheMirrorAndItsAncestorsTurning) {
    HeadlessDriver driver;
    struct Case {
        const char* what;
        bool turnAbove;
    };
    for (const Case& c : {Case{"the mirror turns", false}, Case{"an object above the mirror turns", true}}) {
        SCOPED_TRACE(c.what);
        auto holder = SceneObject::Create("Holder");
        MirroredScene scene(30.0f);
        scene.parent->SetParent(holder.get(), false);
        auto body = scene.box->GetComponent<Rigidbody2D>();
        body->SetAngularVelocity(90.0f);
        // Write-backs have to happen before the turn: only then is there a kept frame angle that
        // the turn can make stale.
        driver.RunSeconds(0.25);
        Transform& turned = c.turnAbove ? holder->transform() : scene.parent->transform();
        // The turn is applied on top of the present local rotation, 40 degrees further, either on
        // the mirror itself or on the holder above it. The second case shows that watching the
        // direct parent alone would not be enough.
        turned.SetLocalRotation(turned.localRotation() * Quaternion::Euler(0, 0, 40.0f));
        driver.RunSeconds(0.25);
        const float angle = body->rotation();
        EXPECT_NEAR(Wrapped(BodyFrame2D::Angle(scene.box->transform()) - angle), 0.0f, 1e-2);
        EXPECT_NEAR(scene.box->transform().position().x, body->position().x, 1e-4);
        EXPECT_NEAR(scene.box->transform().position().y, body->position().y, 1e-4);
        DestroyImmediate(holder);
    }
}

TEST(BodyFrame2DTest, AnchorsAndHingeLimitsFollowTheMirror) {
    HeadlessDriver driver;
    MirroredScene scene(0.0f);
    auto hinge = scene.box->AddComponent<HingeJoint2DComponent>();
    hinge->SetAnchor({1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({0.0f, 30.0f});
    hinge->SetUseMotor(true);
    hinge->SetMotor({20.0f, 100.0f});
    driver.RunFrame();
    ASSERT_NE(hinge->handle(), nullptr);
    // The anchor one unit right of the box in its own space lies one unit left of it in the world.
    EXPECT_NEAR(hinge->connectedAnchor().x, 5.0f - 2.0f - 1.0f, 1e-4);
    // A mirror on x leaves the height as it was.
    EXPECT_NEAR(hinge->connectedAnchor().y, 3.0f, 1e-4);
    auto* built = static_cast<HingeJoint2D*>(hinge->handle());
    EXPECT_FLOAT_EQ(built->LowerAngle(), 0.0f) << "limits as set unless they follow the mirror";
    EXPECT_FLOAT_EQ(built->UpperAngle(), 30.0f);

    // Switched on after the joint was built, and read through the same pointer with no frame in
    // between, so the change has to reach the living joint. Negating the range swaps its ends: 0
    // to 30 becomes -30 to 0, which keeps lower below upper.
    hinge->SetLimitsFollowMirror(true);
    EXPECT_FLOAT_EQ(built->LowerAngle(), -30.0f);
    EXPECT_FLOAT_EQ(built->UpperAngle(), 0.0f);
    EXPECT_FLOAT_EQ(hinge->limits().min, 0.0f) << "the component keeps the object's limits";
    EXPECT_FLOAT_EQ(built->MotorSpeed(), -20.0f);
}

// While its angle holds and nobody else writes its transform or an ancestor, a body's write-back
// moves only the position. Whoever else writes them, the local rotation stays, to the bit, the one a
// full write-back makes of the body's angle.
TEST(BodyFrame2DTest, AWriteBackAtAnUnchangedAngleLeavesTheRotationAFullWriteBackMakes) {
    HeadlessDriver driver;
    struct Row {
        const char* what;
        std::function<void(MirroredScene&)> write;
    };
    const Row rows[] = {
        {"nobody else writes", [](MirroredScene&) {}},
        {"the parent turns",
         [](MirroredScene& s) { s.parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 40.0f)); }},
        {"the box's rotation is written as the opposite quaternion, the same turn",
         [](MirroredScene& s) {
             // q and -q are the same turn with every component's sign reversed. Comparing angles
             // would not tell them apart; the exact comparison of components below does.
             const Quaternion q = s.box->transform().localRotation();
             s.box->transform().SetLocalRotation({-q.x, -q.y, -q.z, -q.w});
         }},
    };
    for (float mirror : {1.0f, -1.0f}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (mirror < 0 ? ", under a mirror" : ""));
            MirroredScene scene(30.0f, mirror);
            auto body = scene.box->GetComponent<Rigidbody2D>();
            // With the angle frozen and a steady velocity, each write-back has a new position but
            // an unchanged angle.
            body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            body->SetVelocity({1.0f, 0.5f});
            // Two frames go by first, so the row's write lands on a transform that has already
            // been written back.
            driver.RunFrame();
            driver.RunFrame();
            row.write(scene);
            for (int frame = 0; frame < 4; ++frame) {
                driver.RunFrame();
                const Transform& t = scene.box->transform();
                const Transform& parent = scene.parent->transform();
                const float angle = body->rotation();
                // The full write-back is worked out afresh each frame from the body's present
                // angle and the parent's present rotation, so it stays the right reference after
                // the parent has turned.
                const Quaternion expected =
                    mirror < 0 ? Quaternion::Normalize(BodyFrame2D::LocalRotationUnderMirror(t, BodyFrame2D::Angle(parent), angle))
                               : Quaternion::Normalize(Quaternion::Inverse(parent.rotation()) * Quaternion::Euler(0, 0, angle));
                const Quaternion actual = t.localRotation();
                // Exact equality is intended: a rotation that is merely close would mean the short
                // path and the full one had drifted apart.
                ASSERT_EQ(actual.x, expected.x) << "frame " << frame;
                ASSERT_EQ(actual.y, expected.y) << "frame " << frame;
                ASSERT_EQ(actual.z, expected.z) << "frame " << frame;
                ASSERT_EQ(actual.w, expected.w) << "frame " << frame;
                ASSERT_NEAR(t.position().x, body->position().x, 1e-4) << "frame " << frame;
                ASSERT_NEAR(t.position().y, body->position().y, 1e-4) << "frame " << frame;
            }
            DestroyImmediate(scene.parent);
        }
    }
}

} // namespace
