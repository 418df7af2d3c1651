/*
 * Runs a small state machine for each input id. Presses and releases move it through the manager's
 * announcements, while Update handles what depends on time or movement: a press becoming a hold,
 * drags, and the single tap that is certain only once no second press has come. Both paths share
 * the finger's Status and its one NextTimeLimit, whose meaning depends on the state.
 */
#include "battle/presentation/input/Tap.h"

#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventSystem.h"

namespace Vexlings::Game::Battlefield {

namespace {

void Raise(const vx::Event<const FingerInfo&>& event, const FingerInfo& info) { Utils::ExtensionMethods::SafeInvoke(event, info); }

} // namespace

Tap::TapStatus Tap::StatusOf(InputId id) const {
    const auto found = _fingers.find(id);
    return found == _fingers.end() ? TapStatus::None : found->second.Status;
}

void Tap::HandleNewInputInternal(const FingerInfo& info) {
    if (info.Id == InputId::MouseWheel) return;
    TappingFinger& finger = _fingers[info.Id];
    finger.Info = info;
    finger.ToBeIgnored = IgnoreGui && GUI::GuiExtensions::IsPointerOverGui(Engine::EventSystem::current());
    // FirstTapping is reset before End runs, since End would turn it into AwaitingSecondTap and a
    // SingleTap would follow later. Holds under way still get their ended event, and fingers left
    // at None raise nothing when lifted.
    if (SingleFingerOnly && Engine::Input::touchCount() > 1) {
        // A second finger: nothing is being tapped any more, and what was under way ends.
        for (auto& [id, tapping] : _fingers)
            if (tapping.Status == TapStatus::FirstTapping) tapping.Status = TapStatus::None;
        for (auto& [id, tapping] : _fingers)
            if (tapping.Info) End(tapping, *tapping.Info);
        return;
    }
    const float now = Engine::Time::time();
    // The limit set at the first release is kept: with a release at 1.0 s it is 1.3 s, and a
    // second press still down after that becomes a hold, even if it began at 1.2 s.
    if (finger.Status == TapStatus::AwaitingSecondTap) {
        finger.Status = TapStatus::SecondTapping;
    } else if (finger.Status == TapStatus::None) {
        finger.Status = TapStatus::FirstTapping;
        finger.NextTimeLimit = now + MaxTapSeconds;
    }
}

void Tap::Update() {
    const float now = Engine::Time::time();
    const auto& inputs = ActiveInputs();
    for (auto& [id, finger] : _fingers) {
        if (finger.ToBeIgnored) continue;
        const auto active = inputs.find(id);
        // Null once the finger is lifted, which is the normal case while awaiting a second tap;
        // the other states need a live input to report.
        const FingerInfo* input = active != inputs.end() ? &active->second : nullptr;
        switch (finger.Status) {
        case TapStatus::FirstTapping:
            // The movement is that of one frame, so a slow drag turns into a hold only through the
            // time limit: pressed at 2.0 s, it does so in the first Update after 2.45 s.
            if (input != nullptr && (input->DistanceDelta() >= MinMovementToActivateDrag || finger.NextTimeLimit < now)) {
                finger.Status = TapStatus::TapAndHold;
                Raise(TapAndHoldStarted, *input);
            }
            break;
        case TapStatus::AwaitingSecondTap:
            // A tap released at 2.2 s is reported in the first Update after 2.5 s, with the state
            // recorded at its release.
            if (finger.NextTimeLimit < now) {
                finger.Status = TapStatus::None;
                if (finger.Info) Raise(SingleTap, *finger.Info);
            }
            break;
        case TapStatus::SecondTapping:
            if (input != nullptr && finger.NextTimeLimit < now) {
                finger.Status = TapStatus::DoubleTapAndHold;
                Raise(DoubleTapAndHoldStarted, *input);
            }
            break;
        case TapStatus::TapAndHold:
            if (input != nullptr && input->Phase == Engine::TouchPhase::Moved) Raise(TapAndHoldDragging, *input);
            break;
        case TapStatus::DoubleTapAndHold:
            if (input != nullptr && input->Phase == Engine::TouchPhase::Moved) Raise(DoubleTapAndHoldDragging, *input);
            break;
        case TapStatus::None: break;
        }
    }
}

void Tap::HandleTerminatedInputInternal(const FingerInfo& info) {
    if (info.Id == InputId::MouseWheel) return;
    const auto found = _fingers.find(info.Id);
    if (found == _fingers.end()) return;
    End(found->second, info);
}

// The status changes before the event is raised, so a handler calling StatusOf sees the new state.
// A first tap raises nothing yet: it only starts the wait that Update finishes.
void Tap::End(TappingFinger& finger, const FingerInfo& info) {
    finger.Info = info;
    switch (finger.Status) {
    case TapStatus::FirstTapping:
        finger.Status = TapStatus::AwaitingSecondTap;
        finger.NextTimeLimit = Engine::Time::time() + SecondTapDelay;
        return;
    case TapStatus::SecondTapping:
        finger.Status = TapStatus::None;
        Raise(DoubleTap, info);
        return;
    case TapStatus::TapAndHold:
        finger.Status = TapStatus::None;
        Raise(TapAndHoldEnded, info);
        return;
    case TapStatus::DoubleTapAndHold:
        finger.Status = TapStatus::None;
        Raise(DoubleTapAndHoldEnded, info);
        return;
    default: finger.Status = TapStatus::None; return;
    }
}

} // namespace Vexlings::Game::Battlefield
