/*
 * Applies a requested camera position and zoom to the battle's cameras once per fixed step. The
 * setters merely store a target; FixedUpdate then moves the applied size towards the desired one,
 * limits the position to the controller's bounds and writes size, position and shake to the
 * cameras. Start must run before the first step, as it takes the starting values from the scene
 * and adapts the zoom range to the screen, replacing targets set earlier. The fade of the scenery
 * materials follows the applied size, not the desired one.
 */
#include "battle/presentation/camera/BackgroundParallax.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchStatus.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/interest/PointOfInterest.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiMaterial.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

constexpr float kWideScreenAspect = 16.0f / 9.0f;

// A height of zero would make the division meaningless, so the 16:9 reference is returned instead,
// which gives Start a ratio of 1.
float ScreenAspect() {
    const int height = Engine::Screen::height();
    return height > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) : kWideScreenAspect;
}

void SetFlashAmount(const vx::ObjectRef<Engine::UiMaterial>& material, float amount) {
    if (material.alive()) material->SetFloat(Engine::UiMaterial::kFlashAmount, amount);
}

} // namespace

float BackgroundParallax::DepthToOrthographic(float z) { return std::fabs(z) / ORTO_TO_PERSP_RATIO; }

SmoothCamera2D* BackgroundParallax::Camera2D() const {
    const auto controller = GetComponent<SmoothCamera2D>();
    return controller.alive() ? controller.get() : nullptr;
}

// Falls back to a camera on this same object when no main camera is linked, and returns null when
// there is neither, so callers have to test the result.
Engine::Camera* BackgroundParallax::Main() const {
    if (MainCamera.alive()) return MainCamera.get();
    const auto own = GetComponent<Engine::Camera>();
    return own.alive() ? own.get() : nullptr;
}

void BackgroundParallax::SetDesiredOrthoSize(float value) { _desiredOrthoSize = Engine::Mathf::Clamp(value, MinZoom, MaxZoom); }

float BackgroundParallax::CurrentOrthoSize() const {
    const Engine::Camera* camera = Main();
    return camera != nullptr ? camera->orthographicSize() : _orthoSizeToBeApplied;
}

// Marks the step as due even when the value is unchanged, which keeps FixedUpdate from returning
// early and lets a new shake offset reach the cameras.
void BackgroundParallax::SetCameraPosition(Engine::Vector2 value) {
    _cameraPositionToBeApplied = value;
    _needsToBeUpdated = true;
}

Engine::Vector3 BackgroundParallax::CameraPosition3D() const {
    return Engine::Vector3(_cameraPositionToBeApplied.x, _cameraPositionToBeApplied.y, OrthographicToDepth(_orthoSizeToBeApplied));
}

float BackgroundParallax::CurrentScrollSpeed() {
    // With PanSpeed 2 and a start at 0, successive reads give 0.2, 0.38, 0.542 and so on. The min
    // matters when PanSpeed is lowered: a speed above it drops to it at once.
    _currentScrollSpeed = std::min(_currentScrollSpeed + (PanSpeed - _currentScrollSpeed) * 0.1f, PanSpeed);
    return _currentScrollSpeed;
}

void BackgroundParallax::Start() {
    // FixedUpdate may call this as well. A second run would divide MaxZoom and the scenery depths
    // by the ratio again.
    if (_started) return;
    _started = true;
    const Engine::Vector3 position = transform().position();
    _cameraPositionToBeApplied = Engine::Vector2(position.x, position.y);
    // The background camera sorts its scenery by depth alone, as the renderer sorts every camera.
    const float ratio = ScreenAspect() / kWideScreenAspect;
    // Narrower screens may zoom out further, up to a limit.
    MaxZoom = std::min(MaxZoom / ratio, MAX_ADAPTED_ZOOM);
    _minDepth = OrthographicToDepth(MinZoom);
    _maxDepth = OrthographicToDepth(MaxZoom);
    const Engine::Camera* main = Main();
    _desiredOrthoSize = _orthoSizeToBeApplied = Engine::Mathf::Clamp(main != nullptr ? main->orthographicSize() : MinZoom, MinZoom, MaxZoom);
    if (ratio > 1.0f) {
        for (const auto& object : BackgroundObjectsToRescale) {
            if (!object.alive()) continue;
            Engine::Vector3 local = object->transform().localPosition();
            local.z /= ratio;
            object->transform().SetLocalPosition(local);
        }
    }
}

