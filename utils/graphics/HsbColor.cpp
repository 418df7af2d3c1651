/*
 * Converts colours to hue in degrees, saturation and brightness, and back, carrying alpha through
 * unchanged. Red 1, green 0, blue 0.5 gives hue 330 with full saturation and brightness, and
 * ToColor returns the same channels.
 */
#include "utils/graphics/HsbColor.h"

#include <algorithm>

namespace Vexlings::Game::Utils {

HsbColor HsbColor::FromColor(Engine::Color color) {
    const float r = color.r, g = color.g, b = color.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    // Black has no hue or saturation, and leaving here avoids dividing by a zero max below.
    if (max <= 0.0f) return HsbColor(0.0f, 0.0f, 0.0f, color.a);

    const float d = max - min;
    float hue = 0.0f;
    if (max > min) {
        // On a tie green is taken before blue and red: yellow (1, 1, 0) gives (0 - 1) * 60 + 120 =
        // 60.
        if (g == max) {
            hue = (b - r) / d * 60.0f + 120.0f;
        } else if (b == max) {
            hue = (r - g) / d * 60.0f + 240.0f;
        } else {
            hue = (g - b) / d * 60.0f;
            if (b > g) hue += 360.0f;
        }
        if (hue < 0.0f) hue += 360.0f;
    }
    return HsbColor(hue, d / max, max, color.a);
}

Engine::Color HsbColor::ToColor(HsbColor hsb) {
    float r = hsb.b, g = hsb.b, b = hsb.b;
    if (hsb.s != 0.0f) {
        const float max = hsb.b;
        const float d = hsb.b * hsb.s;
        const float min = max - d;
        const float h = hsb.h;
        if (h < 60.0f) {
            r = max;
            g = min + h * d / 60.0f;
            b = min;
        } else if (h < 120.0f) {
            r = min + (120.0f - h) * d / 60.0f;
            g = max;
            b = min;
        } else if (h < 180.0f) {
            r = min;
            g = max;
            b = min + (h - 120.0f) * d / 60.0f;
        } else if (h < 240.0f) {
            r = min;
            g = min + (240.0f - h) * d / 60.0f;
            b = max;
        } else if (h < 300.0f) {
            r = min + (h - 240.0f) * d / 60.0f;
            g = min;
            b = max;
        } else if (h <= 360.0f) {
            r = max;
            g = min;
            b = min + (360.0f - h) * d / 60.0f;
        } else {
            // Hues above 360 are not wrapped and end up black, so callers changing the hue must
            // keep it within 0..360.
            r = g = b = 0.0f;
        }
    }
    return Engine::Color(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), hsb.a);
}

} // namespace Vexlings::Game::Utils
