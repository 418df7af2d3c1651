/*
 * Turns a screen point into hits by walking the object trees of the root canvases, and maps
 * rectangles to and from screen pixels with the same root mapping. RaycastAll hands the roots to
 * one Walker, which carries the point into each root's local space and descends with the
 * accumulated transform, clip and blocking state, filing hits in per-canvas lists. Ranking waits
 * for the last root, because a list's rank depends on the other lists. A query is not a pure read:
 * it updates layout and syncs rectangles on its way.
 */
#include "engine/ui/events/UiRaycaster.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {
namespace {

// The mapping of a canvas root's local space to screen pixels.
bool RootToScreen(const Canvas& root, Affine2D& out) {
    RenderMode mode = root.renderMode();
    const SceneObject* object = root.gameObjectPtr();
    if (!object) return false;
    vx::ObjectRef<Camera> camera = root.worldCamera();
    bool liveCamera = camera.alive() && camera->gameObjectPtr() && camera->enabled();
    // A camera canvas without a live camera is placed like an overlay. Local (0, 0) lands on the
    // centre of the pixel area: for 1920 by 1080 at the origin and factor 2, local (100, 50)
    // becomes (960 + 200, 540 + 100) = (1160, 640).
    if (mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !liveCamera)) {
        Rect area = root.pixelRect();
        float f = root.scaleFactor();
        // Written as a negation so that NaN falls back to 1 along with zero and negative factors.
        if (!(f > 0.0f)) f = 1.0f;
        out = Affine2D::Translate(area.center()) * Affine2D::Scale({f, f});
        return true;
    }
    if (!liveCamera) camera = Camera::main();
    if (!camera.alive()) return false;
    const Matrix4x4& world = object->transform().localToWorldMatrix();
    float z = world(2, 3);
    // Three projected points fix the affine map: the image of the origin and the steps to the two
    // unit points. If p0 is (960, 540) and px (1060, 540), one world unit along x is 100 pixels.
    // This presumes that screen positions change linearly across the plane at z.
    Vector3 p0 = camera->WorldToScreenPoint({0.0f, 0.0f, z});
    Vector3 px = camera->WorldToScreenPoint({1.0f, 0.0f, z});
    Vector3 py = camera->WorldToScreenPoint({0.0f, 1.0f, z});
    Affine2D worldToScreen{px.x - p0.x, px.y - p0.y, py.x - p0.x, py.y - p0.y, p0.x, p0.y};
    out = worldToScreen * Affine2D::OfPlane(world);
    return true;
}

bool IsRaycastTarget(const Component& c) {
    if (auto* image = ComponentCast<const Image>(&c)) return image->raycastTarget();
    if (auto* text = ComponentCast<const Text>(&c)) return text->raycastTarget();
    if (auto* rich = ComponentCast<const RichText>(&c)) return rich->raycastTarget();
    return false;
}

// Edges count as inside on all four sides, so a point on a border shared by two rectangles is in
// both.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

// Hits of one sorting unit: a root canvas, or a nested canvas that overrides sorting, with the
// objects below it up to the next such canvas.
struct HitList {
    bool overlay = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int collectIndex = 0;
    std::vector<std::pair<SceneObject*, int>> hits;
};

// Serves a single query: the depth counter and the lists run on from root to root and are not
// reset.
class Walker {
public:
    explicit Walker(Vector2 point) : _point(point) {}

    void Root(Canvas& canvas) {
        canvas.UpdateLayout();
        Affine2D rootToScreen;
        if (!RootToScreen(canvas, rootToScreen)) return;
        _screenToRoot = rootToScreen.Inverse();
        _rootPoint = _screenToRoot.MultiplyPoint(_point);
        SceneObject& object = *canvas.gameObjectPtr();
        std::size_t list = NewList(canvas, canvas.renderMode() == RenderMode::ScreenSpaceOverlay ||
                                               (canvas.renderMode() == RenderMode::ScreenSpaceCamera &&
                                                !(canvas.worldCamera().alive())));
        auto rt = object.GetComponent<RectTransform>();
        Visit(object, Affine2D::Identity(), rt ? rt->rect() : Rect{}, list, false, Rect{}, false);
    }

    std::vector<RaycastResult> Results() {
        std::vector<std::size_t> order(_lists.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Orders the lists back to front, so that a position becomes a rank; false sorts before
        // true, which puts overlays last and thus in front.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const HitList& x = _lists[a];
            const HitList& y = _lists[b];
            return std::tie(x.overlay, x.sortingLayer, x.sortingOrder, x.collectIndex) <
                   std::tie(y.overlay, y.sortingLayer, y.sortingOrder, y.collectIndex);
        });
        std::vector<RaycastResult> results;
        for (std::size_t rank = 0; rank < order.size(); ++rank)
            for (const auto& [object, depth] : _lists[order[rank]].hits)
                results.push_back({vx::ObjectRef<SceneObject>(object), _point, static_cast<int>(rank), depth});
        // Rank outweighs depth: a hit with rank 1 and depth 3 comes before one with rank 0 and
        // depth 9.
        std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
            if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
            return a.depth > b.depth;
        });
        return results;
    }

