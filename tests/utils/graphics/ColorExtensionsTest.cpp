/*
 * Checks the colour helpers in three groups: packing to and from 32-bit integers and hex text,
 * edits of a single hue, saturation or brightness component, and keeping two colours apart in
 * brightness. ToInt and ToHex treat the same channels differently, since one truncates and lets
 * values spill while the other rounds and limits, so their tables must not be merged. The
 * brightness tests read results back through HsbColor and therefore depend on its conversion too.
 */
#include "utils/graphics/ColorExtensions.h"

#include "utils/graphics/HsbColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Engine::Color;
using Vexlings::Game::Utils::HsbColor;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

float BrightnessOf(Color color) {
    return HsbColor::FromColor(color).b;
}

TEST(ColorExtensionsTest, ToColorReadsRedFromTheHighestByte) {
    Color color = ExtensionMethods::ToColor(0x11223344);
    EXPECT_EQ(color.r, 0x11 / 255.0f);
    EXPECT_EQ(color.g, 0x22 / 255.0f);
    EXPECT_EQ(color.b, 0x33 / 255.0f);
    EXPECT_EQ(color.a, 0x44 / 255.0f);

    // A second argument replaces the alpha taken from the lowest byte, here 0x44.
    EXPECT_EQ(ExtensionMethods::ToColor(0x11223344, 0xFF).a, 1.0f);
    EXPECT_EQ(ExtensionMethods::ToColor(0x11223344, 0x80).a, 0x80 / 255.0f);
    // A negative packed value is full red, not a sign-extended byte.
    Color red = ExtensionMethods::ToColor(static_cast<std::int32_t>(0xFF0000FFu));
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.a, 1.0f);
}

TEST(ColorExtensionsTest, PackedValuesSurviveTheRoundTripForEveryByte) {
    // ToInt truncates, so a byte divided by 255 and multiplied back must not land just under the
    // whole number, or it would come out one lower. Whether that happens depends on the byte,
    // hence all 256 values are tried in each of the four positions.
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        // Every byte value in every position, with distinct neighbours.
        const std::uint32_t patterns[] = {byte << 24 | 0x00A5FF, byte << 16 | 0xFF00005Au, byte << 8 | 0x7F0000C3u,
                                          byte | 0x01FE8000u};
        for (std::uint32_t pattern : patterns) {
            const auto value = static_cast<std::int32_t>(pattern);
            ASSERT_EQ(ExtensionMethods::ToInt(ExtensionMethods::ToColor(value)), value) << std::hex << pattern;
        }
    }
}

