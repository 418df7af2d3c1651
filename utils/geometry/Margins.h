#pragma once
// Distances an interface point keeps from the borders of the canvas (canvas units), used to hold
// markers placed over world positions inside the visible canvas.

#include "engine/core/math/Vector2.h"

namespace Vexlings::Game::Utils {

struct Margins {
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    constexpr Margins() = default;
    constexpr Margins(float left, float top, float right, float bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr Margins(float horizontal, float vertical)
        : Left(horizontal), Top(vertical), Right(horizontal), Bottom(vertical) {}

    constexpr bool IsSpecified() const { return Left != 0.0f || Top != 0.0f || Right != 0.0f || Bottom != 0.0f; }
    friend constexpr bool operator==(const Margins&, const Margins&) = default;

    // `point` is measured from the canvas centre; it is clamped into the canvas of `canvasSize` less
    // the margins, the lower bound tested first. A zero size means the menu canvas's reference size.
    Engine::Vector2 ConstrainInsideCanvasMargins(Engine::Vector2 point, Engine::Vector2 canvasSize = {}) const;
};

} // namespace Vexlings::Game::Utils
