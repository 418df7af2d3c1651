/*
 * Runs the battle camera through one current mode and a queue of modes waiting behind it. On each
 * fixed step the current mode supplies a position and size for the parallax component, the bounds
 * slide towards those the mode wants, and the shake offset is refreshed. A mode ends when it stops
 * performing, when it is removed, or when its stop callback agrees at rest; the next queued mode
 * then takes over. Modes are shared pointers, held locally during calls that could replace them.
 */
#include "battle/presentation/camera/SmoothCamera2D.h"

#include "assets/ResourceManager.h"
#include "battle/entities/Stage.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/camera/SimpleCamera.h"
#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Vexlings::Game::Battlefield {

namespace {

// A fixed shuffle of 0..255, so the noise never changes between runs or machines.
constexpr std::array<std::uint8_t, 256> kPermutation = [] {
    // Starts as the identity and only ever swaps entries, so each value from 0 to 255 stays
    // present exactly once.
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the index is taken from
        // the bits above the lowest eight. It lies in 0..i, so entries already placed are not
        // touched again.
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(j)];
        p[static_cast<std::size_t>(j)] = t;
    }
    return p;
}();

// Masking with 255 keeps both lookups inside the table, for negative coordinates as well, and
// makes the noise repeat every 256 units.
int Hash(int x, int y) { return kPermutation[static_cast<std::size_t>((kPermutation[static_cast<std::size_t>(x & 255)] + y) & 255)]; }

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring noise cells
// join without a visible kink.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three bits pick one of eight directions; the result is the dot product of that direction
// with the offset from the cell's corner, so it is 0 at the corner itself.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

// Smooth gradient noise of the plane, mostly within 0..1, the same for the same point in every run.
float PerlinNoise(float x, float y) {
    // Floor rather than a plain cast, which would round negative coordinates towards zero and put
    // the offsets outside 0..1.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx);
    const int yi = static_cast<int>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom = Engine::Mathf::LerpUnclamped(Gradient(Hash(xi, yi), dx, dy), Gradient(Hash(xi + 1, yi), dx - 1.0f, dy), u);
    const float top = Engine::Mathf::LerpUnclamped(Gradient(Hash(xi, yi + 1), dx, dy - 1.0f), Gradient(Hash(xi + 1, yi + 1), dx - 1.0f, dy - 1.0f), u);
    // The gradients above reach about +-1; halved and centred on 0.5.
    return Engine::Mathf::LerpUnclamped(bottom, top, v) * 0.5f + 0.5f;
}

} // namespace

// Returns empty without a live main camera. Otherwise it adds the controller on first use, with a
// parallax component if the object has none, so asking may change the scene.
vx::ObjectRef<SmoothCamera2D> SmoothCamera2D::OfMainCamera() {
    const auto camera = AssetsDatabase::ResourceManager::MainCamera();
    if (!camera.alive()) return {};
    if (auto controller = camera->GetComponent<SmoothCamera2D>(); controller.alive()) return controller;
    Engine::SceneObject& object = *camera->gameObjectPtr();
    auto controller = object.AddComponent<SmoothCamera2D>();
    if (!object.GetComponent<BackgroundParallax>().alive()) object.AddComponent<BackgroundParallax>();
    return controller;
}

void SmoothCamera2D::ReadBox(const Engine::AssetField& field, Engine::Bounds& box) {
    const Engine::Rect r = field.AsRect();
    box = Engine::Bounds(Engine::Vector3(r.center().x, r.center().y, 0.0f), Engine::Vector3(r.width, r.height, 0.0f));
}

// The lookup is cached and repeated until it finds a live component, so a parallax added after the
// controller is still picked up.
vx::ObjectRef<BackgroundParallax> SmoothCamera2D::Parallax() const {
    if (!_parallax.alive() && !IsDestroyed() && gameObjectPtr() != nullptr) _parallax = GetComponent<BackgroundParallax>();
    return _parallax;
}

vx::ObjectRef<Engine::Camera> SmoothCamera2D::Camera() const { return GetComponent<Engine::Camera>(); }

