/*
 * Pins the exact results of small value helpers: an error text naming a value and its calling
 * operation, decimal truncation, clamped range mapping and list membership. The tests share no
 * state, and edge inputs such as infinity, NaN, an empty source range and a missing list stand
 * beside ordinary ones.
 */
#include "runtime/ValueHelpers.h"

#include "base/types/Enum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

namespace ModelsExtensionsTest {

VX_ENUM(Shade, std::uint8_t, Light, Dark);

struct Painter {
    // The method name is part of the expected text, so renaming Refuse changes the message the
    // test compares.
    std::string Refuse(Shade shade) { return Vexlings::Models::Extensions::ExtensionMethods::ThrowNotSupportedException(shade).Message(); }
};

} // namespace ModelsExtensionsTest

namespace {

namespace ExtensionMethods = Vexlings::Models::Extensions::ExtensionMethods;

TEST(ModelsExtensionMethodsTest, NotSupportedNamesValueAndCallingOperation) {
    EXPECT_EQ(ModelsExtensionsTest::Painter().Refuse(ModelsExtensionsTest::Shade::Dark), "Dark is not supported in Refuse");
    EXPECT_EQ(ExtensionMethods::CallerName("void Vexlings::A<int>::Method(int) const"), "Method");
    EXPECT_EQ(ExtensionMethods::CallerName("int main()"), "main");
}

TEST(ModelsExtensionMethodsTest, KeepSomeDecimalPlacesOnlyTruncatesTowardZero) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float number;
        int digits;
        float expected;
    };
    // -1.239 must give -1.23, where rounding down would give -1.24. The comparison is exact, not
    // approximate.
    const Case cases[] = {{1.23456f, 2, 1.23f}, {-1.239f, 2, -1.23f}, {179.999f, 0, 179.0f}, {0.5f, 3, 0.5f}, {inf, 2, inf}};
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::KeepSomeDecimalPlacesOnly(c.number, c.digits), c.expected) << c.number;
    // NaN is unequal even to itself, so it can't be a row of the table.
    EXPECT_TRUE(std::isnan(ExtensionMethods::KeepSomeDecimalPlacesOnly(std::nanf(""), 2)));
}

TEST(ModelsExtensionMethodsTest, FullLerpClampsAndHandlesEmptyRange) {
    EXPECT_FLOAT_EQ(ExtensionMethods::FullLerp(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(ExtensionMethods::FullLerp(50, 0, 10, 100, 200), 200);
    // With a descending target range the clamp still goes by the source: -5 counts as 0 and gives
    // 200.
    EXPECT_FLOAT_EQ(ExtensionMethods::FullLerp(-5, 0, 10, 200, 100), 200);
    // The source range 3 to 3 has no width to divide by; the start of the target range is
    // expected.
    EXPECT_FLOAT_EQ(ExtensionMethods::FullLerp(5, 3, 3, 100, 200), 100);
}

TEST(ModelsExtensionMethodsTest, IsTestsMembershipAndRefusesMissingList) {
    EXPECT_TRUE(ExtensionMethods::Is(3, {1, 2, 3}));
    EXPECT_FALSE(ExtensionMethods::Is(4, {1, 2, 3}));
    // An array needs at least one element; the count of 0 passed below makes the list empty.
    const int none[] = {0};
    const std::function<void()> refused[] = {
        [] { ExtensionMethods::Is<int>(3, nullptr, 0); },
        [] { ExtensionMethods::Is(3, std::initializer_list<int>{}); },
        [&] { ExtensionMethods::Is(3, none, 0); },
    };
    for (const auto& call : refused) {
        try {
            call();
            ADD_FAILURE() << "an empty list was accepted";
        } catch (const vx::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "allowedValues");
        }
    }
}

} // namespace
