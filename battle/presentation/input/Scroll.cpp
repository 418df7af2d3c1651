/*
 * Passes on the start and end of announced inputs, touches and buttons included, while Scrolling
 * comes from the wheel alone, in frames where its phase is Moved; the Stationary frames between
 * turns raise nothing.
 */
#include "battle/presentation/input/Scroll.h"

#include "runtime/events/SafeInvoke.h"

namespace Vexlings::Game::Battlefield {

void Scroll::HandleNewInputInternal(const FingerInfo& info) { Utils::ExtensionMethods::SafeInvoke(ScrollStarted, info); }

void Scroll::HandleTerminatedInputInternal(const FingerInfo& info) { Utils::ExtensionMethods::SafeInvoke(ScrollEnded, info); }

void Scroll::Update() {
    const auto& inputs = ActiveInputs();
    const auto wheel = inputs.find(InputId::MouseWheel);
    if (wheel != inputs.end() && wheel->second.Phase == Engine::TouchPhase::Moved) Utils::ExtensionMethods::SafeInvoke(Scrolling, wheel->second);
}

} // namespace Vexlings::Game::Battlefield
