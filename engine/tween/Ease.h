#pragma once
// Easing curves of the tween library: maps a tween's linear progress 0..1 to the eased progress
// (0 at the start, 1 at the end; back, elastic and bounce curves leave 0..1 in between).

#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
    Unset = 0, // the library's default curve (OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at linear progress `t` (0..1); Unset evaluates the default curve.
float EvaluateEase(Ease ease, float t);

} // namespace Engine
