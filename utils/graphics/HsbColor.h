#pragma once
// A colour in the hue, saturation and brightness model, used to derive lighter, darker or more
// saturated shades of the stored colours and to keep a colour readable against its background.

#include "engine/core/math/Color.h"

namespace Vexlings::Game::Utils {

struct HsbColor {
    float h = 0.0f; // hue in degrees, 0 to 360
    float s = 0.0f; // saturation, 0 to 1
    float b = 0.0f; // brightness, 0 to 1
    float a = 1.0f;

    constexpr HsbColor() = default;
    constexpr HsbColor(float hue, float saturation, float brightness, float alpha = 1.0f)
        : h(hue), s(saturation), b(brightness), a(alpha) {}
    explicit HsbColor(Engine::Color color) : HsbColor(FromColor(color)) {}

    static HsbColor FromColor(Engine::Color color);
    // Saturation and brightness are used as they are, so a brightness above 1 saturates the
    // channels at 1; each channel is clamped to 0..1 and a hue above 360 gives black.
    static Engine::Color ToColor(HsbColor hsb);
    Engine::Color ToColor() const { return ToColor(*this); }

    friend constexpr bool operator==(const HsbColor&, const HsbColor&) = default;
};

} // namespace Vexlings::Game::Utils
