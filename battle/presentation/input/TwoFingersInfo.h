#pragma once
// Two tracked inputs seen together (a pinch): the vector between them now, at their start and a
// frame ago, how its length and angle changed.

#include "ui/toolkit/FingerInfo.h"

namespace Vexlings::Game::Battlefield {

struct TwoFingersInfo {
    // Both fingers are required (ArgumentNullException "firstFinger" / "secondFinger").
    TwoFingersInfo(const FingerInfo* firstFinger, const FingerInfo* secondFinger);

    const FingerInfo* FirstFinger;
    const FingerInfo* SecondFinger;

    bool IsOverGui() const { return FirstFinger->IsOverGui || SecondFinger->IsOverGui; }
    // First minus second finger's position.
    Engine::Vector2 FinalDistance() const { return FirstFinger->FinalPosition - SecondFinger->FinalPosition; }
    Engine::Vector2 InitialDistance() const { return FirstFinger->InitialPosition - SecondFinger->InitialPosition; }
    Engine::Vector2 PreviousFrameDistance() const { return FirstFinger->PreviousFramePosition - SecondFinger->PreviousFramePosition; }
    float FinalDistanceGap() const { return FinalDistance().magnitude() - InitialDistance().magnitude(); }
    float DistanceGapDelta() const { return FinalDistance().magnitude() - PreviousFrameDistance().magnitude(); }
    float FinalAngle() const;
    float InitialAngle() const;
    float PreviousFrameAngle() const;
    float FinalAngleGap() const { return FinalAngle() - InitialAngle(); }
    float AngleGapDelta() const { return FinalAngle() - PreviousFrameAngle(); }
};

} // namespace Vexlings::Game::Battlefield
