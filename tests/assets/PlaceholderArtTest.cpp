/*
 * Compares generated ring and rounded-panel textures, texel by texel, with colours worked out here
 * from each texel centre's distance. The shapes include odd, one-texel, over-thick and zero-radius
 * cases. The per-texel checks are fatal, so the first wrong texel ends the test.
 */
#include "assets/PlaceholderArt.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace Art = Vexlings::Game::AssetsDatabase::PlaceholderArt;
using Engine::Color32;

// Each texel against the shape's own rule, measured with the distance itself: a ring keeps the
// texels from `thickness` inside its rim to the rim, a panel's corners are quarter circles with a
// two-texel outline.
TEST(PlaceholderArtTest, RingsAndPanelsColourTheTexelsTheirDistanceRuleGives) {
    const Color32 clear(0, 0, 0, 0);
    const Color32 white(255, 255, 255, 255);
    struct RingCase {
        int size, thickness;
    };
    // A thickness above the radius makes a full disc: for 10/40 the inner limit is 5 - 40 = -35,
    // and no distance is below that.
    for (const RingCase ring : {RingCase{64, 8}, RingCase{96, 12}, RingCase{33, 5}, RingCase{10, 40}, RingCase{1, 1}}) {
        const auto texture = Art::Ring(white, ring.size, ring.thickness)->texture();
        const float c = static_cast<float>(ring.size) / 2.0f;
        int coloured = 0;
        for (int y = 0; y < ring.size; ++y)
            for (int x = 0; x < ring.size; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
                const bool inside = d <= c && d >= c - static_cast<float>(ring.thickness);
                coloured += inside ? 1 : 0;
                ASSERT_EQ(texture->GetPixel32(x, y), inside ? white : clear)
                    << "ring " << ring.size << "/" << ring.thickness << " at " << x << "," << y;
            }
        EXPECT_GT(coloured, 0) << "ring " << ring.size;
    }
    const Color32 fill(40, 30, 24, 220);
    const Color32 outline(120, 84, 50, 255);
    for (const int radius : {16, 12, 3, 1, 0}) {
        const auto texture = Art::RoundedPanel(fill, outline, radius)->texture();
        const int size = radius * 2 + 2;
        const float r = static_cast<float>(radius);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Clamping finds the nearest point of the inner rectangle. At radius 16 the size
                // is 34 and the range 16 to 18, so column 16 stays at 16.5 and its distance is
                // purely vertical.
                const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, static_cast<float>(size) - r);
                const float cy = std::clamp(static_cast<float>(y) + 0.5f, r, static_cast<float>(size) - r);
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // At radius 16, column 16 has d = 15.5 in row 0, outline, and 13.5 in row 2, fill.
                // At radius 0 d is 0, above -2, so the panel is all outline.
                const Color32 expected = d > r ? clear : d > r - 2.0f ? outline : fill;
                ASSERT_EQ(texture->GetPixel32(x, y), expected) << "panel " << radius << " at " << x << "," << y;
            }
    }
}

} // namespace
