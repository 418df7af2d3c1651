/*
 * Gives layout groups their common parts: the list of children to place, the totals reported to a
 * parent group, and the arithmetic for padding and alignment. The horizontal input pass gathers
 * the list, and the later passes of the same rebuild work from it. Changes to the settings mark
 * the layout directly, while changes to the children or the group's size are noticed by the
 * rebuilder through InputSignature.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <bit>

namespace Engine {

namespace {
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // FNV-style mixing: cheap and order-sensitive, enough to notice a change.
    return (h ^ v) * 1099511628211ull;
}
} // namespace

RectTransform* LayoutGroup::rectTransform() const {
    SceneObject* o = gameObjectPtr();
    return o ? o->GetComponent<RectTransform>().get() : nullptr;
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform(); rt && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::SetPadding(RectOffset value) {
    if (_padding == value) return;
    _padding = value;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    if (_childAlignment == value) return;
    _childAlignment = value;
    SetDirty();
}

void LayoutGroup::OnEnable() {
    // The same object goes in twice, once as the component whose lifetime is watched and once as
    // the controller to ask for signatures.
    LayoutRebuilder::RegisterController(*this, *this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::UnregisterController(*this);
    // SetDirty would test whether the group is enabled; a parent group must be laid out again even
    // though this one is going off.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

std::uint64_t LayoutGroup::InputSignature() const {
    std::uint64_t h = 1469598103934665603ull;
    SceneObject* o = gameObjectPtr();
    if (!o) return h;
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        // Sizes enter by their bit patterns, so even the smallest change of a float counts.
        h = Mix(h, std::bit_cast<std::uint32_t>(r.width));
        h = Mix(h, std::bit_cast<std::uint32_t>(r.height));
    }
    for (const auto& child : o->children()) {
        // The address stands for the child's identity. As Mix depends on order, swapping two
        // children changes the result too.
        h = Mix(h, reinterpret_cast<std::uintptr_t>(child.get()));
        h = Mix(h, child->activeSelf() ? 1u : 2u);
    }
    return h;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the early return, so a group without an object keeps no old pointers. The
    // list holds raw pointers and is good only until the children change; an override that does
    // not call this works with the previous list.
    _rectChildren.clear();
    SceneObject* o = gameObjectPtr();
    if (!o) return;
    for (const auto& child : o->children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        auto rt = child->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*child)) continue;
        _rectChildren.push_back(rt.get());
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(_childAlignment);
    // The anchor counts row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 =
    // 1, so 0.5 down.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    RectTransform* rt = rectTransform();
    float availableSpace = rt ? rt->rect().size()[axis] : 0.0f;
    float surplusSpace = availableSpace - requiredSpace;
    // With width 200, padding 10 left and 20 right, and content 110, the surplus is 60, and
    // centred content starts at 10 + 30 = 40. With width 100 the surplus is -40 and the start is
    // -10, so the content sticks out equally on both sides of the padded area.
    return (axis == 0 ? _padding.left : _padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMinSize[axis] = totalMin;
    _totalPreferredSize[axis] = totalPreferred;
    _totalFlexibleSize[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) {
    rect.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                       rect.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) {
    rect.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

} // namespace Engine
