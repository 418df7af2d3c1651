/*
 * Converts points between world, viewport and screen space. Two rectangles carry the maths:
 * ViewBoundsAt, the world area seen at a depth, and pixelRect, the target area drawn into. A
 * viewport point is a fraction of either, so world to screen and back go through it in two steps,
 * while WorldToPixelAt folds both into one affine map for a single depth.
 */
#include "engine/render/OrthographicCamera.h"

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace Engine {

int OrthographicCamera::targetWidth() const { return targetTexture.alive() ? targetTexture->width() : screenWidth; }
int OrthographicCamera::targetHeight() const { return targetTexture.alive() ? targetTexture->height() : screenHeight; }

Rect OrthographicCamera::pixelRect() const {
    float x0 = Mathf::Clamp01(rect.xMin()), y0 = Mathf::Clamp01(rect.yMin());
    float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Taking the larger edge gives a viewport of zero size, not a negative one, when the far edge
    // lies before the near one.
    return Rect::MinMaxRect(x0 * w, y0 * h, Mathf::Max(x0, x1) * w, Mathf::Max(y0, y1) * h);
}

void OrthographicCamera::PixelBounds(int& x0, int& y0, int& x1, int& y1) const {
    Rect r = pixelRect();
    x0 = Mathf::RoundToInt(r.xMin());
    y0 = Mathf::RoundToInt(r.yMin());
    x1 = Mathf::RoundToInt(r.xMax());
    y1 = Mathf::RoundToInt(r.yMax());
}

float OrthographicCamera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Rect OrthographicCamera::ViewBoundsAt(float z) const {
    float halfH = orthographicSize;
    if (!orthographic) {
        // Nothing at or behind the camera is seen: the view there is empty.
        const float distance = Mathf::Max(z - position.z, 0.0f);
        // At 60 degrees and a distance of 10, the view reaches 10 * tan(30°), about 5.77 units,
        // above and below the centre.
        halfH = distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    float halfW = halfH * aspect();
    return {position.x - halfW, position.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

Vector3 OrthographicCamera::WorldToViewportPoint(Vector3 world) const {
    Rect view = ViewBoundsAt(world.z);
    float vx = view.width != 0.0f ? (world.x - view.x) / view.width : 0.0f;
    float vy = view.height != 0.0f ? (world.y - view.y) / view.height : 0.0f;
    return {vx, vy, world.z - position.z};
}

Vector3 OrthographicCamera::ViewportToWorldPoint(Vector3 viewport) const {
    // The view is taken at the point's own depth, which makes this the inverse of
    // WorldToViewportPoint in perspective as well.
    Rect view = ViewBoundsAt(position.z + viewport.z);
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, position.z + viewport.z};
}

Vector3 OrthographicCamera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vector3 OrthographicCamera::ScreenToViewportPoint(Vector3 screen) const {
    Rect px = pixelRect();
    float vx = px.width != 0.0f ? (screen.x - px.x) / px.width : 0.0f;
    float vy = px.height != 0.0f ? (screen.y - px.y) / px.height : 0.0f;
    return {vx, vy, screen.z};
}

Vector3 OrthographicCamera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 OrthographicCamera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Affine2D OrthographicCamera::WorldToPixelAt(float z) const {
    Rect view = ViewBoundsAt(z);
    Rect px = pixelRect();
    float sx = view.width != 0.0f ? px.width / view.width : 0.0f;
    float sy = view.height != 0.0f ? px.height / view.height : 0.0f;
    // The default camera on a 1280 x 720 target sees 17.78 x 10 units: both scales are 72 and the
    // offsets 640 and 360, so the world origin lands in the middle.
    return {sx, 0.0f, 0.0f, sy, px.x - view.x * sx, px.y - view.y * sy};
}

} // namespace Engine
