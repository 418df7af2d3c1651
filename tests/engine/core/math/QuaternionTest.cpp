/*
 * Checks rotations, and with them the vectors, colours and matrices they work with. Some tests
 * accept the tolerance of the engine's ==, where only the geometry matters. Others compare the raw
 * bits of a result with the full formula written out in the test, so that a shortcut taken for
 * speed cannot change even a rounding or the sign of a zero.
 */
#include "engine/core/math/Quaternion.h"

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(QuaternionTest, EulerRoundTripsAndRotatesPoints) {
    const Engine::Vector3 angles[] = {{0, 0, 90}, {0, 0, 270}, {30, 45, 60}, {10, 200, 350}, {0, 0, 0}};
    for (const auto& a : angles) {
        Engine::Quaternion q = Engine::Quaternion::Euler(a);
        // The rotations are compared, not the angles, because different angles can describe the
        // same turn: -90 comes back as 270 below.
        EXPECT_TRUE(Engine::Quaternion::Euler(q.eulerAngles()) == q) << a.x << " " << a.y << " " << a.z;
    }
    EXPECT_NEAR(Engine::Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_EQ(Engine::Quaternion::Euler(0, 0, 90) * Engine::Vector3::right(), Engine::Vector3::up());
    EXPECT_EQ(Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::up()) * Engine::Vector3::forward(), Engine::Vector3::right());
    // z applied first, then x, then y.
    Engine::Quaternion combined = Engine::Quaternion::Euler(90, 90, 0);
    // In a product the right factor is applied first, so this turns about x and then about y.
    Engine::Quaternion manual = Engine::Quaternion::Euler(0, 90, 0) * Engine::Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(combined == manual);
    EXPECT_NEAR(Engine::Quaternion::Angle(Engine::Quaternion::identity(), Engine::Quaternion::Euler(0, 0, 30)), 30.0f, 1e-3f);
    Engine::Quaternion q = Engine::Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q * Engine::Quaternion::Inverse(q) == Engine::Quaternion::identity());
}

// Turns about z alone skip the sine and cosine of their zero x and y angles; the result keeps the
// bits of the whole product, which the physics' write-back compares exactly.
TEST(QuaternionTest, ATurnAboutZAloneHasTheBitsOfTheWholeProduct) {
    // The four floats are copied out as integers, so that 0.0 and -0.0 count as different.
    auto bits = [](Engine::Quaternion q) {
        std::array<std::uint32_t, 4> out{};
        std::memcpy(out.data(), &q, sizeof q);
        return out;
    };
    // Floating-point rounding depends on the order of the factors, so the expected value needs
    // this exact expression.
    auto half = [](float degrees) { return degrees * Engine::Mathf::Deg2Rad * 0.5f; };
    for (float z : {0.0f, -0.0f, 1e-30f, 30.0f, -90.0f, 180.0f, 359.99f, -1234.5f, 7.25e5f}) {
        SCOPED_TRACE(z);
        // With a zero angle this is sin 0 = 0 and cos 0 = 1. The product is still worked out in
        // full, since multiplying and adding zeros can change their signs.
        const Engine::Quaternion qx(std::sin(half(0.0f)), 0.0f, 0.0f, std::cos(half(0.0f)));
        const Engine::Quaternion qy(0.0f, std::sin(half(0.0f)), 0.0f, std::cos(half(0.0f)));
        const Engine::Quaternion qz(0.0f, 0.0f, std::sin(half(z)), std::cos(half(z)));
        EXPECT_EQ(bits(Engine::Quaternion::Euler(0.0f, 0.0f, z)), bits(qy * qx * qz));
        // The sine of -0.0 is -0.0, so this factor differs from qx in one sign bit, and that bit
        // may reach the product. It has to be treated as a turn, not as a zero to skip.
        const Engine::Quaternion tilted(std::sin(half(-0.0f)), 0.0f, 0.0f, std::cos(half(-0.0f)));
        EXPECT_EQ(bits(Engine::Quaternion::Euler(-0.0f, 0.0f, z)), bits(qy * tilted * qz)) << "a negative zero is turned";
    }
}