vx::ObjectRef<CameraOverlay> SmoothCamera2D::Overlay() {
    if (_overlay.alive()) return _overlay;
    _overlay = GetComponentInChildren<CameraOverlay>(true);
    if (_overlay.alive()) return _overlay;
    auto object = Engine::SceneObject::Create("Overlay", gameObjectPtr());
    // Just in front of the camera, so it stays over the view wherever the camera goes.
    object->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 1.0f));
    // Switched off before the component is added, so a newly made overlay does not show until
    // something activates its object.
    object->SetActive(false);
    _overlay = object->AddComponent<CameraOverlay>();
    return _overlay;
}

// Requests add up to a ceiling. This only raises the wanted strength; UpdateShake brings the
// actual one up to it over several steps.
void SmoothCamera2D::AddShake(float magnitude) { _shakeAmount = std::min(_shakeAmount + magnitude, MAX_SHAKE_INTENSITY); }

void SmoothCamera2D::Start() {
    Parallax();
    Overlay();
    EnsureBoxes();
}

// Runs once, from Start or from the first mode change, whichever comes first. The stage must exist
// by then.
void SmoothCamera2D::EnsureBoxes() {
    if (_boxesMade) return;
    _boxesMade = true;
    // The stage's measures, from a little below the ground line up.
    const auto* stage = Core::Stage::Singleton();
    const float bottom = stage->TerrainHeight() - 4.5f;
    const auto fromStage = [bottom](Engine::Vector2 size) {
        // Centred on x 0 and standing on the bottom line: a terrain height of 10 gives a bottom of
        // 5.5, so a stage 60 high has its centre at y 35.5.
        return Engine::Bounds(Engine::Vector3(0.0f, bottom + size.y * 0.5f, 0.0f), Engine::Vector3(size.x, size.y, 0.0f));
    };
    // A box that already has a positive width and height is kept; the stage only fills in those
    // without one.
    if (_cameraBounds.size.x <= 0.0f || _cameraBounds.size.y <= 0.0f) _cameraBounds = fromStage(stage->StageSize());
    if (_extendedCameraBounds.size.x <= 0.0f || _extendedCameraBounds.size.y <= 0.0f)
        _extendedCameraBounds = fromStage(stage->ExtendedStageSize());
    _desiredCameraBounds = _cameraBounds;
    _currentCameraBounds = _cameraBounds;
}

float SmoothCamera2D::OrthoSize() const {
    const auto camera = Camera();
    return camera.alive() ? camera->orthographicSize() : 5.0f;
}

float SmoothCamera2D::Aspect() const {
    const auto camera = Camera();
    return camera.alive() ? camera->aspect() : 1.0f;
}

void SmoothCamera2D::SetCameraMode(std::shared_ptr<ICameraMode> mode, EnqueueingMode enqueuedAs, CameraStopAction onStopped) {
    if (!mode) return;
    // The mode is bound to the camera before it is queued, so a waiting mode already has its
    // camera and stop callback.
    mode->SetCamera(this, std::move(onStopped));
    switch (enqueuedAs) {
    case EnqueueingMode::InsertAtBeginning:
        // The interrupted mode goes to the front of the queue without CleanUp, so it can resume
        // once the new one ends. The test keeps it from being queued there twice.
        if (_currentCameraMode && (_cameraModeQueue.empty() || _cameraModeQueue.front() != _currentCameraMode))
            _cameraModeQueue.push_front(_currentCameraMode);
        MakeCurrent(std::move(mode));
        break;
    case EnqueueingMode::InsertAtEnd:
        // With a mode running or waiting, the new one only joins the queue; otherwise it starts at
        // once.
        if (!_cameraModeQueue.empty() || _currentCameraMode) {
            _cameraModeQueue.push_back(std::move(mode));
            return;
        }
        MakeCurrent(std::move(mode));
        break;
    case EnqueueingMode::ClearAndReplace:
        ResetCameraModes();
        MakeCurrent(std::move(mode));
        break;
    }
}

// Setting the mode that is already current changes nothing and leaves its rest count running.
void SmoothCamera2D::MakeCurrent(std::shared_ptr<ICameraMode> mode) {
    if (mode == _currentCameraMode) return;
    _currentCameraMode = std::move(mode);
    _stoppedFramesCount = 0;
    EnsureBoxes();
    // Only the wanted bounds change here; BlendBounds moves the current ones there step by step,
    // so the limits do not jump.
    _desiredCameraBounds = _currentCameraMode && _currentCameraMode->UseExtendedBounds() ? _extendedCameraBounds : _cameraBounds;
    // For this many fixed steps the mode counts as moving, so it is not reported at rest before it
    // has got under way.
    _newlyCreatedCameraModeThreshold = Engine::Time::fixedStepCount() + NEW_MODE_MOVING_STEPS;
    _lastCameraChangeFrame = Engine::Time::fixedStepCount();
}

