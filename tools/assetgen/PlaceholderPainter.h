#pragma once
// Placeholder art drawn from simple shapes: a picture of a given size, a background colour and a
// list of shapes painted one over the other with smoothed edges, plus an optional grain (a tone
// variation per texel drawn from a hash of its position, so the same description always gives the
// same picture).
//
// {"size": [w, h]} in texels, or {"units": [w, h], "pixelsPerUnit": n}; "fill": colour; "grain":
// 0..1; "shapes": [...] where coordinates are fractions of the picture (0, 0 the bottom left):
//   {"rect": [x0, y0, x1, y1], "radius": texels}    {"ellipse": [cx, cy, rx, ry]}
//   {"polygon": [[x, y], ...]}                      {"line": [x0, y0, x1, y1], "width": texels}
// each with "color", and for rect and ellipse an optional "outline" colour and "outlineWidth".
// Colours are "#RRGGBB" or "#RRGGBBAA".

#include "tools/assetgen/SourceTree.h"

#include "base/types/ObjectRef.h"
#include "engine/render/Texture2D.h"

namespace Vexlings::Tools::AssetGen {

class PlaceholderPainter {
public:
    PlaceholderPainter() = delete;
    // std::runtime_error for an unknown key, shape or malformed value.
    static vx::ObjectRef<Engine::Texture2D> Paint(const Json& picture);
    // The texels per world unit the description implies (its "pixelsPerUnit", else 100).
    static float PixelsPerUnit(const Json& picture);
    static Engine::Color32 ParseColor(const Json& value);
};

} // namespace Vexlings::Tools::AssetGen
