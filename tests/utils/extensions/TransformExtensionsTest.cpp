/*
 * Checks helpers that set rotations cut to hundredths of a degree, mirror transforms and write
 * single coordinates. The rotation cases compare against quaternions worked out here, then against
 * a physics body. The flip test edits one transform in sequence, so later expected values build on
 * earlier calls. The hinge test flips a whole object tree twice and follows the joint limits there
 * and back. Tests that create scene objects build the HeadlessDriver first, so it is destroyed
 * after the references declared below it.
 */
#include "utils/extensions/TransformExtensions.h"

#include "utils/geometry/AngleRange.h"
#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/HingeJoint2D.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Vexlings::Game::Utils;
using namespace Vexlings::Game::Utils::ExtensionMethods;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

TEST(TransformExtensionsTest, SafeRotationsAreTruncatedAndQuaternionsKeepWNonNegative) {
    struct Case {
        float degrees;
        float expectedAngle; // of the rotation represented
    };
    // 270 and -90 degrees describe the same rotation, so both expect -90, and 359.999 is cut to
    // 359.99 rather than rounded up to a full turn.
    for (const Case& c : {Case{270.0f, -90.0f}, Case{-90.0f, -90.0f}, Case{359.999f, 359.99f}, Case{12.3456f, 12.34f},
                          Case{-12.3456f, -12.34f}, Case{181.0f, 181.0f}}) {
        Quaternion q = GetQuaternionSAFE(c.degrees);
        EXPECT_GE(q.w, 0.0f) << c.degrees;
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        const float half = c.expectedAngle * Engine::Mathf::Deg2Rad / 2.0f;
        // A quaternion and its negation represent one rotation, so the sign is chosen to make w
        // non-negative. For 181 degrees the half angle is 90.5, its cosine is negative, and both z
        // and w are negated.
        const float sign = std::cos(half) < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(q.z, sign * std::sin(half), 1e-6f) << c.degrees;
        EXPECT_NEAR(q.w, sign * std::cos(half), 1e-6f) << c.degrees;
    }
    EXPECT_NEAR(GetQuaternionSAFE(270.0f).z, -0.70710677f, 1e-6f);

    Engine::HeadlessDriver driver;
    auto object = SceneObject::Create("Body");
    auto body = object->AddComponent<Engine::Rigidbody2D>();
    // 0.29f is stored as slightly less than 0.29, so cutting to hundredths gives 0.28.
    for (auto [in, out] : {std::pair{12.3456f, 12.34f}, std::pair{-12.3456f, -12.34f}, std::pair{0.29f, 0.28f}}) {
        SetRotationSAFE(body.get(), in);
        EXPECT_FLOAT_EQ(body->rotation(), out) << in;
    }
    SetRotationSAFE(nullptr, 5.0f);

    SetPositionOnAxis(*body, 4.0f, Axis::Y);
    SetPositionOnAxis(*body, -2.0f);
    EXPECT_EQ(body->position(), Engine::Vector2(-2.0f, 4.0f));
    EXPECT_THROW(SetPositionOnAxis(*body, 1.0f, Axis::Z), vx::NotSupportedException);
}