// Modes dropped here get CleanUp only; their stop callbacks are not asked and CameraModeTerminated
// is not raised.
void SmoothCamera2D::ResetCameraModes() {
    if (_currentCameraMode) _currentCameraMode->CleanUp();
    for (const auto& queued : _cameraModeQueue)
        if (queued) queued->CleanUp();
    _cameraModeQueue.clear();
    MakeCurrent(nullptr);
}

void SmoothCamera2D::RemoveCameraMode(const std::shared_ptr<ICameraMode>& mode) {
    if (!mode) return;
    // Removing the current mode forces its end and brings in the next one. Removing a waiting mode
    // leaves the current one undisturbed.
    if (mode == _currentCameraMode) {
        TerminateCurrentCameraMode(true);
        return;
    }
    std::erase(_cameraModeQueue, mode);
}

void SmoothCamera2D::TerminateCurrentCameraMode(bool forceRemoval) {
    if (IsDestroyed() || !_currentCameraMode || !Parallax().alive()) return;
    // The mode may be replaced from its own callback: hold it.
    const std::shared_ptr<ICameraMode> ending = _currentCameraMode;
    bool shouldBeRemoved = false;
    // The callback is asked even when removal is forced, but then its answer does not matter.
    ending->Stopped(shouldBeRemoved);
    if (!forceRemoval && !shouldBeRemoved) return;
    // The callback has already put another mode in place, so ending this one here would throw away
    // the newcomer.
    if (_currentCameraMode != ending) return;
    ending->CleanUp();
    std::shared_ptr<ICameraMode> next;
    while (!next && !_cameraModeQueue.empty()) {
        next = _cameraModeQueue.front();
        _cameraModeQueue.pop_front();
    }
    // Cleared first because MakeCurrent ignores a mode that is already current, and the same mode
    // may have been queued again behind itself.
    _currentCameraMode = nullptr;
    MakeCurrent(next);
    if (auto* inheriting = dynamic_cast<ITargetInheritingCameraMode*>(next.get()); inheriting && inheriting->IsInheritingTargetOnStart())
        inheriting->InheritTargetFromCurrent(_parallax->CameraPosition(), _parallax->DesiredOrthoSize());
    // Raised last, so listeners find the new mode in place. The next mode is null when the queue
    // has run out.
    Utils::ExtensionMethods::SafeInvoke(CameraModeTerminated, ending, next);
}

void SmoothCamera2D::RunCurrentMode() {
    if (!_currentCameraMode) return;
    const std::shared_ptr<ICameraMode> mode = _currentCameraMode;
    if (!mode->IsStillPerforming()) {
        TerminateCurrentCameraMode(true);
        return;
    }
    mode->Update();
    const auto parallax = Parallax();
    if (!parallax.alive()) return;
    // NextPosition must come before LastUnsmoothedDeltaSquared is read below, because a mode such
    // as SimpleCamera updates that value inside it.
    const Engine::Vector3 next = mode->NextPosition();
    parallax->SetCameraPosition(Engine::Vector2(next.x, next.y));
    parallax->SetDesiredOrthoSize(mode->NextOrthoSize());
    const float d = mode->LastUnsmoothedDeltaSquared();
    // The distance is squared, so 0.2 is about 0.45 units. A gap that grows, say from 0.1 to 0.15,
    // counts as moving even below that limit, as does a zoom more than 2 away from its goal. A
    // mode that does not react on stop never comes to rest here.
    const bool moving = !mode->ReactsOnStop() || std::fabs(parallax->DesiredOrthoSize() - OrthoSize()) > 2.0f || d > 0.2f ||
                        d > _previousCameraSqrVelocity + 0.001f || Engine::Time::fixedStepCount() < _newlyCreatedCameraModeThreshold ||
                        (ReplayManager::IsActive() && _actualShakeAmount != 0.0f);
    _previousCameraSqrVelocity = d;
    if (moving) {
        _stoppedFramesCount = 0;
        return;
    }
    // After the report the count stands one past the limit, so rest is reported once and not again
    // until movement resets the count.
    if (_stoppedFramesCount > FRAMES_TO_CONSIDER_STOPPED) return;
    // The sixth still step in a row reports rest.
    const bool report = _stoppedFramesCount == FRAMES_TO_CONSIDER_STOPPED;
    ++_stoppedFramesCount;
    if (report) TerminateCurrentCameraMode(false);
}