private:
    std::size_t NewList(const Canvas& canvas, bool overlay) {
        HitList list;
        list.overlay = overlay;
        list.sortingLayer = SortingLayer::GetLayerValueFromID(canvas.sortingLayerID());
        list.sortingOrder = canvas.sortingOrder();
        list.collectIndex = static_cast<int>(_lists.size());
        _lists.push_back(std::move(list));
        return _lists.size() - 1;
    }

    // Clip and blocked are passed by value, so changes made here reach the subtree but not the
    // siblings. A deeper group can set blocked, but nothing below clears it.
    void Visit(SceneObject& object, const Affine2D& toRoot, const Rect& rect, std::size_t list, bool clipped,
               Rect clip, bool blocked) {
        bool masks = false;
        bool isTarget = false;
        for (const auto& c : object.components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
                if (!group->blocksRaycasts()) blocked = true;
            } else if (ComponentCast<Mask>(c.get()) || ComponentCast<RectMask2D>(c.get())) {
                masks = true;
            } else if (IsRaycastTarget(*c)) {
                isTarget = true;
            }
        }
        // Each visited object takes a number, target or not, so children number above their parent
        // and later siblings above earlier subtrees.
        int depth = _depth++;
        // A graphic scaled to nothing (popping in from zero) covers no point.
        if (isTarget && !blocked && std::fabs(toRoot.Determinant()) > 1e-12f && (!clipped || Inside(clip, _rootPoint))) {
            Vector2 local = toRoot.Inverse().MultiplyPoint(_rootPoint);
            if (Inside(rect, local)) _lists[list].hits.emplace_back(&object, depth);
        }
        // Applied after the object's own test, so a mask limits its descendants and not its own
        // graphic. Nested masks intersect in root space: 0 to 100 and 60 to 150 leave 60 to 100.
        // Without overlap the upper bound is raised to the lower, so no size turns negative.
        if (masks) {
            Rect own = toRoot.MapBounds(rect);
            if (clipped) {
                float x0 = std::max(clip.xMin(), own.xMin()), y0 = std::max(clip.yMin(), own.yMin());
                float x1 = std::min(clip.xMax(), own.xMax()), y1 = std::min(clip.yMax(), own.yMax());
                clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
            } else {
                clip = own;
            }
            clipped = true;
        }
        for (const auto& child : object.children()) {
            if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
            auto rt = child->GetComponent<RectTransform>();
            if (rt) rt->Sync(rect);
            Rect childRect = rt ? rt->GetRect(rect) : Rect{};
            Affine2D childToRoot = toRoot * Affine2D::OfLocal(child->transform());
            std::size_t childList = list;
            // Opens a list of its own but inherits the overlay flag of the list around it. Lists
            // are passed by index because NewList may reallocate the vector.
            if (Canvas* nested = Canvas::EnabledOn(*child); nested && nested->overrideSorting())
                childList = NewList(*nested, _lists[list].overlay);
            Visit(*child, childToRoot, childRect, childList, clipped, clip, blocked);
        }
    }

    Vector2 _point;
    Vector2 _rootPoint;
    Affine2D _screenToRoot;
    std::vector<HitList> _lists;
    int _depth = 0;
};

// The chain of rectangles from the root canvas down to `rect`, synced, and the mapping of the
// rectangle's local space to its root canvas's space; false outside any canvas.
bool LocalToScreen(const RectTransform& rect, Affine2D& out) {
    std::vector<SceneObject*> chain;
    Canvas* root = nullptr;
    SceneObject* rootObject = nullptr;
    for (SceneObject* o = rect.gameObjectPtr(); o; o = o->parentPtr()) {
        chain.push_back(o);
        // Overwritten at each enabled canvas on the way up, so the outermost one wins.
        if (Canvas* c = Canvas::EnabledOn(*o)) {
            root = c;
            rootObject = o;
        }
    }
    if (!root) return false;
    Affine2D toRoot = Affine2D::Identity();
    bool below = false;
    // Runs top down, skipping what lies above the root and the root itself, whose placement
    // RootToScreen covers. Ancestors must multiply from the left; for the root's own rectangle the
    // result stays the identity.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* o = *it;
        if (o == rootObject) {
            below = true;
            continue;
        }
        if (!below) continue;
        if (auto rt = o->GetComponent<RectTransform>()) (void)rt->data();
        toRoot = toRoot * Affine2D::OfLocal(o->transform());
    }
    Affine2D rootToScreen;
    if (!RootToScreen(*root, rootToScreen)) return false;
    out = rootToScreen * toRoot;
    return true;
}

} // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<vx::ObjectRef<Canvas>> roots;
    detail::ForEachSceneComponent(false, [&](Component& c) {
        if (!c.enabled()) return true;
        if (auto* canvas = ComponentCast<Canvas>(&c); canvas && canvas->isRootCanvas()) roots.emplace_back(canvas);
        return true;
    });
    Walker walker(screenPoint);
    for (const auto& canvas : roots)
        if (canvas.alive()) walker.Root(*canvas);
    return walker.Results();
}

RaycastResult UiRaycaster::Raycast(Vector2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

bool UiRaycaster::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                     Vector2& localPoint) {
    Affine2D localToScreen;
    // A mapping with determinant zero, as when a scale is 0, has no inverse; localPoint is then
    // left untouched.
    if (!LocalToScreen(rect, localToScreen) || localToScreen.Determinant() == 0.0f) return false;
    localPoint = localToScreen.Inverse().MultiplyPoint(screenPoint);
    return true;
}

// Pure geometry: masks, canvas groups and raycast targets play no part. The mapping has to run
// first, as it syncs the chain before rect() is read.
bool UiRaycaster::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && Inside(rect.rect(), local);
}

bool UiRaycaster::GetScreenCorners(const RectTransform& rect, std::array<Vector2, 4>& corners) {
    Affine2D localToScreen;
    // No inverse is needed, so a rectangle collapsed by its scale still yields corners.
    if (!LocalToScreen(rect, localToScreen)) return false;
    Rect r = rect.rect();
    corners = {localToScreen.MultiplyPoint(r.min()), localToScreen.MultiplyPoint({r.xMin(), r.yMax()}),
               localToScreen.MultiplyPoint(r.max()), localToScreen.MultiplyPoint({r.xMax(), r.yMin()})};
    return true;
}

} // namespace Engine
