/*
 * Works out how a canvas covers the screen or a camera's viewport and places its object to match.
 * Nested canvases pass questions about mode, pixel area and scale factor to the outermost enabled
 * canvas above them. UpdateLayout uses the answers to set the Transform and the rect, then syncs
 * the rects below. The answers are worked out anew at every call, so a changed setting shows in
 * the next query but reaches the Transform with the next UpdateLayout.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ReferenceMap.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

namespace Engine {

RenderMode Canvas::renderMode() const {
    if (isRootCanvas()) return _renderMode;
    auto root = rootCanvas();
    return root ? root->_renderMode : _renderMode;
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }
void Canvas::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::NameToID(name); }

void Canvas::SetWorldCamera(vx::ObjectRef<Camera> camera) { _worldCamera = std::move(camera); }

void Canvas::RemapReferences(const ReferenceMap& map) { map.Remap(_worldCamera); }

Canvas* Canvas::EnabledOn(const SceneObject& object) {
    // Walked several times per canvas every frame, so no component list is built.
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->enabled())
            if (auto* canvas = ComponentCast<Canvas>(c.get())) return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    SceneObject* o = gameObjectPtr();
    for (SceneObject* p = o ? o->parentPtr() : nullptr; p; p = p->parentPtr())
        if (EnabledOn(*p)) return false;
    return true;
}

// Each enabled canvas met on the way up replaces the last, so the outermost remains. The starting
// canvas is the answer when none is found, even if it is disabled itself.
vx::ObjectRef<Canvas> Canvas::rootCanvas() const {
    const Canvas* root = this;
    SceneObject* o = gameObjectPtr();
    for (SceneObject* p = o ? o->parentPtr() : nullptr; p; p = p->parentPtr())
        if (Canvas* c = EnabledOn(*p)) root = c;
    return vx::ObjectRef<Canvas>(const_cast<Canvas*>(root));
}

bool Canvas::HasLiveCamera() const {
    return renderMode() == RenderMode::ScreenSpaceCamera && _worldCamera.alive() && _worldCamera->gameObjectPtr();
}

Rect Canvas::pixelRect() const {
    auto root = rootCanvas();
    // The recursion ends after one step, as no enabled canvas lies above the root.
    if (root.get() != this) return root->pixelRect();
    if (HasLiveCamera()) return _worldCamera->pixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

CanvasScalerSettings Canvas::scalerSettings() const {
    // Nested and world-space canvases skip the scaler and use their own fields.
    if (isRootCanvas() && renderMode() != RenderMode::WorldSpace)
        if (auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->appliedSettings();
    CanvasScalerSettings s;
    s.uiScaleMode = CanvasScalerSettings::ScaleMode::ConstantPixelSize;
    s.scaleFactor = _scaleFactor;
    s.referencePixelsPerUnit = _referencePixelsPerUnit;
    return s;
}

float Canvas::scaleFactor() const {
    auto root = rootCanvas();
    if (root.get() != this) return root->scaleFactor();
    if (renderMode() == RenderMode::WorldSpace) return _scaleFactor;
    return scalerSettings().ComputeScaleFactor(pixelRect().size());
}

float Canvas::referencePixelsPerUnit() const { return scalerSettings().referencePixelsPerUnit; }

void Canvas::UpdateLayout() {
    SceneObject* o = gameObjectPtr();
    if (!o) return;
    auto rt = GetComponent<RectTransform>();
    if (isRootCanvas() && renderMode() != RenderMode::WorldSpace) {
        Rect area = pixelRect();
        float f = scaleFactor();
        // Written as a negation so that NaN falls back to 1 as well as zero; f is a divisor below.
        if (!(f > 0.0f)) f = 1.0f;
        Transform& t = o->transform();
        if (HasLiveCamera()) {
            OrthographicCamera cam = _worldCamera->data();
            // The view is twice orthographicSize high: size 5 over 1000 pixels gives 0.01 units
            // per pixel, so a factor of 2 gives a scale of 0.02.
            float unitsPerPixel = area.height > 0.0f ? 2.0f * cam.orthographicSize / area.height : 0.0f;
            float s = f * unitsPerPixel;
            t.SetPosition({cam.position.x, cam.position.y, cam.position.z + _planeDistance});
            t.SetLocalScale({s, s, s});
        } else {
            t.SetPosition({area.center().x, area.center().y, 0.0f});
            t.SetLocalScale({f, f, f});
        }
        // The Transform is placed first: the setters' sync takes its new position over as the
        // anchored position. With both anchors in one point the size delta is the full size, so
        // 1920 x 1080 at factor 2 becomes 960 x 540.
        if (rt) {
            rt->SetAnchorMin(Vector2::zero());
            rt->SetAnchorMax(Vector2::zero());
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(area.size() / f);
        }
    }
    if (rt) rt->SyncHierarchy();
}

void Canvas::OnEnable() {
    UpdateLayout();
    // A canvas on screen takes pointer input, which the event system delivers.
    EventSystem::EnsureExists();
}

} // namespace Engine