void SmoothCamera2D::BlendBounds() {
    const auto approach = [](Engine::Vector3 from, Engine::Vector3 to) {
        const Engine::Vector3 gap = to - from;
        // Within half a unit the corner snaps to its goal; otherwise fixed-length steps could keep
        // hopping around it. The two corners move separately, so the box can change size as it
        // travels.
        if (gap.sqrMagnitude() < 0.25f) return to;
        return from + gap.normalized() * BOUNDS_BLEND_STEP;
    };
    const Engine::Vector3 min = approach(_currentCameraBounds.min(), _desiredCameraBounds.min());
    const Engine::Vector3 max = approach(_currentCameraBounds.max(), _desiredCameraBounds.max());
    _currentCameraBounds.SetMinMax(min, max);
}

Engine::Bounds SmoothCamera2D::GetClampedArea(const Engine::Bounds& bounds, ScreenBoundsType type) const {
    Engine::Bounds box;
    switch (type) {
    case ScreenBoundsType::Standard: box = _cameraBounds; break;
    case ScreenBoundsType::Extended: box = _extendedCameraBounds; break;
    case ScreenBoundsType::Desired: box = _desiredCameraBounds; break;
    case ScreenBoundsType::Dynamic: box = _currentCameraBounds; break;
    default:
        throw vx::NotSupportedException(vx::Format("{0} constraint type is not supported in EnforceConstraints", static_cast<int>(type)));
    }
    const Engine::Vector3 min = Engine::Vector3::Max(bounds.min(), box.min());
    Engine::Vector3 max = Engine::Vector3::Min(bounds.max(), box.max());
    // An area wholly beyond the box would end with max below min: x 120..140 against -50..50 gives
    // min 120 and max 50. Raising max to 120 leaves zero width instead of a negative one.
    max = Engine::Vector3::Max(max, min);
    Engine::Bounds clamped;
    clamped.SetMinMax(min, max);
    return clamped;
}

void SmoothCamera2D::SetWorldSpaceFocus(const Engine::Bounds& area, float positionDampTime, float zoomDampTime, bool useExtendedBounds) {
    auto mode = std::make_shared<SimpleCamera>(Utils::Vector3Smoother(positionDampTime), Utils::FloatSmoother(zoomDampTime), 0.1f);
    mode->ExtendedBounds = useExtendedBounds;
    // Must come before the target is written, because SetCamera fills the target with the camera's
    // present place. It also discards the modes that were running or queued.
    SetCameraMode(mode, EnqueueingMode::ClearAndReplace, {});
    const float aspect = Aspect();
    mode->TargetPosition = Engine::Vector3(area.center.x, area.center.y, 0.0f);
    // An orthographic size is half the view's height, so the width is converted by the aspect and
    // the larger need wins: an area of 40 by 10 at aspect 2 needs 10 for its width and 5 for its
    // height, giving 10.
    mode->TargetOrthoSize = std::max(area.size.x * 0.5f / (aspect > 0.0f ? aspect : 1.0f), area.size.y * 0.5f);
}

