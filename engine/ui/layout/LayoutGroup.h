#pragma once
// Base of the components that lay their object's children out: padding, where the children sit
// when they take less room than there is, and the list of children it lays out (active ones with a
// rectangle that do not ignore layout), gathered at each layout pass.

#include "engine/core/Component.h"
#include "engine/ui/TextDrawData.h"
#include "engine/ui/layout/ILayoutElement.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset value);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMinSize[0]; }
    float preferredWidth() const override { return _totalPreferredSize[0]; }
    float flexibleWidth() const override { return _totalFlexibleSize[0]; }
    float minHeight() const override { return _totalMinSize[1]; }
    float preferredHeight() const override { return _totalPreferredSize[1]; }
    float flexibleHeight() const override { return _totalFlexibleSize[1]; }

    void OnEnable() override;
    void OnDisable() override;

    // What the rebuilder compares each frame: the group's size and its children.
    std::uint64_t InputSignature() const override;

    // A copy lays out its own children.
    template <class V>
    static void Fields(V& v) {
        v.Kept("padding", &LayoutGroup::_padding);
        v.Value("childAlignment", &LayoutGroup::_childAlignment);
    }

protected:
    LayoutGroup() = default;

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    float GetTotalMinSize(int axis) const { return _totalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexibleSize[axis]; }
    // Where a block of `requiredSpaceWithoutPadding` starts along the axis by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (left to right, top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    static void SetChildAlongAxis(RectTransform& rect, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size);
    void SetDirty();

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    float _totalMinSize[2] = {0.0f, 0.0f};
    float _totalPreferredSize[2] = {0.0f, 0.0f};
    float _totalFlexibleSize[2] = {0.0f, 0.0f};
};

} // namespace Engine
