/*
 * Checks the anchor, pivot and offset arithmetic of a rect inside its parent, without scene
 * objects. GetRect gives the rect relative to its own pivot and GetLocalPosition gives the pivot
 * in the parent's space, so tests add the two to get corners in the parent.
 */
#include "engine/ui/RectTransformData.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Compares with a small tolerance, as the fractions are not exact in float. A mismatch doesn't
// stop the test, and the label tells which case failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}

void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(RectTransformTest, RectAndPositionInsideAParent) {
    // The parent is 100x100 with its pivot in the middle.
    const Rect parent(-50, -50, 100, 100);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        Vector2 localPosition;
    } cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {-10, -5, 20, 10}, {0, 0}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-50, -50, 100, 100}, {0, 0}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-30, -20, 60, 40}, {-10, -10}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 30}, {0, 0, 20, 30}, {-45, -45}},
        {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10}, {-10, -10, 10, 10}, {45, 45}},
        {"horizontal stretch, bottom pivot", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-20, 30}, {-40, 0, 80, 30}, {0, 10}},
        {"anchor span with off-centre pivot", {0.2f, 0}, {0.6f, 1}, {0.25f, 1}, {0, 0}, {0, 0}, {-10, -100, 40, 100},
         {-20, 50}},
    };
    // For the off-centre pivot case, the anchors span 0.4 of 100, so the width is 40 and the left
    // edge is -0.25 * 40 = -10. The pivot sits a quarter of the way along that span: -50 + 20 + 10
    // = -20.
    for (const Case& c : cases) {
        RectTransformData rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        ExpectRect(rt.GetRect(parent), c.rect, c.what);
        ExpectVec(rt.GetLocalPosition(parent), c.localPosition, c.what);
        // Wherever the pivot sits, the rect's corners are the anchors plus the offsets.
        Vector2 minInParent = rt.GetLocalPosition(parent) + rt.GetRect(parent).min();
        ExpectVec(minInParent, parent.min() + Vector2::Scale(parent.size(), c.anchorMin) + rt.offsetMin(), c.what);
    }
}

TEST(RectTransformTest, OffsetSettersMoveOneCornerOnly) {
    const Rect parent(-50, -50, 100, 100);
    RectTransformData rt;
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // An off-centre pivot makes each setter adjust both anchoredPosition and sizeDelta, so a
    // mistake in sharing out the change would show.
    rt.pivot = {0.3f, 0.7f};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectVec(rt.offsetMin(), {10, 20}, "min");
    ExpectVec(rt.offsetMax(), {-30, -40}, "max");
    // The size delta is max minus min: -30 - 10 = -40 and -40 - 20 = -60.
    ExpectVec(rt.sizeDelta, {-40, -60}, "size delta");
    Rect r = rt.GetRect(parent);
    ExpectVec(rt.GetLocalPosition(parent) + r.min(), {-40, -30}, "min corner");
    ExpectVec(rt.GetLocalPosition(parent) + r.max(), {20, 10}, "max corner");

    // The anchors still span the parent's 100 units, so a width of 25 needs a horizontal size
    // delta of -75.
    rt.SetSizeWithCurrentAnchors(RectTransformData::Axis::Horizontal, 25, parent);
    EXPECT_NEAR(rt.GetRect(parent).width, 25.0f, 1e-4f);
}

TEST(RectTransformTest, WorldCornersFollowTheTransform) {
    Rect rect(-10, -5, 20, 10);
    // Scale comes first, then rotation, then the move: (-10, -5) doubles to (-20, -10), turns
    // counterclockwise to (10, -20) and lands on (110, 30). The corner order is that of the
    // unrotated rect.
    auto corners = RectTransformData::GetWorldCorners(rect, Affine2D::TRS({100, 50}, 90, {2, 2}));
    // Bottom-left, top-left, top-right, bottom-right after a quarter turn and doubling.
    ExpectVec(corners[0], {110, 30}, "bottom-left");
    ExpectVec(corners[1], {90, 30}, "top-left");
    ExpectVec(corners[2], {90, 70}, "top-right");
    ExpectVec(corners[3], {110, 70}, "bottom-right");
}

} // namespace
} // namespace Engine
