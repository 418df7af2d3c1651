/*
 * Answers which colliders touch and which object lies under a pointer, using physics queries
 * narrowed by layer masks. The masks come from layer names looked up in the engine's table, and
 * two of them are cached in file-level variables. The Detail functions serve the header's
 * templates: CollidersAround offers candidates, IsJointObject and AreTouching filter them, and
 * CallAfterFramesInCurrentPhase postpones that search until the widened sensors have been through
 * fixed steps.
 */
#include "utils/geometry/TouchExtensions.h"

#include "utils/graphics/MainCamera.h"
#include "runtime/routines/Async.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/NumberExtensions.h"

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include <initializer_list>
#include <optional>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// 0 until computed; computed again while the layer names are not known yet.
std::uint32_t _touchingMask = 0;
// Emptiness, not 0, marks this as not computed, so even a mask without layers is kept. The layer
// names must therefore be registered before the first default click query.
std::optional<int> _defaultClickRaycastLayerMask;

constexpr float kClickRayLength = 50.0f;
constexpr float kClipPlaneMargin = 0.01f;

std::uint32_t MaskOf(std::span<const Layers> layers) {
    std::uint32_t mask = 0;
    for (Layers layer : layers) {
        // A name the engine's table lacks gives a negative number, which must not reach the shift.
        // Ground, registered as layer 19, adds 0x80000.
        const int number = Engine::Physics2D::NameToLayer(ToString(layer));
        if (number >= 0) mask |= 1u << number;
    }
    return mask;
}

std::uint32_t MaskOf(std::initializer_list<Layers> layers) { return MaskOf(std::span(layers.begin(), layers.size())); }

} // namespace

std::uint32_t TouchingMask() {
    if (_touchingMask == 0)
        _touchingMask = MaskOf({Layers::Projectile, Layers::FatLeft, Layers::FatLeftDead, Layers::FatRight,
                                Layers::FatRightDead, Layers::SmallLeft, Layers::SmallLeftDead, Layers::SmallRight,
                                Layers::SmallRightDead, Layers::Stuff, Layers::TallLeft, Layers::TallLeftDead,
                                Layers::TallRight, Layers::TallRightDead});
    return _touchingMask;
}

int DefaultClickRaycastLayerMask() {
    if (!_defaultClickRaycastLayerMask)
        _defaultClickRaycastLayerMask = static_cast<int>(MaskOf({Layers::Stuff, Layers::GUI}));
    return *_defaultClickRaycastLayerMask;
}

namespace Detail {

std::vector<Engine::Collider2DComponent*> CollidersAround(const Engine::Collider2DComponent& sensorCollider) {
    const Engine::Rect bounds = sensorCollider.bounds();
    // The angle is 0 because the bounds are already an axis-aligned world box. A rotated or round
    // sensor fills only part of it, so a hit here is a candidate and not yet a touch.
    return Engine::Physics2D::OverlapBoxAll(bounds.center(), bounds.size(), 0.0f, TouchingMask());
}

bool IsJointObject(const Engine::Collider2DComponent& collider) {
    return collider.gameObjectPtr()->name().find("Joint") != std::string::npos;
}

bool AreTouching(const Engine::Collider2DComponent& a, const Engine::Collider2DComponent& b) {
    return Engine::Physics2D::IsTouching(a, b);
}

void CheckFramesDelay(int framesDelay) {
    if (framesDelay < 1)
        throw vx::ArgumentOutOfRangeException(
            "framesDelay", "PerformOnObjectsInTouch needs to wait at least one frame to perform correctly");
}

void CallAfterFramesInCurrentPhase(int framesDelay, std::function<void()> action) {
    // Async.Call turns the seconds back into exactly framesDelay fixed steps.
    Coroutines::Async::Call(FramesToSeconds(framesDelay), Coroutines::Async::Action(std::move(action)),
                            Coroutines::Async::AsyncTimeMode::ScaledFrames, ExecutionFlow::CurrentCycle());
}

} // namespace Detail

SceneObjectRef GetClickedObject(const Engine::Camera& camera, float screenX, float screenY,
                                std::span<const Layers> layers) {
    const std::uint32_t mask =
        layers.empty() ? static_cast<std::uint32_t>(DefaultClickRaycastLayerMask()) : MaskOf(layers);
    const Engine::Vector3 world = camera.ScreenToWorldPoint({screenX, screenY, 0.0f});
    // With a zero direction the ray never leaves its origin, so this tests the single world point
    // and kClickRayLength adds no reach.
    const auto hit = Engine::Physics2D::Raycast({world.x, world.y}, Engine::Vector2::zero(), kClickRayLength, mask);
    if (!hit || !hit->collider) return {};
    return hit->collider->gameObject();
}

SceneObjectRef GetClickedObject() {
    const vx::ObjectRef<Engine::Camera> camera = ::Vexlings::Game::Utils::MainCamera::Get();
    if (!camera.alive()) return {};
    const Engine::Vector2 pointer = Engine::Input::touchCount() > 0
                                        ? Engine::Input::GetTouch(0).position
                                        : Engine::Vector2(Engine::Input::mousePosition().x, Engine::Input::mousePosition().y);
    return GetClickedObject(*camera, pointer.x, pointer.y, {});
}

Engine::Vector3 SafeViewportToWorldPoint(const Engine::Camera& camera, Engine::Vector3 viewPortPoint) {
    // At depth 0 a perspective camera would map every viewport point onto its own position. With
    // clip planes at 0.3 and 100, a z of 0 becomes 0.31 and a z of 500 becomes 99.99.
    viewPortPoint.z = Engine::Mathf::Clamp(viewPortPoint.z, camera.nearClipPlane() + kClipPlaneMargin,
                                           camera.farClipPlane() - kClipPlaneMargin);
    return camera.ViewportToWorldPoint(viewPortPoint);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
