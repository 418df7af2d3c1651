/*
 * Gives render tests input whose pixel colours are known in advance, and a comparison that
 * forgives rounding. Sprites are cut from the textures built here, and the colour constants serve
 * both as fills and as expected results.
 */
#pragma once
// Small builders shared by the render tests: solid-colour textures and sprites, pixel comparison.

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace Engine {

inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    // Without the casts, byte-sized channels would stream as characters.
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace RenderTestHelpers {

inline vx::ObjectRef<Texture2D> SolidTexture(Color32 color, int w = 10, int h = 10) {
    auto t = vx::MakeObject<Texture2D>(w, h);
    t->Fill(color);
    // Point filtering keeps neighbouring texels from blending, so the seam of a split sprite stays
    // sharp when scaled.
    t->filterMode = FilterMode::Point;
    return t;
}

// With the defaults the sprite is 10 / 10 = 1 world unit square, centred on its pivot.
inline vx::ObjectRef<Sprite> SolidSprite(Color32 color, int size = 10, float ppu = 10.0f) {
    return Sprite::Create(SolidTexture(color, size, size), Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, ppu);
}

// A 10x10 sprite whose left half (x < 5) is `left` and right half `right`.
inline vx::ObjectRef<Sprite> SplitSprite(Color32 left, Color32 right) {
    auto t = SolidTexture(right);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) t->SetPixel32(x, y, left);
    return Sprite::Create(t, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10.0f);
}

// The tolerance is inclusive and applies to each channel, alpha too: with 128 expected, 129 passes
// and 130 fails. Returning an AssertionResult lets EXPECT_TRUE print both colours on failure.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 1) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "got " << actual << ", expected " << expected;
    return r;
}

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

} // namespace RenderTestHelpers
} // namespace Engine
