#pragma once
// 2D geometry helpers; here the current interface canvas of the scene and the z-index order of the
// interface services placed under it.

#include "base/ObjectRef.h"

namespace Engine { class Canvas; }

namespace Vexlings::Game::Utils {

class Geometry2dExtensions {
public:
    Geometry2dExtensions() = delete;

    // The scene's interface canvas: the cached one while it exists, otherwise the canvas of the active
    // object tagged "MainCanvas", else the first active canvas whose object has no parent. The cache
    // is emptied when the old scene has been unloaded. None when the scene has no canvas.
    static vx::ObjectRef<Engine::Canvas> GetCurrentCanvas();

    // Re-orders the canvas's direct children by the z-index of their interface-template attribute:
    // negative z-indexes first (most negative first), positive ones last (largest last), the others
    // between them in their order. A missing canvas is an argument-null error naming "canvas".
    static void SortInstancedChildrenBasedOnZIndex(const vx::ObjectRef<Engine::Canvas>& canvas);

private:
    static void ClearCurrentCanvas();

    static inline vx::ObjectRef<Engine::Canvas> _currentCanvas;
};

} // namespace Vexlings::Game::Utils
