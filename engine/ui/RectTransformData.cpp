/*
 * Pure arithmetic on the layout values: the size is the parent's size times the anchor span plus
 * the size delta, and offsets are derived from position and size delta, so writing an offset
 * rewrites both.
 */
#include "engine/ui/RectTransformData.h"

namespace Engine {

Vector2 RectTransformData::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransformData::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransformData::SetOffsetMin(Vector2 value) {
    // With size delta 100, pivot 0.5 and position 0, moving the minimum from -50 to -70 gives
    // offset -20, size delta 120 and position -10; the maximum stays at 50.
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransformData::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

Rect RectTransformData::GetRect(const Rect& parentRect) const {
    Vector2 size = Vector2::Scale(parentRect.size(), anchorMax - anchorMin) + sizeDelta;
    return {-Vector2::Scale(pivot, size), size};
}

Vector2 RectTransformData::GetLocalPosition(const Rect& parentRect) const {
    Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor) + anchoredPosition;
}

void RectTransformData::SetSizeWithCurrentAnchors(Axis axis, float size, const Rect& parentRect) {
    int i = static_cast<int>(axis);
    float span = parentRect.size()[i] * (anchorMax[i] - anchorMin[i]);
    // Goes negative when the anchors span more than the size: parent 200, anchors 0 to 1, size 150
    // gives -50.
    sizeDelta[i] = size - span;
}

std::array<Vector2, 4> RectTransformData::GetWorldCorners(const Rect& rect, const Affine2D& localToWorld) {
    return {localToWorld.MultiplyPoint({rect.xMin(), rect.yMin()}), localToWorld.MultiplyPoint({rect.xMin(), rect.yMax()}),
            localToWorld.MultiplyPoint({rect.xMax(), rect.yMax()}), localToWorld.MultiplyPoint({rect.xMax(), rect.yMin()})};
}

} // namespace Engine
