/*
 * Cuts a rectangle into a grid of cells and appends two triangles a cell to the part's vertex
 * list, taking position and texel from the same fractions so the picture stays in place. The short
 * form is the 1 x 1 grid.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace Engine {

void UiMeshPart::AddQuad(const Rect& local, const Rect& texels, Color color) { AddQuad(local, texels, color, 1, 1); }

void UiMeshPart::AddQuad(const Rect& local, const Rect& texels, Color color, int columns, int rows) {
    // Counts below one become one, so `at` never divides by zero.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    vertices.reserve(vertices.size() + static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * 6);
    auto at = [&](int i, int j) {
        // Neighbouring cells compute a shared corner from the same i and j, so no gap opens
        // between them.
        const float s = static_cast<float>(i) / static_cast<float>(columns);
        const float t = static_cast<float>(j) / static_cast<float>(rows);
        return UiVertex{Vector3(local.x + local.width * s, local.y + local.height * t, 0.0f), color,
                        Vector2(texels.x + texels.width * s, texels.y + texels.height * t)};
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // Bottom-left, bottom-right, top-right and top-left, cut along the rising diagonal.
            const UiVertex bl = at(i, j), br = at(i + 1, j), tr = at(i + 1, j + 1), tl = at(i, j + 1);
            vertices.insert(vertices.end(), {bl, br, tr, tr, tl, bl});
        }
}

} // namespace Engine
