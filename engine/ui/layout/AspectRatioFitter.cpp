/*
 * Derives a rectangle's size from one of its sides or from its parent. The whole job is done in
 * the horizontal pass, where UpdateRect handles either axis; the vertical pass does nothing.
 * Setters and enabling only mark the object for a rebuild, and InputSignature condenses the sizes
 * involved into one number.
 */
#include "engine/ui/layout/AspectRatioFitter.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <bit>

namespace Engine {

void AspectRatioFitter::SetDirty() {
    if (SceneObject* o = gameObjectPtr(); o && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

void AspectRatioFitter::SetAspectMode(AspectMode value) {
    if (_aspectMode == value) return;
    _aspectMode = value;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float value) {
    // Clamped before the comparison, so setting 0 twice marks at most one rebuild; the lower bound
    // also keeps the divisions in UpdateRect off zero.
    value = Mathf::Clamp(value, 0.001f, 1000.0f);
    if (_aspectRatio == value) return;
    _aspectRatio = value;
    SetDirty();
}

void AspectRatioFitter::OnEnable() {
    LayoutRebuilder::RegisterController(*this, *this);
    SetDirty();
}

void AspectRatioFitter::OnDisable() {
    LayoutRebuilder::UnregisterController(*this);
    // Marks the object directly, since SetDirty's active check may fail while the component is
    // going off.
    if (SceneObject* o = gameObjectPtr()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

// Leaves out mode and ratio, whose setters mark the rebuild themselves; without a RectTransform
// the result is 0.
std::uint64_t AspectRatioFitter::InputSignature() const {
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    if (!rt) return 0;
    Rect own = rt->rect(), parent = rt->parentRect();
    std::uint64_t h = 1469598103934665603ull;
    for (float v : {own.width, own.height, parent.width, parent.height})
        h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
    return h;
}

void AspectRatioFitter::UpdateRect() {
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    if (!rt) return;
    using Axis = RectTransform::Axis;
    switch (_aspectMode) {
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->rect().height * _aspectRatio);
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->rect().width / _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vector2 parentSize = rt->parentRect().size();
            Vector2 size = parentSize;
            bool fit = _aspectMode == AspectMode::FitInParent;
            // Picks the side that follows. For a 200 by 100 parent at ratio 1, 100 < 200 is true:
            // fitting flips that and sets the width to 100, enveloping keeps it and sets the
            // height to 200.
            if (parentSize.y > 0.0f && ((parentSize.y * _aspectRatio < parentSize.x) ^ fit))
                size.y = parentSize.x / _aspectRatio;
            else
                size.x = parentSize.y * _aspectRatio;
            rt->SetAnchorMin({0.0f, 0.0f});
            rt->SetAnchorMax({1.0f, 1.0f});
            rt->SetAnchoredPosition({0.0f, 0.0f});
            // With the anchors stretched over the parent, the size delta is the difference from
            // the parent's size: (-100, 0) in the fitting case above.
            rt->SetSizeDelta(size - parentSize);
            break;
        }
        case AspectMode::None: break;
    }
}

} // namespace Engine
