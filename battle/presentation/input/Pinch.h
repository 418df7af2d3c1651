#pragma once
// Recognises a pinch of two inputs: once both have moved 10 pixels together from where they began
// it starts, reports each frame in which either moves, and ends when either is lifted. The rotation
// events and settings are kept for the recogniser's users; two fingers turning are reported as a
// pinch.

#include "battle/presentation/input/InputManager.h"

#include "base/types/Event.h"

#include <cstdint>
#include <optional>

namespace Vexlings::Game::Battlefield {

class Pinch final : public InputManager::InputAction {
public:
    enum class TwoFingerStatus : std::uint8_t { None = 0, AwaitingGestureRecognition = 1, Pinching = 2, Rotating = 3 };

    float MinMovementToActivateGestures = 10.0f;
    float MaxAngleToActivatePinch = 50.0f;
    float MinAngleToActivateRotation = 70.0f;
    float MaxAngleToActivateRotation = 110.0f;

    vx::Event<const TwoFingersInfo&> PinchStarted;
    vx::Event<const TwoFingersInfo&> Pinching;
    vx::Event<const TwoFingersInfo&> PinchEnded;
    vx::Event<const TwoFingersInfo&> RotationStarted;
    vx::Event<const TwoFingersInfo&> Rotating;
    vx::Event<const TwoFingersInfo&> RotationEnded;

    TwoFingerStatus Status() const noexcept { return _currentStatus; }
    void Update() override;

protected:
    void HandleNewInputInternal(const FingerInfo& info) override;
    void HandleTerminatedInputInternal(const FingerInfo& info) override;

private:
    // The pair as last seen (copies: a lifted finger has left the manager's inputs by the time it
    // is announced).
    std::optional<FingerInfo> _first;
    std::optional<FingerInfo> _second;
    TwoFingerStatus _currentStatus = TwoFingerStatus::None;
};

} // namespace Vexlings::Game::Battlefield
