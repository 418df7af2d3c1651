#pragma once
// A per-pixel colour transform in HSV space: the hue turns by `hueShift` degrees, saturation and value
// are multiplied (and clamped to 0..1). The identity leaves colours untouched and costs nothing.

namespace Engine {

struct HsvTransform {
    float hueShift = 0.0f;
    float saturation = 1.0f;
    float value = 1.0f;

    constexpr bool IsIdentity() const { return hueShift == 0.0f && saturation == 1.0f && value == 1.0f; }

    friend constexpr bool operator==(const HsvTransform&, const HsvTransform&) = default;
};

} // namespace Engine
