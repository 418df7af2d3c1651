/*
 * Builds, inverts and applies 2D affine matrices. TRS is the base that OfLocal feeds with a
 * transform's parts, while OfPlane picks the same six numbers out of a 4x4 matrix.
 */
#include "engine/render/Affine2D.h"

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/Transform.h"

#include <algorithm>

#include <cmath>

namespace Engine {

namespace {
// Sine and cosine of an angle in degrees, exact at multiples of 90 so that quarter turns stay pixel-exact.
void SinCosDegrees(float degrees, float& s, float& c) {
    // fmod keeps the sign, so negative angles are shifted up by a turn: -90 becomes 270 and gives
    // sine -1, cosine 0.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r == 0.0f) { s = 0.0f; c = 1.0f; return; }
    if (r == 90.0f) { s = 1.0f; c = 0.0f; return; }
    if (r == 180.0f) { s = 0.0f; c = -1.0f; return; }
    if (r == 270.0f) { s = -1.0f; c = 0.0f; return; }
    double rad = static_cast<double>(r) * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(rad));
    c = static_cast<float>(std::cos(rad));
}
} // namespace

// Scale acts before rotation: 90 degrees with scale (2, 3) gives columns (0, 2) and (-3, 0).
Affine2D Affine2D::TRS(Vector2 translation, float degrees, Vector2 scale) {
    float s, c;
    SinCosDegrees(degrees, s, c);
    return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, translation.x, translation.y};
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (det == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // The translation is undone in the inverted axes, so r's linear part must be set first. With
    // scale 2 and tx 6, r.a is 0.5 and r.tx is -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::OfLocal(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    return TRS({p.x, p.y}, t.localEulerAngles().z, {s.x, s.y});
}

Affine2D Affine2D::OfPlane(const Matrix4x4& m) { return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)}; }

// A rotation or flip can make any corner the extreme one, so all four are compared: the unit
// square turned by 90 degrees spans (-1, 0) to (0, 1).
Rect Affine2D::MapBounds(const Rect& rect) const {
    const Vector2 p[4] = {MultiplyPoint(rect.min()), MultiplyPoint({rect.xMax(), rect.yMin()}), MultiplyPoint(rect.max()),
                          MultiplyPoint({rect.xMin(), rect.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace Engine