// A quaternion of unit length to the last bit is normalized and inverted without dividing; every other
// one is divided by its length or its squared length. Either way the result has the bits of the
// division, which the transforms keep.
TEST(QuaternionTest, NormalizeAndInverseHaveTheBitsOfTheirDivisions) {
    auto bits = [](Engine::Quaternion q) {
        std::array<std::uint32_t, 4> out{};
        std::memcpy(out.data(), &q, sizeof q);
        return out;
    };
    // The plain formula as reference. For (0, 0, 3, 4) the length is 5 and the result (0, 0, 0.6,
    // 0.8).
    auto divided = [](Engine::Quaternion q) {
        const float m = std::sqrt(Engine::Quaternion::Dot(q, q));
        return Engine::Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
    };
    // Negates x, y and z and divides by the squared length: (0, 0, 3, 4) gives (0, 0, -0.12, 0.16)
    // with 25 as divisor.
    auto inverted = [](Engine::Quaternion q) {
        const float n = Engine::Quaternion::Dot(q, q);
        return Engine::Quaternion(-q.x / n, -q.y / n, -q.z / n, q.w / n);
    };
    std::vector<Engine::Quaternion> cases{{0.0f, 0.0f, 0.0f, 1.0f}, {-0.0f, 0.0f, -0.0f, -1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                                          {0.0f, 0.0f, 0.6f, 0.8f}, {0.0f, 0.0f, 3.0f, 4.0f}, {1e-3f, 0.0f, 0.0f, 1.0f}};
    // Turns by many angles land just below, at and just above unit length.
    for (float degrees = -720.0f; degrees <= 720.0f; degrees += 0.37f) {
        cases.push_back(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        cases.push_back(Engine::Quaternion::Euler(degrees * 0.5f, degrees * 0.25f, degrees));
        // A product of two rotations is rounded more often than a single turn, which spreads the
        // lengths further around 1.
        cases.push_back(Engine::Quaternion::Inverse(Engine::Quaternion::Euler(0.0f, 0.0f, 33.0f)) *
                        Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    // Counts the cases that qualify for the path without division. If there were hardly any, the
    // comparisons would pass without having tested it.
    int unit = 0;
    for (const Engine::Quaternion& q : cases) {
        SCOPED_TRACE(::testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        if (Engine::Quaternion::Dot(q, q) == 1.0f) ++unit;
        EXPECT_EQ(bits(Engine::Quaternion::Normalize(q)), bits(divided(q)));
        EXPECT_EQ(bits(Engine::Quaternion::Inverse(q)), bits(inverted(q)));
    }
    EXPECT_GT(unit, 100) << "the cases include many of unit length to the last bit";
    // Kept out of the cases, because the reference formulas would divide zero by zero and give
    // NaN. A zero quaternion yields the identity here.
    EXPECT_EQ(bits(Engine::Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f})), bits(Engine::Quaternion::identity()));
    EXPECT_EQ(bits(Engine::Quaternion::Inverse({0.0f, 0.0f, 0.0f, 0.0f})), bits(Engine::Quaternion::identity()));
}

TEST(QuaternionTest, VectorEqualityUsesTheEngineTolerance) {
    EXPECT_TRUE(Engine::Vector3(1.0f, 2.0f, 3.0f) == Engine::Vector3(1.0f, 2.0f, 3.0f + 5e-6f));
    // Off by 2e-5 is unequal while 5e-6 above is equal, so the tolerance lies between the two.
    // EXPECT_EQ on vectors goes through the same operator.
    EXPECT_FALSE(Engine::Vector3(1.0f, 2.0f, 3.0f) == Engine::Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
    EXPECT_TRUE(Engine::Vector2(1.0f, 1.0f) == Engine::Vector2(1.0f, 1.0f + 9e-6f));
    EXPECT_FLOAT_EQ(Engine::Vector2(3.0f, 4.0f).magnitude(), 5.0f);
    EXPECT_EQ(Engine::Vector2(3.0f, 4.0f).normalized(), Engine::Vector2(0.6f, 0.8f));
    // There is no direction to keep, so zero stays zero and no division by its length shows.
    EXPECT_EQ(Engine::Vector2::zero().normalized(), Engine::Vector2::zero());
    EXPECT_FLOAT_EQ(Engine::Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Engine::Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Engine::Vector2::SignedAngle(Engine::Vector2::right(), Engine::Vector2::up()), 90.0f);
    // The conversion is implicit and drops z.
    Engine::Vector2 flat = Engine::Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(flat, Engine::Vector2(1.0f, 2.0f));
    EXPECT_TRUE(Engine::Color(1, 0, 0) == Engine::Color::red());
    // 0.5 x 255 is 127.5 and becomes 128. The alpha left out of the Color arrives as 255.
    EXPECT_EQ(Engine::Color32(Engine::Color(1.0f, 0.5f, 0.0f)), Engine::Color32(255, 128, 0, 255));
}

TEST(QuaternionTest, MatrixInverseUndoesTransform) {
    // The negative x scale adds a mirror that the inverse must undo as well. The point (4, -1, 2)
    // is scaled to (-8, -1, 2), turned to about (-6.43, -4.87, 2) and moved to about (-5.43,
    // -2.87, 5), from where the inverse has to lead back.
    auto m = Engine::Matrix4x4::TRS({1, 2, 3}, Engine::Quaternion::Euler(0, 0, 30), {-2, 1, 1});
    Engine::Vector3 p(4, -1, 2);
    EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

} // namespace
