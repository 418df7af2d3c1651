#include "engine/render/Affine2D.h"

#include <cmath>

namespace Engine {

namespace {
// Sine and cosine of an angle in degrees, exact at multiples of 90 so that quarter turns stay pixel-exact.
void SinCosDegrees(float degrees, float& s, float& c) {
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
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

} // namespace Engine