void BackgroundParallax::FixedUpdate() {
    if (!_started) Start();
    float delta = _desiredOrthoSize - _orthoSizeToBeApplied;
    if (delta != 0.0f) {
        // Going from 10 to 26 takes two steps, 20.4 and then 26. Assigning the target exactly at
        // the end makes the difference zero, so the early return below can take effect.
        if (std::fabs(delta) <= MAX_ZOOM_SPEED) _orthoSizeToBeApplied = _desiredOrthoSize;
        else _orthoSizeToBeApplied += delta > 0.0f ? MAX_ZOOM_SPEED : -MAX_ZOOM_SPEED;
        AdaptBackgroundFade(_orthoSizeToBeApplied);
    } else if (!_needsToBeUpdated) {
        return;
    }
    // Depths are negative, so the largest zoom has the lowest value: with sizes 4 to 26 the range
    // is -44.98 to -6.92. That is why _maxDepth is passed as the lower limit.
    const float z = Engine::Mathf::Clamp(OrthographicToDepth(_orthoSizeToBeApplied), _maxDepth, _minDepth);
    const float size = DepthToOrthographic(z);
    Engine::Vector3 position(_cameraPositionToBeApplied.x, _cameraPositionToBeApplied.y, z);
    Engine::Camera* main = Main();
    SmoothCamera2D* camera2d = Camera2D();
    if (camera2d != nullptr && main != nullptr) {
        const Engine::Bounds bounds = camera2d->CurrentCameraBounds();
        if (!IsAllZero(bounds)) {
            // The view at the size this step applies, so that a zoom never shows beyond the bounds.
            const Engine::Vector2 view(2.0f * size * main->aspect(), 2.0f * size);
            // Half the room left for the camera's centre: a 60 wide area and a 35.6 wide view
            // allow 12.2 to either side. Where the view is larger than the bounds the room is 0,
            // which centres the camera on that axis.
            const float ex = std::max(bounds.size.x - view.x, 0.0f) * 0.5f;
            const float ey = std::max(bounds.size.y - view.y, 0.0f) * 0.5f;
            position.x = Engine::Mathf::Clamp(position.x, bounds.center.x - ex, bounds.center.x + ex);
            position.y = Engine::Mathf::Clamp(position.y, bounds.center.y - ey, bounds.center.y + ey);
        }
    }
    if (main != nullptr) main->SetOrthographicSize(size);
    if (OverlayCamera.alive()) OverlayCamera->SetOrthographicSize(size);
    const Engine::Vector3 shake = camera2d != nullptr ? camera2d->CurrentShake() : Engine::Vector3();
    // Shake is added after the limits and never stored in the target, so it can't build up from
    // step to step, though it may carry the view slightly past the bounds.
    transform().SetPosition(position + shake);
    if (BackgroundCamera.alive() && BackgroundCamera->gameObjectPtr() != gameObjectPtr())
        BackgroundCamera->transform().SetPosition(position + shake);
    // Compares the requested position, before limits and shake, so shaking alone does not count as
    // movement.
    _cameraMovedLastFrame = !(_cameraPositionToBeApplied == _previousCameraPosition) || _orthoSizeToBeApplied != _previousOrthoSize;
    _previousCameraPosition = _cameraPositionToBeApplied;
    _previousOrthoSize = _orthoSizeToBeApplied;
    _needsToBeUpdated = false;
}

void BackgroundParallax::AdaptBackgroundFade(float size) {
    bool localTurn = false;
    if (Core::Match::IsCurrentlyInstanced()) {
        const Core::Match& match = *Core::Match::Singleton();
        const auto loggedIn = match.GetLoggedInOpponent();
        // The alive test keeps a match without a logged-in opponent from ever counting as a local
        // turn.
        localTurn = match.Status()->Current() == Core::MatchStatuses::Turn && loggedIn.alive() && match.PlayerInTurn() == loggedIn;
    }
    // The player's own turn shows the scenery clearer, for aiming.
    _fadeBoost = Engine::Mathf::Clamp(_fadeBoost + (localTurn ? -FADE_BOOST_STEP : FADE_BOOST_STEP), 0.0f, MAX_FADE_BOOST);
    // With zoom 4 to 26, size 15 and no boost, t is 0.5, which gives 0.375 for the background and
    // 0.25 for the habitat at the default attenuations.
    const float t = Engine::Mathf::Clamp01((size - MinZoom) / (MaxZoom - MinZoom) - _fadeBoost);
    if (!AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) return;
    const auto* resources = AssetsDatabase::ResourceManager::Singleton();
    SetFlashAmount(resources->BackgroundFadeMaterial, Engine::Mathf::Lerp(MinBackgroundAttenuation, MaxBackgroundAttenuation, t));
    SetFlashAmount(resources->HabitatFadeMaterial, Engine::Mathf::Lerp(MinHabitatAttenuation, MaxHabitatAttenuation, t));
}

void BackgroundParallax::ReleaseReferences() {
    ComponentBase::ReleaseReferences();
    BackgroundCamera = {};
    MainCamera = {};
    OverlayCamera = {};
    BackgroundObjectsToRescale.clear();
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::BackgroundParallax);
