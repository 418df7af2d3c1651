/*
 * Keeps an element's anchored layout and its object's Transform in step, in both directions.
 * Getters and setters of the layout sync first, so that a move made on the Transform is taken in
 * before the data is read or changed. Changes of shape end in RectChanged, which outdates the kept
 * rects, syncs the subtree and marks the layout for rebuild; a change of position needs just a
 * sync. A rect depends on its parent's, so rect() and parentRect() call each other up the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <cstring>
#include <vector>

namespace Engine {
namespace {

// Compares bits, not values: an unchanged NaN counts as equal, so it doesn't pass for a move at
// every sync, while 0 and -0 differ.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof(Vector2)) == 0; }

void SyncChildren(const SceneObject& object, const Rect& rect) {
    for (const auto& child : object.children())
        if (auto rt = child->GetComponent<RectTransform>()) {
            rt->Sync(rect);
            // From the parent's rect in hand: rect() would walk up to the root again for every child.
            SyncChildren(*child, rt->GetRect(rect));
        }
}

} // namespace

// If the Transform differs from what the last sync left, the difference goes into the anchored
// position: laid out at 20 with anchored 10, a Transform at 30 makes the anchored position 20.
// Otherwise the layout wins and moves the Transform. On the first sync the Transform wins; its z
// is kept throughout.
void RectTransform::Sync(const Rect& parentRect) const {
    SceneObject* o = gameObjectPtr();
    if (!o) return;
    Transform& t = o->transform();
    Vector3 local = t.localPosition();
    Vector2 current{local.x, local.y};
    if (!_synced || !SameBits(current, _syncedLocal)) {
        // Someone moved the Transform: the anchored position follows it.
        _data.anchoredPosition += current - _data.GetLocalPosition(parentRect);
        _synced = true;
    }
    Vector2 laidOut = _data.GetLocalPosition(parentRect);
    if (!SameBits(laidOut, current)) t.SetLocalPosition({laidOut.x, laidOut.y, local.z});
    // Read back from the Transform, so the next comparison is with what it really holds.
    _syncedLocal = Vector2{t.localPosition().x, t.localPosition().y};
}

void RectTransform::SyncHierarchy() const {
    SyncSelf();
    if (SceneObject* o = gameObjectPtr()) SyncChildren(*o, rect());
}

void RectTransform::SyncFromRoot() const {
    std::vector<const RectTransform*> chain;
    for (SceneObject* o = gameObjectPtr(); o; o = o->parentPtr()) {
        auto rt = o->GetComponent<RectTransform>();
        if (!rt) break;
        chain.push_back(rt.get());
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

// The version must go up before rect() is called, which would otherwise hand the old kept rect to
// the children.
void RectTransform::RectChanged() {
    // Every kept rect below (and of this element) may be wrong now.
    ++s_shapeVersion;
    SyncSelf();
    if (SceneObject* o = gameObjectPtr()) SyncChildren(*o, rect());
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

Rect RectTransform::parentRect() const {
    SceneObject* o = gameObjectPtr();
    SceneObject* p = o ? o->parentPtr() : nullptr;
    if (!p) return {};
    // Asked at every sync, for every ancestor up to the root: the parent's rect transform is kept
    // while it lives on that same parent (an object holds at most one).
    if (!_parentRect.alive() || _parentRect->gameObjectPtr() != p) {
        _parentRect = p->GetComponent<RectTransform>();
        if (!_parentRect) return {};
    }
    return _parentRect->rect();
}

void RectTransform::ReleaseReferences() {
    Component::ReleaseReferences();
    _parentRect = {};
}

const RectTransformData& RectTransform::data() const {
    SyncSelf();
    return _data;
}

Rect RectTransform::rect() const {
    const std::uint64_t hierarchy = SceneObject::HierarchyVersion();
    // The kept rect holds while both counters stand. Moves don't outdate it: SetAnchoredPosition
    // leaves s_shapeVersion alone.
    if (_rectShapeAt == s_shapeVersion && _rectHierarchyAt == hierarchy) return _rect;
    _rect = _data.GetRect(parentRect());
    _rectShapeAt = s_shapeVersion;
    _rectHierarchyAt = hierarchy;
    return _rect;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncSelf();
    return _data.anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // The parent's rect walks up to the root: taken once for both syncs (a tween sets this every
    // frame), as moving this element changes nothing above it.
    const Rect parent = parentRect();
    // Without this first sync, a Transform moved since the last one would look like the newer
    // change, and the sync below would replace `value` with that position.
    Sync(parent);
    _data.anchoredPosition = value;
    Sync(parent);
}

Vector2 RectTransform::offsetMin() const {
    SyncSelf();
    return _data.offsetMin();
}

Vector2 RectTransform::offsetMax() const {
    SyncSelf();
    return _data.offsetMax();
}

// Syncing first matters here too: a pending move of the Transform would otherwise be measured
// against the new anchors. An equal value returns before the subtree sync and layout rebuild.
void RectTransform::SetAnchorMin(Vector2 value) {
    SyncSelf();
    if (SameBits(value, _data.anchorMin)) return;
    _data.anchorMin = value;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncSelf();
    if (SameBits(value, _data.anchorMax)) return;
    _data.anchorMax = value;
    RectChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    SyncSelf();
    if (SameBits(value, _data.pivot)) return;
    _data.pivot = value;
    RectChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncSelf();
    if (SameBits(value, _data.sizeDelta)) return;
    _data.sizeDelta = value;
    RectChanged();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    SyncSelf();
    _data.SetOffsetMin(value);
    RectChanged();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    SyncSelf();
    _data.SetOffsetMax(value);
    RectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncSelf();
    _data.SetSizeWithCurrentAnchors(axis, size, parentRect());
    RectChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncSelf();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    RectTransformData d = _data;
    d.anchorMin[axis] = anchor;
    d.anchorMax[axis] = anchor;
    d.sizeDelta[axis] = size;
    // Distance from the edge to the pivot: size 100, pivot 0.5 and inset 10 give 10 + 50 = 60 from
    // the left and -10 - 50 = -60 from the right.
    d.anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - d.pivot[axis]) : inset + size * d.pivot[axis];
    if (SameBits(d.anchorMin, _data.anchorMin) && SameBits(d.anchorMax, _data.anchorMax) &&
        SameBits(d.sizeDelta, _data.sizeDelta) && SameBits(d.anchoredPosition, _data.anchoredPosition))
        return;
    // A new anchored position alone leaves the shape as it was, so a sync of this element is
    // enough.
    bool resized = !SameBits(d.sizeDelta, _data.sizeDelta) || !SameBits(d.anchorMin, _data.anchorMin) ||
                   !SameBits(d.anchorMax, _data.anchorMax);
    _data = d;
    if (resized) RectChanged();
    else SyncSelf();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The corners pass through the ancestors' Transforms as well, so those must be in step first.
    SyncFromRoot();
    std::array<Vector3, 4> corners = GetLocalCorners();
    if (SceneObject* o = gameObjectPtr())
        for (Vector3& c : corners) c = o->transform().TransformPoint(c);
    return corners;
}

} // namespace Engine
