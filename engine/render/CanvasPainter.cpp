/*
 * Paints a canvas draw list into a render texture. Paint walks the items in order, narrows the
 * clip for masked ones and passes each to the image, text or rich text painter. An image is cut
 * into pieces by PaintImagePieces, and each piece goes through DrawPiece, which either draws it at
 * once or adds it to a mesh. The mesh route is taken when the item has a mesh modification, which
 * runs before PaintMesh draws the triangles.
 */
#include "engine/render/CanvasPainter.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RichTextRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = Mathf::PI;

// Where an image's pieces go: drawn as quads at once, or collected as the image's mesh for its
// modifiers (a radial fill then shows whole: its mask has no mesh form).
struct PieceSink {
    // The sink holds references only, so it must not outlive the paint call that builds it.
    RenderTexture& target;
    const PixelBounds& clip;
    const Affine2D& localToPixel;
    UiMeshPart* mesh = nullptr;
};

// One quad covering `local` (element-local units) showing `texels` of the sprite (or solid).
void DrawPiece(const PieceSink& sink, const Rect& local, const Sprite* sprite, const Rect& texels, Color color,
               const HsvTransform& hsv, const RadialMask* radial = nullptr) {
    // Empty pieces are normal: a sliced sprite with a left border of 0 has a first column of no
    // width.
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    // A mesh quad carries only its rectangle, texels and colour; the hsv transform is set once on
    // the whole part by PaintImage.
    if (sink.mesh) {
        sink.mesh->AddQuad(local, texels, color);
        return;
    }
    QuadDraw quad;
    // Read from right to left: the unit square is scaled to the piece's size, moved to its
    // position and then mapped to pixels. For a piece at (10, 20) of size 30 x 40, corner (1, 1)
    // becomes (40, 60) before the pixel mapping.
    quad.unitToPixel = sink.localToPixel * Affine2D::Translate(local.position()) * Affine2D::Scale(local.size());
    if (sprite) {
        quad.texture = sprite->texture().get();
        quad.texels = texels;
        quad.bilinear = sprite->texture()->filterMode != FilterMode::Point;
    }
    quad.tint = color;
    quad.hsv = hsv;
    quad.radial = radial;
    SoftwareRasterizer::DrawQuad(sink.target, sink.clip, quad);
}

// Fits the sprite's proportions into the rect and centres it. A square sprite in a 200 x 100 rect
// gets 100 x 100, moved right by 50. The height divides, so the rect must not be empty; PaintImage
// has returned before that.
Rect PreserveAspect(const Rect& rect, const Sprite* sprite) {
    if (!sprite) return rect;
    float aspect = sprite->rect().width / sprite->rect().height;
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    }
    return r;
}

// Turns the fill settings into a centre in the unit square, a start angle and a signed sweep in
// radians, where a negative sweep runs clockwise. For the quarter and half fills, `inward` points
// from the centre into the rect, and the start lies half a sweep to one side of it.
RadialMask RadialFor(const ImageDrawData& image) {
    RadialMask m;
    m.amount = Mathf::Clamp01(image.fillAmount);
    // Keeps the index within the four table entries: 5 becomes 1.
    int origin = image.fillOrigin & 3;
    bool cw = image.fillClockwise;
    switch (image.fillMethod) {
        case ImageDrawData::FillMethod::Radial90: {
            static constexpr Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            m.center = centres[origin];
            // Origin 0 clockwise starts at pi/4 + pi/4 = pi/2 and sweeps -pi/2, from the +y edge
            // to the +x edge. Counter-clockwise it starts at 0 and runs the other way.
            m.startAngle = inward[origin] + (cw ? kPi / 4 : -kPi / 4);
            m.sweep = cw ? -kPi / 2 : kPi / 2;
            break;
        }
        case ImageDrawData::FillMethod::Radial180: {
            static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
            m.center = centres[origin];
            m.startAngle = inward[origin] + (cw ? kPi / 2 : -kPi / 2);
            m.sweep = cw ? -kPi : kPi;
            break;
        }
        // A full turn from the middle: the origin picks the start angle, and the direction changes
        // only the sign of the sweep.
        default: {
            static constexpr float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            m.center = {0.5f, 0.5f};
            m.startAngle = starts[origin];
            m.sweep = cw ? -2 * kPi : 2 * kPi;
            break;
        }
    }
    return m;
}

