/*
 * Sets each axis of its own rectangle in that axis's layout pass, from sizes LayoutUtility
 * reports; setters, enabling and disabling only request a rebuild.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <bit>

namespace Engine {

void ContentSizeFitter::SetDirty() {
    if (SceneObject* o = gameObjectPtr(); o && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (_horizontalFit == value) return;
    _horizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (_verticalFit == value) return;
    _verticalFit = value;
    SetDirty();
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::RegisterController(*this, *this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::UnregisterController(*this);
    // Bypasses SetDirty, whose active check may fail at this point.
    if (SceneObject* o = gameObjectPtr()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

std::uint64_t ContentSizeFitter::InputSignature() const {
    SceneObject* o = gameObjectPtr();
    std::uint64_t h = 1469598103934665603ull;
    if (!o) return h;
    // Mixes in each child's address and active state, inactive children included, so the value
    // follows which children there are, their order and their toggling; their sizes are not part
    // of it.
    for (const auto& child : o->children())
        h = (h ^ (reinterpret_cast<std::uintptr_t>(child.get()) + (child->activeSelf() ? 1u : 2u))) * 1099511628211ull;
    return h;
}

// Unconstrained leaves the axis untouched, so a size set elsewhere stays. With a minimum of 40 and
// a preferred size of 120, MinSize gives 40 and PreferredSize 120.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    FitMode fitting = axis == 0 ? _horizontalFit : _verticalFit;
    if (fitting == FitMode::Unconstrained) return;
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    if (!rt) return;
    float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace Engine
