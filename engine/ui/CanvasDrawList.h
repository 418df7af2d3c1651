#pragma once
// One canvas as the render server draws it: how it maps to the target (screen overlay, in front of a
// camera, or placed in the world), where it sorts, how it scales, and its items in drawing order.
// The scene flattens the tree: nested canvases without overrideSorting are merged into their parent's
// items; those with it come as lists of their own.

#include "engine/render/Affine2D.h"
#include "engine/ui/CanvasScalerSettings.h"
#include "engine/ui/ImageDrawData.h"
#include "engine/ui/RichTextDrawData.h"
#include "engine/ui/TextDrawData.h"
#include "engine/ui/UiMesh.h"

#include "base/types/Enum.h"
#include "engine/core/math/Rect.h"

#include <variant>
#include <vector>

namespace Engine {

struct OrthographicCamera;

VX_ENUM(RenderMode, int, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

struct CanvasItem {
    // Element-local space (origin at the element's pivot) to the canvas root's local space (origin at
    // the root's pivot, which sits at the centre of the screen or viewport in screen-space modes).
    Affine2D transform;
    // The element's rect in its local space.
    Rect rect;
    std::variant<ImageDrawData, TextDrawData, RichTextDrawData> content;
    // Masks above the element: only the part inside `clip` (in the canvas root's local space, along
    // its axes) draws.
    bool clipped = false;
    Rect clip = {};
    // Set when components of the element's object move its vertices (images and rich text): the
    // graphic is then drawn as a mesh that this changes first. Empty for almost every element.
    UiMeshModification modifyMesh = {};
};

struct CanvasDrawList {
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // ScreenSpaceCamera: the camera whose viewport the canvas fills (not owned); without one the canvas
    // draws as an overlay.
    const OrthographicCamera* worldCamera = nullptr;
    // ScreenSpaceCamera: distance in front of the camera, which places it among the sprites.
    float planeDistance = 100.0f;
    // WorldSpace: root-local space to the world plane, the depth used for sorting and the object layer
    // the camera's culling mask is tested against (also in camera mode).
    Affine2D worldTransform;
    float worldZ = 0.0f;
    int layer = 5;
    CanvasScalerSettings scaler;
    std::vector<CanvasItem> items;

    // Screen-space modes: pixels per canvas unit for a viewport of `pixelSize` and the root rect's size.
    float ScaleFactor(Vector2 pixelSize) const { return scaler.ComputeScaleFactor(pixelSize); }
    Vector2 RootSize(Vector2 pixelSize) const {
        float f = ScaleFactor(pixelSize);
        return f > 0.0f ? pixelSize / f : pixelSize;
    }
    // The root rect in its own local space (pivot at the centre).
    Rect RootRect(Vector2 pixelSize) const {
        Vector2 size = RootSize(pixelSize);
        return {-size * 0.5f, size};
    }
};

} // namespace Engine
