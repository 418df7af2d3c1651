/*
 * Follows the first two active inputs from the moment a second one begins until a release. A new
 * input sets the state to awaiting, Update turns that into a pinch once the fingers have travelled
 * far enough and then reports movement, and a release returns it to None, raising the end event
 * only if a gesture had started.
 */
#include "battle/presentation/input/Pinch.h"

#include "runtime/events/SafeInvoke.h"

namespace Vexlings::Game::Battlefield {

void Pinch::HandleNewInputInternal(const FingerInfo& info) {
    if (info.Id == InputId::MouseWheel) return;
    const auto pair = Manager()->TryGetDoubleFingerStatus();
    if (!pair) return;
    _first = *pair->FirstFinger;
    _second = *pair->SecondFinger;
    // The base's test covers only the newly arrived input; this one also refuses the pair when the
    // other finger began over the interface.
    if (IgnoreGui && pair->IsOverGui()) return;
    _currentStatus = TwoFingerStatus::AwaitingGestureRecognition;
}

void Pinch::Update() {
    if (_currentStatus == TwoFingerStatus::None || !_first || !_second) return;
    const auto& inputs = ActiveInputs();
    // The pair as it is now.
    if (const auto it = inputs.find(_first->Id); it != inputs.end()) _first = it->second;
    if (const auto it = inputs.find(_second->Id); it != inputs.end()) _second = it->second;
    const TwoFingersInfo fingers(&*_first, &*_second);
    if (_currentStatus == TwoFingerStatus::AwaitingGestureRecognition) {
        // The two distances are added, so 6 and 4 pixels are enough, and so is one finger moving
        // 10 while the other rests.
        if (_first->FinalDistance() + _second->FinalDistance() >= MinMovementToActivateGestures) {
            _currentStatus = TwoFingerStatus::Pinching;
            Utils::ExtensionMethods::SafeInvoke(PinchStarted, fingers);
        }
        // The frame that starts the pinch raises PinchStarted alone; Pinching can follow from the
        // next frame.
        return;
    }
    bool moved = false;
    for (const auto& [id, input] : inputs) moved = moved || input.Phase == Engine::TouchPhase::Moved;
    if (!moved) return;
    Utils::ExtensionMethods::SafeInvoke(_currentStatus == TwoFingerStatus::Rotating ? Rotating : Pinching, fingers);
}

void Pinch::HandleTerminatedInputInternal(const FingerInfo& info) {
    // Takes the lifted finger's last state, so the end event carries its final position.
    if (_first && _first->Id == info.Id) _first = info;
    if (_second && _second->Id == info.Id) _second = info;
    const TwoFingerStatus was = _currentStatus;
    // Cleared before the event is raised, so a handler asking Status() already sees None.
    _currentStatus = TwoFingerStatus::None;
    if (!_first || !_second) return;
    const TwoFingersInfo fingers(&*_first, &*_second);
    if (was == TwoFingerStatus::Rotating) Utils::ExtensionMethods::SafeInvoke(RotationEnded, fingers);
    else if (was == TwoFingerStatus::Pinching) Utils::ExtensionMethods::SafeInvoke(PinchEnded, fingers);
}

} // namespace Vexlings::Game::Battlefield
