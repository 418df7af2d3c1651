/*
 * Keeps a background image, a sliding panel and an optional canvas group in step through one
 * visibility flag. Show and Hide do nothing if the flag already has their value; otherwise they
 * set it first and then start the fades and the panel's switch. Start brings the flag in line with
 * the panel's own state.
 */
#include "ui/toolkit/controls/AppearingWithBackground.h"

#include "runtime/routines/Async.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Menu {

using Battlefield::GUI::GuiExtensions;

AppearingWithBackground::AppearingWithBackground() = default;
AppearingWithBackground::~AppearingWithBackground() = default;

void AppearingWithBackground::SetIsVisible(bool value) {
    _isVisible = value;
    if (_background.alive()) _background->SetEnabled(value);
}

void AppearingWithBackground::Start() {
    const bool contentShown = _appearingContent.alive() && _appearingContent->Toggled();
    // The flag is set to the opposite of the wanted state so that the call below passes its guard.
    // A panel that is on gives false here, and Show then runs in full.
    SetIsVisible(!contentShown);
    if (_isVisible) Hide();
    else Show();
    if (_appearingContent.alive()) _animationTime = _appearingContent->AnimationTime;
}

void AppearingWithBackground::Show() {
    if (_isVisible) return;
    SetIsVisible(true);
    if (_background.alive()) GuiExtensions::ChangeAlphaOvertime(_background.get(), 1.0f, _animationTime);
    if (_fadingContent.alive()) {
        vx::ObjectRef<Engine::CanvasGroup> content = _fadingContent;
        const float time = _animationTime;
        // With an animation time of 0.4 the content starts to fade in at 0.2 and is opaque at 0.6.
        // The content is captured by reference object and tested, as it may be gone after the
        // delay.
        Utils::Coroutines::Async::Call(_animationTime / 2.0f, Utils::Coroutines::Async::Action::FromCallable("AppearingWithBackground.FadeIn", [content, time] {
            if (content.alive()) GuiExtensions::ChangeAlphaOvertime(content.get(), 1.0f, time);
        }));
    }
    // Show rather than SetToggled, because it also activates the panel's object.
    if (_appearingContent.alive()) _appearingContent->Show();
}

void AppearingWithBackground::Hide() {
    if (!_isVisible) return;
    SetIsVisible(false);
    if (_background.alive()) GuiExtensions::ChangeAlphaOvertime(_background.get(), 0.0f, _animationTime);
    // Fades out in half the time, so the content is gone before the background's fade would end.
    if (_fadingContent.alive()) GuiExtensions::ChangeAlphaOvertime(_fadingContent.get(), 0.0f, _animationTime / 2.0f);
    if (_appearingContent.alive()) _appearingContent->SetToggled(false);
}

void AppearingWithBackground::OnPointerClick(Engine::PointerEventData&) {
    if (_closeOnBackgroundClick) Hide();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AppearingWithBackground);
