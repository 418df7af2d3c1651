/*
 * Boots a headless game, builds the battle's presentation in it and hands out its cameras, which
 * are looked up from the main camera at each call.
 */
#include "tests/support/battle/CameraRig.h"

#include "battle/presentation/BattlePresentation.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"

namespace Vexlings::Testing {

// The game must exist before the presentation is built. A failed build throws, so no test gets a
// half-made rig.
CameraRig::CameraRig(const std::function<void()>& beforeBoot) : _game(std::make_unique<HeadlessGame>(beforeBoot)) {
    // One fixed step a frame: a test counts steps by frames.
    _game->Driver().SetFrameDuration(0.025);
    _root = Game::Battlefield::BattlePresentation::Build();
    if (!_root.alive()) throw vx::InvalidOperationException("The battle presentation did not load");
    // This frame lets the new components start before a test touches them.
    _game->RunFrame();
}

CameraRig::~CameraRig() = default;

Game::Battlefield::SmoothCamera2D& CameraRig::Camera() const { return *Game::Battlefield::SmoothCamera2D::OfMainCamera(); }

// Reached through the camera controller, so replacing that controller changes what the accessors
// below return as well.
Game::Battlefield::BackgroundParallax& CameraRig::Parallax() const { return *Camera().Parallax(); }

Engine::Camera& CameraRig::MainCamera() const { return *Camera().Camera(); }

Engine::Camera& CameraRig::BackgroundCamera() const { return *Parallax().BackgroundCamera; }

void CameraRig::RunSteps(int n) { _game->RunFrames(n); }

} // namespace Vexlings::Testing