// The image's pieces (one quad, nine slices or the filled part) into the sink.
void PaintImagePieces(const PieceSink& sink, const Rect& rect, const ImageDrawData& image, const Sprite* sprite,
                      float referencePixelsPerUnit);

} // namespace

void CanvasPainter::PaintImage(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel,
                               const Rect& rect, const ImageDrawData& image, float referencePixelsPerUnit,
                               const UiMeshModification* modify) {
    // A sprite whose texture is gone is treated like no sprite, so the image is painted as a plain
    // coloured rect.
    const Sprite* sprite = image.sprite && image.sprite->texture().alive() ? image.sprite : nullptr;
    if (image.color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    UiMesh mesh;
    if (modify && *modify) {
        // One part is enough for the whole image, since its pieces share one sprite, filter and
        // hsv transform.
        UiMeshPart& part = mesh.parts.emplace_back();
        if (sprite) {
            part.texture = sprite->texture().get();
            part.bilinear = sprite->texture()->filterMode != FilterMode::Point;
        }
        part.hsv = image.hsv;
        PaintImagePieces({target, clip, localToPixel, &part}, rect, image, sprite, referencePixelsPerUnit);
        (*modify)(mesh);
        PaintMesh(target, clip, localToPixel, mesh);
        return;
    }
    PaintImagePieces({target, clip, localToPixel, nullptr}, rect, image, sprite, referencePixelsPerUnit);
}

// Parts are drawn in their stored order, each with its own texture and hsv transform, so
// overlapping parts depend on that order.
void CanvasPainter::PaintMesh(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel,
                              const UiMesh& mesh) {
    for (const UiMeshPart& part : mesh.parts) {
        TrianglesDraw draw;
        draw.toPixel = localToPixel;
        draw.texture = part.texture;
        draw.bilinear = part.bilinear;
        draw.hsv = part.hsv;
        draw.vertices = part.vertices;
        SoftwareRasterizer::DrawTriangles(target, clip, draw);
    }
}

namespace {

// A sliced image without a sprite has no borders to cut and falls through to the single quad
// below.
void PaintImagePieces(const PieceSink& sink, const Rect& rect, const ImageDrawData& image, const Sprite* sprite,
                      float referencePixelsPerUnit) {
    Rect texels = sprite ? sprite->rect() : Rect();
    using Type = ImageDrawData::Type;
    using Fill = ImageDrawData::FillMethod;

    if (image.type == Type::Sliced && sprite) {
        const SpriteBorder& b = sprite->border();
        // Texels per local unit. A sprite of 200 pixels per unit on a reference of 100 with
        // multiplier 1 gives 2, so a border of 20 texels is 10 units wide. Non-positive reference
        // or multiplier values are replaced by 100 and 1, which keeps the division valid.
        float ppu = sprite->pixelsPerUnit() / (referencePixelsPerUnit > 0.0f ? referencePixelsPerUnit : 100.0f) *
                    (image.pixelsPerUnitMultiplier > 0.0f ? image.pixelsPerUnitMultiplier : 1.0f);
        float l = b.left / ppu, r = b.right / ppu, bo = b.bottom / ppu, t = b.top / ppu;
        // Borders wider than the rect shrink proportionally instead of overlapping.
        if (l + r > rect.width && l + r > 0.0f) {
            // With l = 30, r = 10 and a width of 20, k is 0.5 and the borders become 15 and 5. The
            // middle column then has no width and DrawPiece skips it.
            float k = rect.width / (l + r);
            l *= k;
            r *= k;
        }
        if (bo + t > rect.height && bo + t > 0.0f) {
            float k = rect.height / (bo + t);
            bo *= k;
            t *= k;
        }
        float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
        float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - t, rect.yMax()};
        // The texel cuts use the full border sizes, not the shrunken ones, so a squeezed border
        // still shows all of its texels.
        float us[4] = {texels.xMin(), texels.xMin() + b.left, texels.xMax() - b.right, texels.xMax()};
        float vs[4] = {texels.yMin(), texels.yMin() + b.bottom, texels.yMax() - b.top, texels.yMax()};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // The middle cell of the 3 x 3 grid is the only one that may be left out.
                if (i == 1 && j == 1 && !image.fillCenter) continue;
                DrawPiece(sink, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), sprite,
                          Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), image.color, image.hsv);
            }
        return;
    }

    Rect drawn = image.preserveAspect && (image.type == Type::Simple || image.type == Type::Filled)
                     ? PreserveAspect(rect, sprite)
                     : rect;
    // Every type other than Filled that gets here is one quad stretched over the rect.
    if (image.type != Type::Filled) {
        DrawPiece(sink, drawn, sprite, texels, image.color, image.hsv);
        return;
    }
    float amount = Mathf::Clamp01(image.fillAmount);
    if (amount <= 0.0f) return;
    if (image.fillMethod == Fill::Horizontal || image.fillMethod == Fill::Vertical) {
        bool horizontal = image.fillMethod == Fill::Horizontal;
        // Only the lowest bit of the origin matters here: 0 fills from the minimum edge, 1 from
        // the maximum edge.
        bool fromMax = (image.fillOrigin & 1) == 1;
        Rect part = drawn, tex = texels;
        if (horizontal) {
            // Rect and texels are cut by the same share, so the picture is cropped and not
            // squeezed. With a width of 200, an amount of 0.25 and filling from the maximum edge,
            // the part is 50 wide and starts 150 from the left.
            part.width = drawn.width * amount;
            tex.width = texels.width * amount;
            if (fromMax) {
                part.x = drawn.xMax() - part.width;
                tex.x = texels.xMax() - tex.width;
            }
        } else {
            part.height = drawn.height * amount;
            tex.height = texels.height * amount;
            if (fromMax) {
                part.y = drawn.yMax() - part.height;
                tex.y = texels.yMax() - tex.height;
            }
        }
        DrawPiece(sink, part, sprite, tex, image.color, image.hsv);
        return;
    }
    // The whole quad is drawn and the mask limits what shows. A full amount passes no mask, so
    // nothing is cut along the seam where start and end meet.
    RadialMask mask = RadialFor(image);
    DrawPiece(sink, drawn, sprite, texels, image.color, image.hsv,
              amount >= 1.0f ? nullptr : &mask);
}

} // namespace

