/*
 * Checks the conversion between RGB and hue, saturation and brightness, with hue in degrees and
 * the other components nominally 0 to 1. One table runs in both directions, so each row must be an
 * exact pair, while out-of-range input is tested only towards RGB because clamping cannot be
 * undone.
 */
#include "utils/graphics/HsbColor.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Vexlings::Game::Utils::HsbColor;

void ExpectHsb(const HsbColor& actual, const HsbColor& expected) {
    EXPECT_NEAR(actual.h, expected.h, 1e-4f);
    EXPECT_NEAR(actual.s, expected.s, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_EQ(actual.a, expected.a);
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_EQ(actual.a, expected.a);
}

TEST(HsbColorTest, ConvertsBothWaysOnPrimarySecondaryAndGreyColours) {
    struct Case {
        const char* name;
        Color color;
        HsbColor hsb;
    };
    // For pale violet the largest channel is 0.8 and the smallest 0.4: saturation is 0.4 / 0.8 =
    // 0.5 and hue 240 + 60 * (0.6 - 0.4) / 0.4 = 270. Greys have no hue and must report 0.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, {0, 1, 1, 1}},
        {"yellow", {1, 1, 0, 0.5f}, {60, 1, 1, 0.5f}},
        {"green", {0, 1, 0, 1}, {120, 1, 1, 1}},
        {"cyan", {0, 1, 1, 1}, {180, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}, {240, 1, 1, 1}},
        {"magenta", {1, 0, 1, 0.25f}, {300, 1, 1, 0.25f}},
        {"dark orange", {0.8f, 0.4f, 0, 1}, {30, 1, 0.8f, 1}},
        {"pale violet", {0.6f, 0.4f, 0.8f, 1}, {270, 0.5f, 0.8f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 0.7f}, {0, 0, 0.5f, 0.7f}},
        {"white", {1, 1, 1, 1}, {0, 0, 1, 1}},
        {"black keeps alpha", {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHsb(HsbColor::FromColor(c.color), c.hsb);
        ExpectColor(HsbColor::ToColor(c.hsb), c.color);
    }
}

TEST(HsbColorTest, HueJustBelowRedWrapsToTheTopOfTheCircle) {
    // Blue slightly above green: the hue lies just below 360, never negative.
    HsbColor hsb = HsbColor::FromColor({1, 0, 0.1f, 1});
    // The raw hue is 60 * (0 - 0.1) / 1 = -6, and adding 360 gives 354.
    EXPECT_NEAR(hsb.h, 354.0f, 1e-3f);
}

TEST(HsbColorTest, OutOfRangeComponentsClampPerChannel) {
    struct Case {
        const char* name;
        HsbColor hsb;
        Color color;
    };
    // Clamping comes after the channels are computed: brightness 1.6 at saturation 0.5 gives 1.6,
    // 0.8, 0.8 and then 1, 0.8, 0.8. Limiting the brightness first would give 0.5 instead of 0.8.
    const Case cases[] = {
        {"brightness above 1 saturates", {0, 0.5f, 1.6f, 1}, {1, 0.8f, 0.8f, 1}},
        {"grey brighter than white", {0, 0, 1.4f, 0.5f}, {1, 1, 1, 0.5f}},
        {"hue 360 is red", {360, 1, 1, 1}, {1, 0, 0, 1}},
        {"hue above 360 is black", {360.5f, 1, 1, 0.6f}, {0, 0, 0, 0.6f}},
        {"negative hue clamps green", {-30, 1, 1, 1}, {1, 0, 0, 1}},
        {"saturation above 1", {0, 2, 1, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(c.hsb.ToColor(), c.color);
    }
}

} // namespace
