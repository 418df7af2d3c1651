#pragma once
// A camera mode decides, step by step, where the battle camera goes and how far it zooms; the
// controller runs the current one each fixed step, tells it when it came to rest and moves on to
// the next queued one when it ends. The stop callback runs at most once per mode: at rest, at its
// end, or when it is cleaned up without having come to rest, so that what waits for the camera
// always goes on.

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include "base/types/Delegate.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield {

class SmoothCamera2D;

enum class EnqueueingMode : std::uint8_t { ClearAndReplace = 0, InsertAtEnd = 1, InsertAtBeginning = 2 };

// Called once when a mode comes to rest or ends; set the flag to have the mode removed.
using CameraStopAction = vx::Delegate<void(bool& shouldBeRemoved)>;

class ICameraMode {
public:
    virtual ~ICameraMode() = default;
    virtual void Update() = 0;
    virtual bool IsStillPerforming() = 0;
    // Where the camera should be, and how far it should zoom, after this step.
    virtual Engine::Vector3 NextPosition() = 0;
    virtual float NextOrthoSize() = 0;
    virtual bool UseExtendedBounds() const = 0;
    // Binds the mode once; InvalidOperationException "Another Camera has already been set on this
    // Camera Mode" the second time, ArgumentNullException "camera" without one.
    virtual void SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) = 0;
    virtual void CleanUp() = 0;
    virtual void Stopped(bool& shouldBeRemoved) = 0;
    virtual bool ReactsOnStop() const = 0;
    // The squared distance between the camera and where the mode would put it without smoothing.
    virtual float LastUnsmoothedDeltaSquared() const = 0;
};

// A mode that, made current after another, may start from where the camera was heading.
class ITargetInheritingCameraMode {
public:
    virtual ~ITargetInheritingCameraMode() = default;
    virtual bool IsInheritingTargetOnStart() const = 0;
    virtual void InheritTargetFromCurrent(Engine::Vector2 position, float orthoSize) = 0;
};

} // namespace Vexlings::Game::Battlefield
