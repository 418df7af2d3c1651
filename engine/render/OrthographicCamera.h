#pragma once
// The maths of a 2D camera: what part of the world it shows (position, orthographic size, aspect of
// its target), where on the target it draws (normalised viewport rect), what it draws (culling mask,
// clip planes) and how it starts its picture (clear flags). Coordinate conventions: screen points are
// pixels of the target with the origin at the bottom-left and y up; viewport points run 0..1 across
// the camera's own viewport; the z of a screen or viewport point is the distance from the camera.
// A camera may also see in perspective (scenery far behind the battle moving less than the battle):
// every flat picture lies across the view, so it stays an affine image of itself, only scaled by its
// own distance, and the rasteriser draws it as it draws any other.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Affine2D.h"
#include "engine/render/HsvTransform.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>

namespace Engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct OrthographicCamera {
    // The camera looks along +z from here.
    Vector3 position{0.0f, 0.0f, -10.0f};
    // Half the view height in world units.
    float orthographicSize = 5.0f;
    // False: perspective, the view height growing with the distance so that fieldOfView degrees
    // separate its bottom from its top.
    bool orthographic = true;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // One bit per object layer 0..31.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // SolidColor fills the viewport with backgroundColor; Skybox with a sky, backgroundColor at the
    // bottom of the viewport shading into skyColor at its top; Depth and Nothing keep what the target
    // already holds (there is no depth buffer in 2D).
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
    Color skyColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
    // Normalised part of the target the camera draws into.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // With post-processing on, the camera's picture (its viewport, all that it drew and what was
    // there before) goes through this colour transform once the camera has drawn.
    bool postProcessing = false;
    HsvTransform postProcess;
    // Render target; without one the camera draws to the screen of size screenWidth x screenHeight,
    // which whoever owns the screen keeps current.
    vx::ObjectRef<RenderTexture> targetTexture;
    int screenWidth = 1280;
    int screenHeight = 720;

    friend bool operator==(const OrthographicCamera&, const OrthographicCamera&) = default;

    // Pixel size of the target (texture or screen).
    int targetWidth() const;
    int targetHeight() const;
    // The viewport in target pixels (rect clipped to 0..1, times the target size).
    Rect pixelRect() const;
    // The same rounded to whole pixels, as the renderer clips to it.
    void PixelBounds(int& x0, int& y0, int& x1, int& y1) const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Viewport width / height.
    float aspect() const;
    // The visible part of the world plane (z = 0).
    Rect ViewBounds() const { return ViewBoundsAt(0.0f); }
    // The visible part of the plane at depth z (all of them are the same in orthographic mode).
    Rect ViewBoundsAt(float z) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // World plane (z = 0) to target pixels, for the rasteriser; WorldToPixelAt for the plane at depth z.
    Affine2D WorldToPixel() const { return WorldToPixelAt(0.0f); }
    Affine2D WorldToPixelAt(float z) const;
    // True when a point at this depth lies between the clip planes.
    bool InDepthRange(float z) const {
        float distance = z - position.z;
        return distance >= nearClipPlane && distance <= farClipPlane;
    }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

} // namespace Engine
