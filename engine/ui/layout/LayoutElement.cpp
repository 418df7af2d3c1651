/*
 * Stores the sizes an object asks for and marks its layout when one of them really changes. The
 * setters go through Change and then SetDirty, which does nothing while the component is off;
 * switching it on or off marks the layout as well, so values set in the meantime are picked up.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

namespace {
// Exact comparison, also for floats: setting the same value again each frame costs no rebuild.
template <class T>
bool Change(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void LayoutElement::SetDirty() {
    if (SceneObject* o = gameObjectPtr(); o && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

void LayoutElement::SetIgnoreLayout(bool value) { if (Change(_ignoreLayout, value)) SetDirty(); }
void LayoutElement::SetMinWidth(float value) { if (Change(_minWidth, value)) SetDirty(); }
void LayoutElement::SetMinHeight(float value) { if (Change(_minHeight, value)) SetDirty(); }
void LayoutElement::SetPreferredWidth(float value) { if (Change(_preferredWidth, value)) SetDirty(); }
void LayoutElement::SetPreferredHeight(float value) { if (Change(_preferredHeight, value)) SetDirty(); }
void LayoutElement::SetFlexibleWidth(float value) { if (Change(_flexibleWidth, value)) SetDirty(); }
void LayoutElement::SetFlexibleHeight(float value) { if (Change(_flexibleHeight, value)) SetDirty(); }
void LayoutElement::SetLayoutPriority(int value) { if (Change(_layoutPriority, value)) SetDirty(); }

void LayoutElement::OnEnable() { SetDirty(); }

// Marks directly, not through SetDirty, whose isActiveAndEnabled test could drop the mark just
// when the group has to stop using these sizes.
void LayoutElement::OnDisable() {
    if (SceneObject* o = gameObjectPtr()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

} // namespace Engine