void SmoothCamera2D::FocusObjectOnPosition(Engine::Vector3 worldPosition, Engine::Vector2 destinationScreenPosition,
                                           float positionDampTime, float zoomDampTime, bool useExtendedBounds) {
    const auto camera = Camera();
    if (!camera.alive()) return;
    const Engine::Vector3 under = camera->ScreenToWorldPoint(Engine::Vector3(destinationScreenPosition.x, destinationScreenPosition.y, 0.0f));
    // How far the wanted point lies from what is now under the destination on the screen; the view
    // is first shifted by this much.
    const float a = worldPosition.x - under.x, b = worldPosition.y - under.y;
    const Engine::Vector3 lo = camera->ViewportToWorldPoint(Engine::Vector3(0.0f, 0.0f, 0.0f));
    const Engine::Vector3 hi = camera->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, 1.0f));
    Engine::Vector3 min(std::min(lo.x, hi.x) + a, std::min(lo.y, hi.y) + b, 0.0f);
    Engine::Vector3 max(std::max(lo.x, hi.x) + a, std::max(lo.y, hi.y) + b, 0.0f);
    // Where the point should end up, as a share of the view: widening the far side by these shares
    // puts it there (the point's own place now, which the formula was written with, leaves it short).
    const Engine::Vector3 viewport = camera->ScreenToViewportPoint(Engine::Vector3(destinationScreenPosition.x, destinationScreenPosition.y, 0.0f));
    // Kept off 0 and 1 because the shares below divide by both c and 1 - c.
    const float c = Engine::Mathf::Clamp(viewport.x, 0.01f, 0.99f), d = Engine::Mathf::Clamp(viewport.y, 0.01f, 0.99f);
    const float k1 = a > 0.0f ? 1.0f : c / (1.0f - c);
    const float k2 = b > 0.0f ? 1.0f : d / (1.0f - d);
    const float k3 = a > 0.0f ? (1.0f - c) / c : 1.0f;
    const float k4 = b > 0.0f ? (1.0f - d) / d : 1.0f;
    // Example for x: a view of 0..20 with c 0.25 has 5 under the destination. A point at 8 gives a
    // = 3, so min becomes 3 - 3 = 0 and max 23 + 9 = 32, and 8 is a quarter of 32. The near edge
    // returns to where it was and only the far side grows.
    min.x -= std::fabs(a) * k1;
    min.y -= std::fabs(b) * k2;
    max.x += std::fabs(a) * k3;
    max.y += std::fabs(b) * k4;
    Engine::Bounds area;
    area.SetMinMax(min, max);
    SetWorldSpaceFocus(area, positionDampTime, zoomDampTime, useExtendedBounds);
}

// The mode runs first, so a change of mode in this step already sets the bounds that BlendBounds
// heads for.
void SmoothCamera2D::FixedUpdate() {
    RunCurrentMode();
    BlendBounds();
    UpdateShake();
}

void SmoothCamera2D::UpdateShake() {
    const float s = _shakeAmount;
    float a = _actualShakeAmount;
    // While well below the wanted strength, a quarter of the gap is closed per step: for 1 it goes
    // 0.25, then about 0.44. Once within 0.1 the request is cleared and the shake starts to fade.
    if (s - a > 0.1f) {
        a = a + (s - a) * 0.25f;
    } else {
        _shakeAmount = 0.0f;
        if (a <= 0.1f) {
            _actualShakeAmount = 0.0f;
            // At rest the camera goes back to where its modes put it, not to the last offset.
            _currentShake = Engine::Vector3();
            return;
        }
        // The fixed part brings the fade to an end, which the factor alone would not: 0.95 becomes
        // 0.755, then about 0.58. Just above 0.1 the result can dip below zero; the offset is then
        // left as it was, and the next step clears both.
        a = a * 0.9f - 0.1f;
    }
    _actualShakeAmount = a;
    if (a <= 0.0f) return;
    const float t = Engine::Time::time() * ShakeFrequency;
    // The two axes read the noise along different lines, so they do not sway in step. Clamping and
    // centring keep each within -0.5..0.5 before scaling.
    const float nx = Engine::Mathf::Clamp01(PerlinNoise(t, 0.0f)) - 0.5f;
    const float ny = Engine::Mathf::Clamp01(PerlinNoise(0.0f, t)) - 0.5f;
    // The wider the view, the weaker the shake: the factor is 1.1 at size 5, 0.925 at 17.5 and
    // 0.75 at 30.
    const float zoom = Engine::Mathf::Lerp(0.75f, 1.1f, Engine::Mathf::InverseLerp(30.0f, 5.0f, OrthoSize()));
    _currentShake = Engine::Vector3(nx * a * zoom, ny * a * zoom, 0.0f);
}

// Gives up the controller's hold on modes, listeners and cached components. A mode that someone
// else still shares lives on.
void SmoothCamera2D::ReleaseReferences() {
    ComponentBase::ReleaseReferences();
    _currentCameraMode.reset();
    _cameraModeQueue.clear();
    CameraModeTerminated.Clear();
    _overlay = {};
    _parallax = {};
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::SmoothCamera2D);
