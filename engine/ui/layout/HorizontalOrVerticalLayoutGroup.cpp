/*
 * Shares one layout algorithm between rows and columns: along the stacking axis sizes add up,
 * across it the largest child decides. CalcAlongAxis stores the totals for an axis and
 * SetChildrenAlongAxis later divides the actual size by them, so the first must have run for that
 * axis. Both take child sizes from GetChildSizes, which keeps measuring and placing consistent.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace Engine {

namespace {
// Reports whether the value differed, so a setter repeating the current value causes no rebuild.
template <class T>
bool Change(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) { if (Change(_spacing, value)) SetDirty(); }
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    if (Change(_childForceExpandWidth, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    if (Change(_childForceExpandHeight, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    if (Change(_childControlWidth, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    if (Change(_childControlHeight, value)) SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell can grow, though the child itself is not
    // resized.
    if (childForceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool childForceExpandSize = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True across the stacking direction: a vertical group gives true ^ false = true on axis 0 and
    // true ^ true = false on axis 1.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, childForceExpandSize, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so one is taken back: padding 10, spacing 5 and
    // minimums 20 and 30 total 10 + 25 + 35 - 5 = 65.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* own = rectTransform();
    if (!own) return;
    float size = own->rect().size()[axis];
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool childForceExpandSize = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, childForceExpandSize, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // size 200, padding 20, minimum 50 and preferred 100, the result is 100, or 180 when
            // flexible.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float itemFlexibleMultiplier = 0.0f;
    float surplusSpace = size - GetTotalPreferredSize(axis);
    // Surplus goes to flexible children by share: 100 left over and a flexible total of 2 give 50
    // per unit. With a flexible total of 0 the block is aligned as a whole, and padding is
    // subtracted there because the stored total includes it.
    if (surplusSpace > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Between the two totals children grow in step: size 150 with totals 100 and 200 gives 0.5, so
    // a child of 40 to 80 gets 60. Below the minimum the factor stays 0 and the children overflow.
    // The inequality test avoids dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, childForceExpandSize, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so the places add up to the totals
        // measured before.
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

// Width runs across the stack here: with padding 10, children 20 and 30 wide need 30 + 10 = 40.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::HorizontalLayoutGroup);
VX_COMPONENT_FIELDS(Engine::VerticalLayoutGroup);
