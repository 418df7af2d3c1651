#pragma once
// The touch family of the program-wide helpers: which battlefield bodies touch a damageable entity
// (its joint neighbours, then what its area sensors meet), acting on them a few frames after the
// sensors were widened, and which object lies under a screen point. Main thread only.

#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace Vexlings::Game::Utils::ExtensionMethods {

// The layers of the bodies that can touch one another: projectiles, the animals of both sides
// (alive or dead) and the blocks. Computed from the layer names at first use.
std::uint32_t TouchingMask();
// The layers that a click picks from when none are named: Stuff and GUI. Computed once per run.
int DefaultClickRaycastLayerMask();

// What the touch queries need of a damageable entity: `ConnectedJoints()`, the 2D joints attached to
// it (empty when none), and `AreaSensors()`, its area sensors, each with `AreaCollider()` (may be
// absent) and `SetMargin(margin)`; elements are object references or pointers and may be missing.
template <class TEntity>
concept TouchableEntity = std::derived_from<TEntity, Engine::Component> && requires(TEntity& entity) {
    entity.ConnectedJoints();
    entity.AreaSensors();
};

// Visiting the entities in touch in a fixed order also needs `EntityType()` and `EntityProcessingId()`.
template <class TEntity>
concept OrderedTouchableEntity = TouchableEntity<TEntity> && requires(const TEntity& entity) {
    entity.EntityType() < entity.EntityType();
    entity.EntityProcessingId() < entity.EntityProcessingId();
};

namespace Detail {

template <class T>
T* Alive(const vx::ObjectRef<T>& element) {
    return element.alive() ? element.get() : nullptr;
}
template <class T>
T* Alive(T* element) {
    return vx::IsNullOrFakeNull(element) ? nullptr : element;
}

// The colliders on the touching layers that overlap the sensor collider's current world box.
std::vector<Engine::Collider2DComponent*> CollidersAround(const Engine::Collider2DComponent& sensorCollider);
bool IsJointObject(const Engine::Collider2DComponent& collider);
bool AreTouching(const Engine::Collider2DComponent& a, const Engine::Collider2DComponent& b);
// Below one frame: ArgumentOutOfRangeException.
void CheckFramesDelay(int framesDelay);
// Runs the action `framesDelay` fixed steps later in the loop phase that is current now.
void CallAfterFramesInCurrentPhase(int framesDelay, std::function<void()> action);

template <class TJoints>
bool HasJointTo(const TJoints& joints, const Engine::Rigidbody2D* body) {
    for (const auto& element : joints) {
        const Engine::Joint2DComponent* joint = Alive(element);
        if (joint && joint->connectedBody().get() == body) return true;
    }
    return false;
}

} // namespace Detail

// The entities in touch with `entity`: first its joint neighbours (the entities of the connected
// bodies of its joints), then the entities that its area sensors meet, each once, in the order of
// sensors and hits. A sensor hit counts when the engine reports the two colliders touching, or when
// the hit entity is jointed to this entity's body (jointed bodies make no contact). Colliders on
// objects whose name contains "Joint" are never reported through contact. Empty for none.
template <TouchableEntity TEntity>
std::vector<vx::ObjectRef<TEntity>> GetTouchingObjects(TEntity* entity) {
    std::vector<vx::ObjectRef<TEntity>> touching;
    if (vx::IsNullOrFakeNull(entity)) return touching;
    auto addOnce = [&touching](const vx::ObjectRef<TEntity>& found) {
        if (std::find(touching.begin(), touching.end(), found) == touching.end()) touching.push_back(found);
    };
    const Engine::Rigidbody2D* ownBody =
        entity->gameObjectPtr()->template GetComponentInParent<Engine::Rigidbody2D>(true).get();

    for (const auto& element : entity->ConnectedJoints()) {
        const Engine::Joint2DComponent* joint = Detail::Alive(element);
        if (!joint || !joint->connectedBody().alive()) continue;
        vx::ObjectRef<TEntity> neighbour = GetMainObject<TEntity>(joint->connectedBody().get());
        if (neighbour.alive() && neighbour.get() != entity) addOnce(neighbour);
    }

    for (const auto& element : entity->AreaSensors()) {
        auto* sensor = Detail::Alive(element);
        if (!sensor) continue;
        const Engine::Collider2DComponent* sensorCollider = Detail::Alive(sensor->AreaCollider());
        if (!sensorCollider) continue;
        for (Engine::Collider2DComponent* hit : Detail::CollidersAround(*sensorCollider)) {
            const Engine::Rigidbody2D* body = hit->attachedRigidbody();
            if (!body || Detail::IsJointObject(*hit)) continue;
            vx::ObjectRef<TEntity> neighbour = GetMainObject<TEntity>(body);
            if (!neighbour.alive() || neighbour.get() == entity) continue;
            if (Detail::AreTouching(*sensorCollider, *hit) ||
                (ownBody && Detail::HasJointTo(neighbour->ConnectedJoints(), ownBody)))
                addOnce(neighbour);
        }
    }
    return touching;
}