TEST(ColorExtensionsTest, ToIntTruncatesAndLetsOutOfRangeChannelsSpill) {
    struct Case {
        const char* name;
        Color color;
        std::uint32_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is scaled by 255, truncated towards zero, shifted into place and summed without
    // a mask. Alpha 2 gives 510 = 0x1FE, whose top bit lands in blue. Green -0.5 gives -127, which
    // takes 0x7F0000 from 0xFF000000 and leaves 0xFE810000. Red 2 loses its top bit past the 32nd.
    const Case cases[] = {
        {"opaque white", {1, 1, 1, 1}, 0xFFFFFFFFu},
        {"half truncates to 127", {0.5f, 0.5f, 0.5f, 0.5f}, 0x7F7F7F7Fu},
        {"just below one byte step", {0, 0, 0, 0.999f / 255.0f}, 0x00000000u},
        {"alpha above 1 carries into blue", {0, 0, 0, 2}, 0x000001FEu},
        {"negative green borrows from red", {1, -0.5f, 0, 0}, 0xFE810000u},
        {"red above 1 wraps", {2, 0, 0, 0}, 0xFE000000u},
        {"not a number counts as 0", {nan, 1, 0, 1}, 0x00FF00FFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as unsigned so that the expected values can be written as plain hex even with
        // the top bit set.
        EXPECT_EQ(static_cast<std::uint32_t>(ExtensionMethods::ToInt(c.color)), c.expected);
    }
}

TEST(ColorExtensionsTest, ToHexRoundsHalfToEvenAndLimitsEachChannel) {
    struct Case {
        const char* name;
        Color color;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Here 0.5 * 255 = 127.5 becomes 128, or 80, where ToInt gives 7F. Channels are limited to
    // 00..FF, so none can spill into its neighbour or change the length of eight digits.
    const Case cases[] = {
        {"opaque white", {1, 1, 1, 1}, "FFFFFFFF"},
        {"transparent black", {0, 0, 0, 0}, "00000000"},
        {"half rounds to even 128", {0.5f, 0.5f, 0.5f, 0.5f}, "80808080"},
        {"channel order and upper case", ExtensionMethods::ToColor(0x0AB1C2FF), "0AB1C2FF"},
        {"out of range is limited", {1.7f, -0.4f, 0, 3}, "FF0000FF"},
        {"not a number is 00", {nan, 1, 1, 1}, "00FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtensionMethods::ToHex(c.color), c.expected);
    }
}

TEST(ColorExtensionsTest, HsbOperationsChangeOneComponent) {
    struct Case {
        const char* name;
        Color actual;
        Color expected;
    };
    const Color red{1, 0, 0, 0.4f};
    const Color grey{0.5f, 0.5f, 0.5f, 0.8f};
    // Alpha passes through every operation. A grey has hue 0, so taking its hue yields red.
    // Lowering the brightness of {0.8, 0.4, 0} by 0.4 halves it, and the other channels scale
    // along to {0.4, 0.2, 0}.
    const Case cases[] = {
        {"hue of red to 120 is green", ExtensionMethods::SetHue(red, 120), {0, 1, 0, 0.4f}},
        {"hue above 360 is black", ExtensionMethods::SetHue(red, 400), {0, 0, 0, 0.4f}},
        {"same hue as blue", ExtensionMethods::SetSameHue(red, {0, 0, 0.5f, 1}), {0, 0, 1, 0.4f}},
        {"same hue as a grey is red", ExtensionMethods::SetSameHue({0, 0.6f, 0, 1}, grey), {0.6f, 0, 0, 1}},
        {"set brightness", ExtensionMethods::SetBrightness(red, 0.5f), {0.5f, 0, 0, 0.4f}},
        {"add brightness to grey above 1 gives white", ExtensionMethods::AddBrightness(grey, 0.7f), {1, 1, 1, 0.8f}},
        {"darker", ExtensionMethods::AddBrightness({0.8f, 0.4f, 0, 1}, -0.4f), {0.4f, 0.2f, 0, 1}},
        {"set saturation", ExtensionMethods::SetSaturation(red, 0.5f), {1, 0.5f, 0.5f, 0.4f}},
        {"add saturation", ExtensionMethods::AddSaturation({1, 0.5f, 0.5f, 1}, -0.5f), {1, 1, 1, 1}},
        {"saturation raised into range", ExtensionMethods::EnsureSaturationRange({1, 0.8f, 0.8f, 1}, 0.5f, 0.9f),
         {1, 0.5f, 0.5f, 1}},
        {"saturation lowered into range", ExtensionMethods::EnsureSaturationRange(red, 0, 0.5f), {1, 0.5f, 0.5f, 0.4f}},
        {"brightness raised into range", ExtensionMethods::EnsureBrightnessRange({0.05f, 0, 0, 1}, 0.1f, 0.4f),
         {0.1f, 0, 0, 1}},
        {"brightness lowered into range", ExtensionMethods::EnsureBrightnessRange(red, 0.1f, 0.4f), {0.4f, 0, 0, 0.4f}},
        {"brightness within range", ExtensionMethods::EnsureBrightnessRange(grey, 0.1f, 0.9f), grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(c.actual, c.expected);
    }
}

TEST(ColorExtensionsTest, EnsureEnoughContrastMovesTheBrightnessAwayFromTheReference) {
    struct Case {
        const char* name;
        float brightness;
        float reference;
        float gap;
        float expected;
    };
    // A brightness closer than the gap is moved to the reference plus or minus the gap, first on
    // the side it already lies on. For 0.95 against 0.9 that would be 1.15, which is above 1, so
    // the other side gives 0.9 - 0.25 = 0.65. The values 0.75, 0.25 and 0.5 are exact in binary,
    // which lets that row test the boundary itself.
    const Case cases[] = {
        {"brighter stays brighter", 0.5f, 0.4f, 0.25f, 0.65f},
        {"no room above goes below", 0.95f, 0.9f, 0.25f, 0.65f},
        {"darker stays darker", 0.3f, 0.4f, 0.25f, 0.15f},
        {"no room below goes above", 0.1f, 0.2f, 0.25f, 0.45f},
        {"equal counts as brighter", 0.3f, 0.3f, 0.25f, 0.55f},
        {"far enough is unchanged", 0.5f, 0.9f, 0.25f, 0.5f},
        {"exactly the gap is unchanged", 0.75f, 0.25f, 0.5f, 0.75f},
        // Neither side fits: the second candidate (-0.1) is taken as it is and the channels clamp.
        {"wide gap clamps to black", 0.5f, 0.5f, 0.6f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Color color = HsbColor(200, 0.5f, c.brightness, 0.7f).ToColor();
        const Color reference = HsbColor(30, 1, c.reference, 1).ToColor();
        const Color result = ExtensionMethods::EnsureEnoughContrast(color, reference, c.gap);
        EXPECT_NEAR(BrightnessOf(result), c.expected, 1e-5f);
        // Black has no hue and reads back as 0, so the hue can be compared only when some
        // brightness is left.
        if (c.expected > 0) {
            EXPECT_NEAR(HsbColor::FromColor(result).h, 200.0f, 1e-3f);
        }
        EXPECT_EQ(result.a, 0.7f);
    }
    // The default gap is 0.25.
    EXPECT_NEAR(BrightnessOf(ExtensionMethods::EnsureEnoughContrast({0.5f, 0.5f, 0.5f, 1}, {0.4f, 0.4f, 0.4f, 1})),
                0.65f, 1e-6f);
}

TEST(ColorExtensionsTest, ReversedRangeBoundsGiveADefinedResult) {
    // The lower bound wins below it, the upper bound otherwise.
    EXPECT_NEAR(BrightnessOf(ExtensionMethods::EnsureBrightnessRange({0.1f, 0, 0, 1}, 0.6f, 0.3f)), 0.6f, 1e-6f);
    // 0.9 is not below the lower bound 0.6, so the upper bound 0.3 applies. std::clamp would be
    // undefined for bounds in this order.
    EXPECT_NEAR(BrightnessOf(ExtensionMethods::EnsureBrightnessRange({0.9f, 0, 0, 1}, 0.6f, 0.3f)), 0.3f, 1e-6f);
}

} // namespace
