#pragma once
// What every camera mode does alike: it is bound once to the battle camera, with the callback that
// hears, once, that the mode came to rest or went away before it did.

#include "battle/presentation/camera/CameraMode.h"

namespace Vexlings::Game::Battlefield {

class BoundCameraMode : public ICameraMode {
public:
    void SetCamera(SmoothCamera2D* camera, CameraStopAction onStopped) override;
    // At rest: the callback decides whether the mode goes; without one it goes.
    void Stopped(bool& shouldBeRemoved) override;
    bool ReactsOnStop() const override { return static_cast<bool>(_onStopped); }

    // InvalidOperationException "No Camera has been provided to this Camera Mode yet" before binding.
    SmoothCamera2D& Camera() const;

protected:
    // Calls the stop callback once, if it is still waiting (a mode replaced before it came to rest).
    void ReleaseStopCallback();

private:
    SmoothCamera2D* _camera = nullptr;
    CameraStopAction _onStopped;
};

} // namespace Vexlings::Game::Battlefield