TEST(TransformExtensionsTest, FlipsAndSingleAxisSetters) {
    Engine::HeadlessDriver driver;
    auto parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    auto object = SceneObject::Create("Object", parent);
    auto& t = object->transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 3, 1});

    Flip(t, TransformAspect::Scale, Axis::Y);
    EXPECT_EQ(t.localScale(), Vector3(2, -3, 1));
    // Without further arguments Flip negates the local x position, 1 to -1, and leaves the scale
    // alone.
    Flip(t);
    EXPECT_EQ(t.localPosition(), Vector3(-1, 2, 3));
    Flip(t, static_cast<TransformAspect>(9), Axis::X);
    Flip(t, TransformAspect::LocalPosition, static_cast<Axis>(9));
    EXPECT_EQ(t.localPosition(), Vector3(-1, 2, 3)) << "unknown aspects and axes change nothing";

    // The parent stands at x = 10, so an absolute x of 5 is a local x of -5.
    SetValue(t, 5.0f, TransformAspect::AbsolutePosition, Axis::X);
    EXPECT_EQ(t.localPosition(), Vector3(-5, 2, 3));
    SetValue(t, 7.0f, TransformAspect::LocalPosition, Axis::Z);
    EXPECT_EQ(t.localPosition(), Vector3(-5, 2, 7));
    EXPECT_EQ(ToVector2(t.localPosition()), Engine::Vector2(-5, 2));

    FlipHorizontally(t, false);
    FlipHorizontally(t, false);
    EXPECT_EQ(t.localScale(), Vector3(2, -3, 1)) << "twice restores the scale";

    Vexlings::Testing::ScopedLogCapture log;
    // A transform that is not a RectTransform is reported through the log and left unmoved,
    // whereas a null pointer throws.
    SetAnchoredPositionValue(&t, 3.0f);
    EXPECT_EQ(log->Messages({Engine::LogType::Exception}).size(), 1u) << "a plain transform has no anchored position";
    EXPECT_EQ(t.localPosition(), Vector3(-5, 2, 7));
    EXPECT_THROW(SetAnchoredPositionValue(static_cast<Engine::Transform*>(nullptr), 1.0f), vx::ArgumentNullException);

    auto element = SceneObject::Create("Element");
    auto rect = element->AddComponent<Engine::RectTransform>();
    SetAnchoredPositionValue(&element->transform(), 40.0f, Axis::Y);
    SetAnchoredPositionValue(*rect, 25.0f, Axis::X);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(25, 40));
    // The anchored position is two-dimensional, so Z changes nothing and logs the second exception
    // counted below.
    SetAnchoredPositionValue(*rect, 99.0f, Axis::Z);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(25, 40));
    EXPECT_EQ(log->Messages({Engine::LogType::Exception}).size(), 2u);
}

TEST(TransformExtensionsTest, FlippingAnObjectMirrorsItsHingeRangesAndMotors) {
    Engine::HeadlessDriver driver;
    auto root = SceneObject::Create("Fortress");
    auto arm = SceneObject::Create("Arm", root);
    arm->AddComponent<Engine::Rigidbody2D>();
    auto hinge = arm->AddComponent<Engine::HingeJoint2DComponent>();
    hinge->SetUseLimits(true);
    // The extra 0.004 shows the cut to hundredths: the range mirrors to [-60, 30], and the second
    // flip returns -30 instead of -30.004.
    hinge->SetLimits({-30.004f, 60.0f});
    hinge->SetUseMotor(true);
    hinge->SetMotor({50.0f, 200.0f});
    auto hidden = SceneObject::Create("Hidden", root);
    hidden->AddComponent<Engine::Rigidbody2D>();
    auto inactiveHinge = hidden->AddComponent<Engine::HingeJoint2DComponent>();
    inactiveHinge->SetLimits({0.0f, 90.0f});
    // Limits on an inactive child must be mirrored as well, so the search for hinges has to
    // include inactive objects.
    hidden->SetActive(false);

    FlipHorizontally(root->transform(), true);
    EXPECT_EQ(root->transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(hinge->limits().min, -60.0f);
    EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f) << "the mirror image keeps the range's width";
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, -50.0f);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 200.0f);
    EXPECT_FLOAT_EQ(inactiveHinge->limits().min, -90.0f);
    EXPECT_FLOAT_EQ(inactiveHinge->limits().max, 0.0f);
    ASSERT_NE(hinge->handle(), nullptr);
    // Reads the angle from the underlying joint, since updating the component's limits without
    // passing them on would leave physics with the old range.
    EXPECT_FLOAT_EQ(static_cast<Engine::HingeJoint2D*>(hinge->handle())->LowerAngle(), -60.0f) << "the joint follows";

    FlipHorizontally(root->transform(), true);
    EXPECT_FLOAT_EQ(hinge->limits().min, -30.0f);
    EXPECT_FLOAT_EQ(hinge->limits().max, 60.0f) << "mirroring twice restores the (truncated) range";
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 50.0f);
}
