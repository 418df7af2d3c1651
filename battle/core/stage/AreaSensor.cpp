/*
 * Builds a trigger that shadows another collider and can be grown by a margin. Create makes a
 * child object and calls Initialize, which adds a collider of the same kind and registers the
 * sensor with the physics world. SetMargin later reshapes that trigger from the related collider,
 * so both references are kept until ReleaseReferences.
 */
#include "battle/core/stage/AreaSensor.h"

#include "battle/core/PhysicWorld.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

vx::ObjectRef<AreaSensor> AreaSensor::Create(Engine::Collider2DComponent* relatedCollider) {
    if (relatedCollider == nullptr) throw vx::ArgumentNullException("relatedCollider");
    Engine::SceneObject* owner = relatedCollider->gameObjectPtr();
    auto object = Engine::SceneObject::Create(owner->name() + " [area sensor]");
    // The child sits at the owner's origin, so the offset copied in Initialize refers to the same
    // point for both colliders.
    object->SetParent(owner, false);
    auto sensor = object->AddComponent<AreaSensor>();
    sensor->Initialize(relatedCollider);
    return sensor;
}

void AreaSensor::Initialize(Engine::Collider2DComponent* relatedCollider) {
    if (relatedCollider == nullptr) throw vx::ArgumentNullException("relatedCollider");
    // A collider already on this object is the mark of an earlier Initialize; the exception is
    // only logged, and the first set-up stays as it is.
    if (GetComponent<Engine::Collider2DComponent>().alive()) {
        Engine::Debug::LogException(std::make_exception_ptr(vx::Exception("This AreaSensor is already initialized!")), this);
        return;
    }
    _relatedCollider = vx::ObjectRef<Engine::Collider2DComponent>(relatedCollider);
    Engine::SceneObject& object = *gameObjectPtr();
    if (const auto* polygon = dynamic_cast<const Engine::PolygonCollider2DComponent*>(relatedCollider)) {
        auto copy = object.AddComponent<Engine::PolygonCollider2DComponent>();
        // The same number of paths, so that the margin can grow each of them.
        copy->SetPathCount(polygon->pathCount());
        for (int i = 0; i < polygon->pathCount(); ++i) copy->SetPath(i, polygon->GetPath(i));
        _areaCollider = copy;
    } else if (dynamic_cast<const Engine::BoxCollider2DComponent*>(relatedCollider)) {
        _areaCollider = object.AddComponent<Engine::BoxCollider2DComponent>();
    } else if (dynamic_cast<const Engine::CircleCollider2DComponent*>(relatedCollider)) {
        _areaCollider = object.AddComponent<Engine::CircleCollider2DComponent>();
    } else {
        // For any other kind of collider no trigger is added: the sensor is not registered, and
        // SetMargin returns at once because there is no area collider.
        return;
    }
    _areaCollider->SetOffset(relatedCollider->offset());
    _areaCollider->SetSharedMaterial(relatedCollider->sharedMaterial());
    _areaCollider->SetIsTrigger(true);
    PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void AreaSensor::SetMargin(float margin) {
    if (!_areaCollider.alive() || margin == _margin) return;
    _margin = margin;
    // The shape is worked out from the related collider, not from the trigger's present one, so
    // margins do not add up: 0.5 followed by 0.8 gives 0.8, not 1.3.
    Utils::Geometry2dExtensions::EnlargeColliders(_areaCollider.get(), margin, _relatedCollider.get());
    // The engine finds what a reshaped trigger touches only on a body it simulates: a resting
    // fortress's bodies sleep, and would report no touch at all.
    if (Engine::Rigidbody2D* body = _areaCollider->attachedRigidbody()) body->WakeUp();
}

void AreaSensor::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // With the area collider dropped, a later SetMargin does nothing.
    _areaCollider = {};
    _relatedCollider = {};
}

} // namespace Vexlings::Game::Battlefield::Core
