#pragma once
// The layout maths of a UI rectangle: anchors (normalised points of the parent rect), pivot, anchored
// position, size delta and the offsets they imply; the rect it takes inside a given parent rect and
// its corners in the world. Local spaces are relative to the element's own pivot, as in the scene tree.

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Affine2D.h"

#include <array>

namespace Engine {

struct RectTransformData {
    enum class Axis : int { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Pivot position relative to the point the anchors pick for it.
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Size beyond the span between the anchors.
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rect in the element's own local space (origin at its pivot), inside a parent whose rect in
    // its own local space is `parentRect`.
    Rect GetRect(const Rect& parentRect) const;
    // The element's pivot in the parent's local space.
    Vector2 GetLocalPosition(const Rect& parentRect) const;
    // Sets the size along an axis to `size`, keeping the anchors (the size delta absorbs the change).
    void SetSizeWithCurrentAnchors(Axis axis, float size, const Rect& parentRect);

    // Corners of `rect` through `localToWorld`: bottom-left, top-left, top-right, bottom-right.
    static std::array<Vector2, 4> GetWorldCorners(const Rect& rect, const Affine2D& localToWorld);
};

} // namespace Engine
