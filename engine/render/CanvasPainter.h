#pragma once
// Draws a canvas's items (images: simple, 9-sliced, filled; plain and rich text) into a target, each
// clipped by the masks above it, through the
// canvas-to-pixel mapping the render server works out for the canvas's render mode.

#include "engine/render/Affine2D.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class RenderTexture;
class RichTextRasterizer;
class TextRasterizer;
struct CanvasDrawList;
struct CanvasItem;
struct ImageDrawData;

class CanvasPainter {
public:
    CanvasPainter(TextRasterizer& text, RichTextRasterizer& richText) : _text(text), _richText(richText) {}

    void Paint(RenderTexture& target, const PixelBounds& clip, const Affine2D& canvasToPixel, const CanvasDrawList& canvas);
    // With a modification, the image's pieces become its mesh, which the modification may move before
    // it is drawn.
    void PaintImage(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel, const Rect& rect,
                    const ImageDrawData& image, float referencePixelsPerUnit, const UiMeshModification* modify = nullptr);
    static void PaintMesh(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel, const UiMesh& mesh);

private:
    TextRasterizer& _text;
    RichTextRasterizer& _richText;
};

} // namespace Engine
