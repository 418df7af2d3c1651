/*
 * Checks the canvas scale arithmetic on plain settings structs, with no engine or driver running.
 * The first test feeds screen sizes to ComputeScaleFactor, and the second checks the root rect
 * that results from such a scale.
 */
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/CanvasScalerSettings.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CanvasScalerTest, ScaleFactorForScreenSizes) {
    using Mode = CanvasScalerSettings::ScaleMode;
    using Match = CanvasScalerSettings::ScreenMatchMode;
    struct Case {
        const char* what;
        Mode mode;
        Match match;
        float weight;
        Vector2 screen;
        float expected;
    } cases[] = {
        {"constant pixel size ignores the screen", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {1600, 600}, 2.0f},
        {"match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1600, 600}, 2.0f},
        {"match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {1600, 600}, 1.0f},
        {"half way blends in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {1600, 300}, 1.0f},
        {"half way, both doubled", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {1600, 1200}, 2.0f},
        {"quarter towards height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.25f, {3200, 600}, 2.82842712f},
        {"expand takes the smaller ratio", Mode::ScaleWithScreenSize, Match::Expand, 0, {1600, 900}, 1.5f},
        {"shrink takes the larger ratio", Mode::ScaleWithScreenSize, Match::Shrink, 0, {1600, 900}, 2.0f},
        {"reference resolution itself", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.7f, {800, 600}, 1.0f},
    };
    // Against the 800x600 reference, a 1600x300 screen has ratios 2 and 0.5. Their logarithms
    // cancel at weight 0.5, giving 1, where a plain average would give 1.25. For 3200x600 at
    // weight 0.25 the ratios 4 and 1 give 4^0.75 = 2.828.
    for (const Case& c : cases) {
        CanvasScalerSettings s;
        s.uiScaleMode = c.mode;
        // Set in every case, but only the constant pixel size mode uses it; the last case would
        // otherwise not come out as 1.
        s.scaleFactor = 2.0f;
        s.referenceResolution = {800, 600};
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.weight;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-5f) << c.what;
    }
}

TEST(CanvasScalerTest, RootRectIsTheScreenInCanvasUnits) {
    CanvasDrawList canvas;
    canvas.scaler.uiScaleMode = CanvasScalerSettings::ScaleMode::ScaleWithScreenSize;
    canvas.scaler.referenceResolution = {640, 360};
    // Both ratios are 2, so the match weight makes no difference, and 1280 / 2 = 640 units. The
    // origin is the centre, which puts the left edge at -320.
    Rect root = canvas.RootRect({1280, 720});
    EXPECT_FLOAT_EQ(root.width, 640.0f);
    EXPECT_FLOAT_EQ(root.height, 360.0f);
    EXPECT_FLOAT_EQ(root.x, -320.0f);
}

} // namespace
} // namespace Engine
