#pragma once
// One tracked input of the input layer (a touch, a mouse button or the wheel): where it began, where
// it was a frame ago and where it is now, in screen pixels (origin bottom left), since when (game
// time) and until when, and whether it began over the interface.

#include "ui/toolkit/InputId.h"

#include "engine/core/math/Vector2.h"
#include "engine/input/Input.h"

#include <limits>
#include <optional>

namespace Vexlings::Game::Battlefield {

struct FingerInfo {
    // Began now at the touch's position.
    explicit FingerInfo(const Engine::Touch& touch);
    // Began now at the position.
    FingerInfo(Engine::Vector2 position, InputId fingerId, Engine::TouchPhase phase);

    InputId Id = InputId::Touch0;
    Engine::TouchPhase Phase = Engine::TouchPhase::Began;
    Engine::Vector2 InitialPosition;
    Engine::Vector2 PreviousFramePosition;
    Engine::Vector2 FinalPosition;
    bool IsOverGui = false;

    // Final minus initial position, its length and angle (radians, a zero vector counting as +x).
    Engine::Vector2 FinalDistanceVector() const { return FinalPosition - InitialPosition; }
    float FinalDistance() const { return FinalDistanceVector().magnitude(); }
    float FinalAngle() const;
    // The movement of the last update, its length and the angle of the movement.
    Engine::Vector2 DistanceVectorDelta() const { return FinalPosition - PreviousFramePosition; }
    float DistanceDelta() const { return DistanceVectorDelta().magnitude(); }
    float AngleDelta() const;
    // Seconds from the start to the end, or to now while it runs.
    float Duration() const;
    bool Terminated() const noexcept { return _endTime != std::numeric_limits<float>::infinity(); }

    // InvalidOperationException "Unable to update FingerInfo (ID: {0}) with provided Touch info (ID: {1})"
    // for another finger's touch.
    void Update(const Engine::Touch& touch);
    // Without a phase: Stationary when the position is where it was, otherwise Moved. Ended and
    // Canceled end the input now.
    void Update(Engine::Vector2 position, std::optional<Engine::TouchPhase> phase = std::nullopt);

private:
    float _startTime = 0.0f;
    float _endTime = std::numeric_limits<float>::infinity();
};

} // namespace Vexlings::Game::Battlefield
