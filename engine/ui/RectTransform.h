#pragma once
// The layout rectangle of a UI object (anchors, pivot, anchored position, size delta), kept beside
// its Transform, whose local position always holds the laid-out place of the pivot.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/RectTransformData.h"

#include <array>
#include <cstdint>

namespace Engine {

// Both ways: layout changes move the Transform, and a position written to the Transform directly is
// taken back into the anchored position at the next sync (any getter, setter or frame).
class RectTransform final : public ComponentBase<RectTransform> {
public:
    using Axis = RectTransformData::Axis;
    enum class Edge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return _data.anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _data.anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return _data.pivot; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return _data.sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Keeps the anchors; the size delta absorbs the change.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent along that edge's axis, `inset` away from it,
    // `size` long (how layout groups place their children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rect in local space (origin at the pivot).
    Rect rect() const;
    // Corners of the rect: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The rect this element takes inside a parent rect of `parentRect`.
    Rect GetRect(const Rect& parentRect) const { return _data.GetRect(parentRect); }
    // The parent object's rect, or an empty rect at the parent's origin when the parent has none.
    Rect parentRect() const;
    const RectTransformData& data() const;

    // Takes a Transform position written since the last sync into the anchored position, then puts the
    // laid-out position into the Transform. `parentRect` must be the parent's current rect.
    void Sync(const Rect& parentRect) const;
    // The same for this element and the UI elements below it.
    void SyncHierarchy() const;

    void ReleaseReferences() override;

private:
    // Sync of the ancestors (outermost first) and of this element: the world matrix is then current.
    void SyncFromRoot() const;
    // After a change of the rect: the children's positions follow, and the layout it takes part in
    // is marked for a rebuild.
    void RectChanged();
    void SyncSelf() const { Sync(parentRect()); }

    mutable RectTransformData _data;
    // The Transform's local position as last written or taken in; null until the first sync.
    mutable Vector2 _syncedLocal;
    mutable bool _synced = false;
    // The parent object's rect transform as last found (parentRect).
    mutable vx::ObjectRef<RectTransform> _parentRect;
    // The rect as last worked out, good while no element's anchors, pivot or size changed
    // (s_shapeVersion) and the hierarchy stands (SceneObject::HierarchyVersion): an element's rect
    // follows from those alone, and a tween that moves an element every frame asks for the rects
    // of all its ancestors each time.
    mutable Rect _rect;
    mutable std::uint64_t _rectShapeAt = ~std::uint64_t{0};
    mutable std::uint64_t _rectHierarchyAt = ~std::uint64_t{0};
    static inline std::uint64_t s_shapeVersion = 0;
};

} // namespace Engine
