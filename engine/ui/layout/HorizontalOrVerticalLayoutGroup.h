/*
 * Shares one layout routine between a row group and a column group. The passes written out here
 * call into the common base with an axis, 0 for widths and 1 for heights, and a flag that is false
 * for the row and true for the column. So (0, false) and (1, true) work along the line of
 * children, while (1, false) and (0, true) work across it. The rebuilder runs the Calc pass of an
 * axis before its Set pass, and finishes axis 0 before it starts axis 1.
 */
#pragma once
// Lays the children out in a row or a column: spacing between them, and per axis whether the group
// sets the children's sizes (from their minimum, preferred and flexible sizes) and whether children
// are made to take the spare room.

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float value);
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value);
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool value);

    template <class V>
    static void Fields(V& v) {
        // Padding and alignment belong to the base and are visited first; a field added to this
        // class reaches the visitor only with a line of its own below.
        LayoutGroup::Fields(v);
        v.Value("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
        v.Value("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth);
        v.Value("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight);
        v.Value("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth);
        v.Value("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight);
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Works on one axis at a time, so the caller picks the width or the height flags to match
    // `axis`. The three sizes come back through the references.
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
};

class HorizontalLayoutGroup final : public ComponentBase<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public ComponentBase<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Engine
