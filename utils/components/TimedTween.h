#pragma once
// One keyframe of a value animation: the value reached `Time` seconds after the sequence starts, and
// the easing of the segment that ends here (Ease::Unset: the tween library's default applies).

#include "engine/tween/Ease.h"

namespace Vexlings::Game::Utils {

template <class T>
struct TimedTween {
    float Time = 0.0f;
    T Value{};
    Engine::Ease EaseType = Engine::Ease::Unset;

    constexpr TimedTween() = default;
    constexpr TimedTween(float time, T value, Engine::Ease easeType = Engine::Ease::Unset)
        : Time(time), Value(value), EaseType(easeType) {}
    friend constexpr bool operator==(const TimedTween&, const TimedTween&) = default;
};

} // namespace Vexlings::Game::Utils
