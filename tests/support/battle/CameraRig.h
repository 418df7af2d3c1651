#pragma once
// The battle's shipped camera rig and scenery (BattlePresentation, from the stage's bundle) in a
// headless engine of their own, without a battle: nothing frames a take, so a test drives the
// camera controller, its parallax and its modes by hand. The rig has started once constructed.

#include "tests/support/HeadlessGame.h"

#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class Camera;
class SceneObject;
}

namespace Vexlings::Game::Battlefield {
class BackgroundParallax;
class SmoothCamera2D;
} // namespace Vexlings::Game::Battlefield

namespace Vexlings::Testing {

class CameraRig {
public:
    // `beforeBoot` as HeadlessGame's (a screen size).
    explicit CameraRig(const std::function<void()>& beforeBoot = {});
    ~CameraRig();

    HeadlessGame& Game() { return *_game; }
    Game::Battlefield::SmoothCamera2D& Camera() const;
    Game::Battlefield::BackgroundParallax& Parallax() const;
    Engine::Camera& MainCamera() const;
    Engine::Camera& BackgroundCamera() const;
    // Runs n frames of exactly one fixed step each.
    void RunSteps(int n);

private:
    std::unique_ptr<HeadlessGame> _game;
    vx::ObjectRef<Engine::SceneObject> _root;
};

} // namespace Vexlings::Testing