void CanvasPainter::Paint(RenderTexture& target, const PixelBounds& clip, const Affine2D& canvasToPixel,
                          const CanvasDrawList& canvas) {
    for (const CanvasItem& item : canvas.items) {
        // Starts again from the caller's clip for each item, so one item's mask does not affect
        // the next.
        PixelBounds itemClip = clip;
        if (item.clipped) {
            // The mask's rectangle in pixels (its bounding box when the mapping turns it).
            Vector2 corners[4] = {canvasToPixel.MultiplyPoint(item.clip.min()),
                                  canvasToPixel.MultiplyPoint({item.clip.xMax(), item.clip.yMin()}),
                                  canvasToPixel.MultiplyPoint(item.clip.max()),
                                  canvasToPixel.MultiplyPoint({item.clip.xMin(), item.clip.yMax()})};
            // Taking minimum and maximum keeps the bounds in order even when the mapping flips an
            // axis.
            float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
            for (const Vector2& c : corners) {
                x0 = std::min(x0, c.x);
                x1 = std::max(x1, c.x);
                y0 = std::min(y0, c.y);
                y1 = std::max(y1, c.y);
            }
            // Edges go to the nearest pixel: 10.4 to 20.6 becomes 10 to 21. Two masks that share
            // an edge round it to the same place.
            PixelBounds mask{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                             static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
            itemClip = clip.Intersect(mask);
            if (itemClip.IsEmpty()) continue;
        }
        // The item's own transform applies first, then the canvas mapping. The item's rect stays
        // in local units and is passed on unchanged.
        Affine2D localToPixel = canvasToPixel * item.transform;
        // An unset modification becomes a null pointer, which makes PaintImage draw its pieces
        // directly.
        const UiMeshModification* modify = item.modifyMesh ? &item.modifyMesh : nullptr;
        if (const auto* image = std::get_if<ImageDrawData>(&item.content))
            PaintImage(target, itemClip, localToPixel, item.rect, *image, canvas.scaler.referencePixelsPerUnit, modify);
        else if (const auto* text = std::get_if<TextDrawData>(&item.content))
            _text.Draw(target, itemClip, localToPixel, item.rect, *text, modify);
        else if (const auto* rich = std::get_if<RichTextDrawData>(&item.content))
            _richText.Draw(target, itemClip, localToPixel, item.rect, *rich, modify);
    }
}

} // namespace Engine
