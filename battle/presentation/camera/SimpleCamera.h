#pragma once
// The still camera mode: goes to one target position and size, smoothly or at once, and stays there
// until its stop callback asks for its removal at rest, or it is removed or replaced. The camera's
// own focus operations use it.

#include "battle/presentation/camera/BoundCameraMode.h"
#include "utils/components/FloatSmoother.h"
#include "utils/components/Vector3Smoother.h"

#include "base/types/ObjectRef.h"

#include <optional>

namespace Vexlings::Game::Battlefield {

class BackgroundParallax;

class SimpleCamera final : public BoundCameraMode, public ITargetInheritingCameraMode {
public:
    // Without a smoother the camera goes (or zooms) to the target in one step.
    SimpleCamera(std::optional<Utils::Vector3Smoother> positionSmoother, std::optional<Utils::FloatSmoother> zoomSmoother,
                 float anticipation = 0.5f);

    std::optional<Utils::Vector3Smoother> PositionSmoother;
    // Kept with the mode; the steps do not use it.
    float Anticipation;
    std::optional<Utils::FloatSmoother> ZoomSmoother;
    Engine::Vector3 TargetPosition;
    float TargetOrthoSize = 0.0f;
    bool ExtendedBounds = false;
    bool InheritsTargetOnStart = false;

    void Update() override {}
    bool IsStillPerforming() override { return true; }
    Engine::Vector3 NextPosition() override;
    float NextOrthoSize() override;
    bool UseExtendedBounds() const override { return ExtendedBounds; }
    // Also starts the target where the camera stands now.
    void SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) override;
    void CleanUp() override { ReleaseStopCallback(); }
    float LastUnsmoothedDeltaSquared() const override { return _lastUnsmoothedDeltaSquared; }

    bool IsInheritingTargetOnStart() const override { return InheritsTargetOnStart; }
    void InheritTargetFromCurrent(Engine::Vector2 position, float orthoSize) override;

private:
    vx::ObjectRef<BackgroundParallax> _parallax;
    float _lastUnsmoothedDeltaSquared = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
