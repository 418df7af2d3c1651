#pragma once
// A 2D affine transform (rotation, scale incl. flips, translation): the matrix the software renderer
// chains from a quad's unit square through world space to target pixels.

#include "engine/core/math/Vector2.h"

namespace Engine {

class Transform;
struct Matrix4x4;
struct Rect;

struct Affine2D {
    // x' = a*x + c*y + tx;  y' = b*x + d*y + ty  (columns (a, b) and (c, d) are the images of the axes)
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Translation * rotation (degrees, counter-clockwise) * scale. Multiples of 90 degrees are exact.
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale);
    // A transform's local position, z rotation and scale as seen in its parent's plane.
    static Affine2D OfLocal(const Transform& t);
    // The x/y plane part of a 4x4 matrix (z ignored).
    static Affine2D OfPlane(const Matrix4x4& m);

    constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; a singular transform (zero scale) gives the zero matrix.
    Affine2D Inverse() const;
    // The axis-aligned box around `rect` once mapped.
    Rect MapBounds(const Rect& rect) const;

    // (x * y)(p) == x(y(p)).
    friend constexpr Affine2D operator*(const Affine2D& x, const Affine2D& y) {
        return {x.a * y.a + x.c * y.b, x.b * y.a + x.d * y.b, x.a * y.c + x.c * y.d,
                x.b * y.c + x.d * y.d, x.a * y.tx + x.c * y.ty + x.tx, x.b * y.tx + x.d * y.ty + x.ty};
    }
};

} // namespace Engine
