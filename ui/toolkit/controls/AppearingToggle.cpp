/*
 * Adds activation and deactivation of the scene object to the base toggle's slide. The base calls
 * Initialize once and TerminateDrag at each switch, and these overrides hook in there.
 */
#include "ui/toolkit/controls/AppearingToggle.h"

#include "runtime/routines/Async.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Menu {

void AppearingToggle::Initialize() {
    if (EditorPositionIsOn) {
        // The recorded place becomes the hidden one.
        Engine::RectTransform* element = Element();
        // With OnPos 300 and a panel placed at x 0, the initial position becomes -300, so the on
        // target of -300 + 300 is the scene place again.
        MoveInitialPosition(-OnPos);
        if (element) element->SetAnchoredPosition(InitialPosition());
    }
    if (gameObjectPtr()) gameObjectPtr()->SetActive(false);
    ActivableByClick = false;
}

void AppearingToggle::Toggle() {
    if (!Toggled() && gameObjectPtr()) gameObjectPtr()->SetActive(true);
    SetToggled(!Toggled());
}

float AppearingToggle::TerminateDrag() {
    const float remaining = AnimatedToggle::TerminateDrag();
    vx::ObjectRef<AppearingToggle> self(this);
    // The state is read when the time is up, so a panel switched on again by then stays active.
    Utils::Coroutines::Async::Call(AnimationTime, [self] {
        if (self.alive() && !self->Toggled() && self->gameObjectPtr()) self->gameObjectPtr()->SetActive(false);
    });
    return remaining;
}

void AppearingToggle::Show() {
    // Activates even if the state is on already, where SetToggled would return early.
    if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
    SetToggled(true);
}

void AppearingToggle::Hide() { SetToggled(false); }

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AppearingToggle);
