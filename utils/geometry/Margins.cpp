#include "utils/geometry/Margins.h"

#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/ui/Canvas.h"

namespace Vexlings::Game::Utils {

namespace {

// Below the lower bound gives the lower bound, otherwise above the upper one gives the upper one, so
// that margins wider than the canvas resolve the same way every time.
float Constrain(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

} // namespace

Engine::Vector2 Margins::ConstrainInsideCanvasMargins(Engine::Vector2 point, Engine::Vector2 canvasSize) const {
    if (canvasSize.sqrMagnitude() < 1e-10f) canvasSize = Geometry2dExtensions::DefaultCanvasSize();
    const Engine::Vector2 half(canvasSize.x / 2.0f, canvasSize.y / 2.0f);
    return {Constrain(point.x, Left - half.x, half.x - Right), Constrain(point.y, Bottom - half.y, half.y - Top)};
}

} // namespace Vexlings::Game::Utils
