#pragma once
// The triangles a UI graphic draws, as a mesh modifier sees them: vertices in the element's local
// space (origin at its pivot), each with its colour and the texel it shows, grouped by texture.
// Graphics are drawn straight from their settings; this form is built only for a graphic whose mesh
// a modifier moves.

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/HsvTransform.h"

#include <functional>
#include <vector>

namespace Engine {

class Texture2D;

struct UiVertex {
    Vector3 position;
    Color color = Color::white();
    // Texel coordinates (bottom-left origin) of the part's texture.
    Vector2 uv;
};

struct UiMeshPart {
    // Not owned; null draws the vertex colours.
    const Texture2D* texture = nullptr;
    bool bilinear = false;
    HsvTransform hsv;
    // A triangle list: every three vertices make one triangle.
    std::vector<UiVertex> vertices;

    // Two triangles covering `local`, showing `texels`, in one colour.
    void AddQuad(const Rect& local, const Rect& texels, Color color);
    // The same cut into a grid of `columns` x `rows` cells, so that a modifier that bends space moves
    // the inside of a large quad too and not only its corners.
    void AddQuad(const Rect& local, const Rect& texels, Color color, int columns, int rows);
};

struct UiMesh {
    std::vector<UiMeshPart> parts;
};

// What the canvas calls to let the components of a graphic's object move its vertices.
using UiMeshModification = std::function<void(UiMesh&)>;

} // namespace Engine
