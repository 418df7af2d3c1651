/*
 * Makes the object transparent through a canvas group, found or added on waking, and schedules a
 * delayed fade to full alpha.
 */
#include "ui/toolkit/visuals/FadeInAfter.h"

#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Vexlings::Game::Battlefield::GUI {

void FadeInAfter::Awake() {
    auto group = Utils::ExtensionMethods::GetOrCreateComponent<Engine::CanvasGroup>(gameObjectPtr());
    group->SetAlpha(0.0f);
    const float duration = _fadeInDuration;
    using Utils::Coroutines::Async;
    // The callback captures the group and a copy of the duration, not this component, so a
    // duration changed after waking does not reach the pending fade.
    Async::Call(_delay, Async::Action::FromCallable("FadeInAfter.FadeIn", [group, duration] {
                    // The group may be gone with its object before the delay ends.
                    if (group.alive()) GuiExtensions::ChangeAlphaOvertime(group.get(), 1.0f, duration);
                }),
                Async::AsyncTimeMode::UnscaledTime);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::FadeInAfter);
