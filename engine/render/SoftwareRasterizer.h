#pragma once
// The software renderer's one drawing primitive: a textured or solid quad given as the image of the
// unit square under an affine map, sampled at pixel centres, tinted, optionally HSV-transformed and
// radially masked, and alpha-blended into a RenderTexture inside a clip rectangle. Sprites, UI images,
// 9-slice pieces and text all go through it, so they share one coverage rule.

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Affine2D.h"
#include "engine/render/HsvTransform.h"

#include <span>

namespace Engine {

class RenderTexture;
class Texture2D;
struct UiVertex;

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelBounds Intersect(const PixelBounds& o) const;
};

// Keeps the part of the quad swept by a hand turning around `center` (unit-square coordinates) from
// the direction `startAngle` (radians) through `amount` of `sweep` (radians, positive counter-clockwise).
struct RadialMask {
    Vector2 center{0.5f, 0.5f};
    float startAngle = 0.0f;
    float sweep = 6.28318531f;
    float amount = 1.0f;
};

struct QuadDraw {
    // Maps (s, t) in [0,1]^2 to target pixel coordinates; s runs along the texture's x, t along its y.
    Affine2D unitToPixel;
    // Null draws a solid quad of the tint colour.
    const Texture2D* texture = nullptr;
    // The texels the unit square covers (bottom-left origin); sampling clamps to this rectangle.
    Rect texels;
    bool bilinear = false;
    Color tint = Color::white();
    HsvTransform hsv;
    // Applied after the HSV transform: rgb moves towards flash.rgb by flash.a.
    Color flash{0.0f, 0.0f, 0.0f, 0.0f};
    const RadialMask* radial = nullptr;
};

// A triangle list (a UI mesh part whose vertices a modifier may have moved anywhere), mapped to
// target pixels by `toPixel`; colours and texels interpolate across each triangle.
struct TrianglesDraw {
    Affine2D toPixel;
    // Null draws the vertex colours.
    const Texture2D* texture = nullptr;
    bool bilinear = false;
    HsvTransform hsv;
    std::span<const UiVertex> vertices;
};

class SoftwareRasterizer {
public:
    static void Fill(RenderTexture& target, const PixelBounds& clip, Color32 color);
    static void DrawQuad(RenderTexture& target, const PixelBounds& clip, const QuadDraw& quad);
    // Triangles that share an edge cover each pixel centre on it exactly once (a tie rule on the edge's
    // direction in fixed point), so a cut quad shows no seam and no doubled blend along its diagonal.
    static void DrawTriangles(RenderTexture& target, const PixelBounds& clip, const TrianglesDraw& triangles);
    // The HSV transform of one colour (channels 0..1), as the renderer applies it per pixel.
    static Color ApplyHsv(Color color, const HsvTransform& hsv);
    // Every pixel inside `clip` through the colour transform (alpha kept).
    static void TransformColors(RenderTexture& target, const PixelBounds& clip, const HsvTransform& hsv);
    static PixelBounds Whole(const RenderTexture& target);
};

} // namespace Engine