// Widens every area sensor of the entity by `margin` (the sensors keep it), then `framesDelay`
// frames of the current loop phase later hands the entities in touch to the action, unless the
// entity has been destroyed by then. No action: nothing happens. A delay below one frame is an
// ArgumentOutOfRangeException, thrown before any sensor changes; a missing entity an
// ArgumentNullException "entity".
template <TouchableEntity TEntity>
void PerformOnObjectsInTouch(TEntity* entity, float margin,
                             std::function<void(const std::vector<vx::ObjectRef<TEntity>>&)> actionToPerform,
                             int framesDelay = 1) {
    if (!actionToPerform) return;
    Detail::CheckFramesDelay(framesDelay);
    if (vx::IsNullOrFakeNull(entity)) throw vx::ArgumentNullException("entity");
    for (const auto& element : entity->AreaSensors()) {
        auto* sensor = Detail::Alive(element);
        if (sensor && Detail::Alive(sensor->AreaCollider())) sensor->SetMargin(margin);
    }
    Detail::CallAfterFramesInCurrentPhase(
        framesDelay, [target = vx::ObjectRef<TEntity>(entity), action = std::move(actionToPerform)] {
            if (!target.alive()) return;
            action(GetTouchingObjects(target.get()));
        });
}

// The same, the action called once per entity in touch, ordered by EntityType and then by
// EntityProcessingId (equal keys keep their order); an exception of the action stops the rest.
template <OrderedTouchableEntity TEntity>
void PerformOnObjectsInTouch(TEntity* entity, float margin, std::function<void(TEntity&)> actionToPerform,
                             int framesDelay = 1) {
    if (!actionToPerform) return;
    PerformOnObjectsInTouch<TEntity>(
        entity, margin,
        std::function<void(const std::vector<vx::ObjectRef<TEntity>>&)>(
            [action = std::move(actionToPerform)](const std::vector<vx::ObjectRef<TEntity>>& found) {
                std::vector<vx::ObjectRef<TEntity>> ordered = found;
                std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
                    if (a->EntityType() < b->EntityType()) return true;
                    if (b->EntityType() < a->EntityType()) return false;
                    return a->EntityProcessingId() < b->EntityProcessingId();
                });
                for (const auto& neighbour : ordered) action(*neighbour);
            }),
        framesDelay);
}

// The same for the entity on `object`, one frame later.
template <OrderedTouchableEntity TEntity>
void PerformOnObjectsInTouch(Engine::SceneObject* object, float margin, std::function<void(TEntity&)> actionToPerform) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    PerformOnObjectsInTouch<TEntity>(object->GetComponent<TEntity>().get(), margin, std::move(actionToPerform), 1);
}

// The object of the collider at the screen point (seen through the camera) on the named layers, or
// on DefaultClickRaycastLayerMask when none are named; none when nothing is there.
SceneObjectRef GetClickedObject(const Engine::Camera& camera, float screenX, float screenY,
                                std::span<const Layers> layers);
// The same at the pointer (first touch, else the mouse) through the main camera; none without one.
SceneObjectRef GetClickedObject();

// The camera's viewport-to-world conversion with z held 0.01 inside the clip planes.
Engine::Vector3 SafeViewportToWorldPoint(const Engine::Camera& camera, Engine::Vector3 viewPortPoint);

} // namespace Vexlings::Game::Utils::ExtensionMethods
