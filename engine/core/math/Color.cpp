/*
 * Converts between RGB and hue, saturation and value over six hue sectors; alpha is dropped one
 * way and comes back as 1.
 */
#include "engine/core/math/Color.h"

namespace Engine {

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    int sector = static_cast<int>(hh);
    float f = hh - static_cast<float>(sector);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    // Repeat can return exactly 1 (for h = -1e-9), which makes sector 6; the remainder takes it
    // back to red's sector 0.
    switch (sector % 6) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, wrapped below to about
    // 0.917.
    if (mx == c.r) hh = (c.g - c.b) / d;
    else if (mx == c.g) hh = 2.0f + (c.b - c.r) / d;
    else hh = 4.0f + (c.r - c.g) / d;
    h = Mathf::Repeat(hh / 6.0f, 1.0f);
}

} // namespace Engine
