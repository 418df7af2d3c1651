/*
 * Answers what size an object wants along an axis by asking its enabled layout elements. The
 * public getters differ only in the property they hand to one shared search, except that the
 * preferred size is also raised to the minimum. The answers are those of the last input pass, so a
 * group calls these after its children have been calculated.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <climits>

namespace Engine {
namespace {

template <class F>
float GetLayoutProperty(const RectTransform& rect, F property, float defaultValue) {
    const SceneObject* object = rect.gameObjectPtr();
    if (!object) return defaultValue;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const auto& c : object->components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        auto* element = ComponentCast<const ILayoutElement>(c.get());
        if (!element) continue;
        int priority = element->layoutPriority();
        // Only lower priorities are skipped; equal ones go on to the tie rule below.
        if (priority < maxPriority) continue;
        float prop = property(*element);
        // Tested before maxPriority is raised, so an element that says nothing does not hide those
        // below it. With priority 0 giving 40, priority 1 giving -1 and priority 0 giving 60, the
        // result is 60.
        if (prop < 0.0f) continue;
        if (priority > maxPriority) {
            // A higher priority replaces the value even when its own is smaller.
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0
                          ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                          : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two sizes are searched separately and may come from different elements: minimum 80 from
    // one and preferred 50 from another give 80.
    return Mathf::Max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        // One enabled element that says so is enough; priorities play no part here.
        if (auto* ignorer = ComponentCast<const ILayoutIgnorer>(c.get()); ignorer && ignorer->ignoreLayout()) return true;
    }
    return false;
}

} // namespace Engine
