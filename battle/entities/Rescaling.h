#pragma once
// Rescaling a built object of the battle with every physics part it carries.

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Utils::Geometry2dExtensions {

// Rescales a built object and its subtree by `rescaleAmount` with every physics part: collider
// offsets and shapes (each shape grown by a thin skin before scaling and the skin taken off again
// after), building-block grid offsets, joint anchors and hinge motors, trail widths (trail shadows
// turned off), animal arm positions, and the local scale of objects named "Sprite". Children are
// rescaled with their local positions scaled.
void RescaleRecursively(Engine::SceneObject& object, float rescaleAmount, bool scaleLocalPosition = false);

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
