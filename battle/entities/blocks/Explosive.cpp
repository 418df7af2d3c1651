/*
 * Plays out an explosion as a short-lived scene object that waits in the physics updates, blasts
 * once and is removed. Explode builds and registers the object; UpdateEntity counts the delay down
 * and calls Blast. Blast works in two passes: it first groups the colliders in range by main
 * object and sums their distances, then applies push and damage per collider through
 * ComputeEffect, which needs the finished sums. Visual effect and sound follow once the bodies are
 * handled; the camera shake comes last, and only when the blast did not throw.
 */
#include "battle/entities/blocks/Explosive.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/Collider2D.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Vexlings::Game::Battlefield::Core {

using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

namespace {

// The first of the two when it is larger, else the second: a value that is not a number gives the
// second.
float LargerOf(float x, float y) { return x > y ? x : y; }

// An animal's colliders sit below its root, whose name holds "Vexling": the whole animal is one
// main object.
Engine::SceneObject* MainObjectOf(Engine::SceneObject* colliderObject) {
    // Only the direct parent is looked at, so a collider nested deeper counts as its own main
    // object.
    Engine::SceneObject* parent = colliderObject->parentPtr();
    if (parent && parent->name().find("Vexling") != std::string::npos) return parent;
    return colliderObject;
}

vx::ObjectRef<DamageableEntity> FirstDamageableEntity(Engine::SceneObject& object) {
    if (auto own = object.GetComponent<DamageableEntity>()) return own;
    return object.GetComponentInChildren<DamageableEntity>(false);
}

// Colliders without a handle share id 0, and the stable sort then leaves them in the order found.
std::uint64_t ColliderId(const Engine::Collider2DComponent* collider) {
    return collider->handle() ? static_cast<std::uint64_t>(collider->handle()->Id()) : 0;
}

} // namespace

// Attenuation divides the impulse and both damages. For radius 5 and distance 4, the root 2 over 5
// / 2.5 gives 1, and its square is 1. For a lone collider that is the attenuation; for one of
// several with a total distance of 8, the share is 2 / 8 = 0.25 and the attenuation 4, so it gets
// a quarter of the effect before the caps. MIN_ATTENUATION bounds the result from below.
Explosive::Effect Explosive::ComputeEffect(float power, float radius, float distance, std::optional<float> totalDistance, float mass) {
    Effect effect;
    float a = std::sqrt(distance);
    const float share = totalDistance ? a / *totalDistance : 1.0f;
    a = a / (radius / 2.5f);
    // The order of the arguments matters: a negative distance, as for overlapping shapes, has a
    // root that is not a number, and LargerOf then returns MIN_ATTENUATION, the strongest effect.
    effect.Attenuation = LargerOf((a * a) / share, MIN_ATTENUATION);
    float impulse = ((power * power) * POWER_RATIO) / effect.Attenuation;
    // Impulse over mass is the change of speed, so the cap lowers the impulse of light bodies. A
    // mass of 0, passed when there is no body, gives an impulse of 0 for a positive power.
    if (impulse / mass > MAX_IMPULSE_FORCE) impulse = mass * MAX_IMPULSE_FORCE;
    effect.Impulse = impulse;
    effect.Damage = std::min((power * BLOCK_DAMAGE_RATIO) / effect.Attenuation, MAX_DAMAGE);
    effect.JointDamage = std::min((power * JOINT_DAMAGE_RATIO) / effect.Attenuation, MAX_JOINT_DAMAGE);
    return effect;
}

vx::ObjectRef<Explosive> Explosive::Explode(float power, Engine::Vector2 position, int delay, vx::ObjectRef<Engine::AudioClip> explosionSound,
                                            float radiusModifier, bool showExplosionVfx) {
    auto core = Engine::SceneObject::Create("Exploding core");
    core->transform().SetPosition(Engine::Vector3(position.x, position.y, 0.0f));
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, core.get());
    auto explosive = core->AddComponent<Explosive>();
    explosive->_explosionPosition = position;
    explosive->_showExplosionVfx = showExplosionVfx;
    explosive->_power = power;
    explosive->_radius = (power * POWER_RANGE_RATIO) * radiusModifier;
    explosive->_explosionDelay = delay + BASE_DELAY;
    explosive->_collider = core->AddComponent<Engine::CircleCollider2DComponent>();
    explosive->_collider->SetIsTrigger(true);
    explosive->_collider->SetRadius(0.01f);
    explosive->_explosionSound = std::move(explosionSound);
    PhysicWorld::Singleton()->RegisterNewEntity(explosive.get());
    return explosive;
}

Explosive::Explosive() = default;
Explosive::~Explosive() = default;

bool Explosive::UpdateEntity() {
    // The delay is lowered before the test, so a stored 3 waits on two updates and blasts on the
    // third.
    _explosionDelay = _explosionDelay - 1;
    if (_explosionDelay >= 1) {
        Utils::MatchLogger::LogFormat("Explosion waiting to start (remaining delay: {0} frames)", _explosionDelay);
        return false;
    }
    Utils::MatchLogger::Log("Explosion performing");
    // A failure is held until the object is deregistered and destroyed, so a throwing blast is not
    // repeated at the next step; only then does it reach the caller.
    std::exception_ptr failure;
    try {
        Blast();
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever happened, the explosion blasts once.
    PhysicWorld::DeregisterEntity(this, true);
    Engine::Destroy(gameObjectPtr());
    if (failure) std::rethrow_exception(failure);
    // The blast shakes the battle's camera, harder for a stronger blast.
    if (const auto camera = SmoothCamera2D::OfMainCamera()) camera->AddShake(_power * 3.0f);
    return true;
}

Explosive::ColliderDistance Explosive::Measure(Engine::Collider2DComponent* collider) const {
    // The engine's distance runs from its first collider to its second: measured from the blast,
    // the normal points away from it, the way the body is pushed.
    const Engine::ColliderDistance2D distance = Engine::Physics2D::Distance(*_collider, *collider);
    return ColliderDistance{vx::ObjectRef<Engine::Collider2DComponent>(collider), distance.distance, distance.normal, distance.pointB};
}

void Explosive::Blast() {
    const Engine::Vector3 center3 = transform().position();
    const Engine::Vector2 center(center3.x, center3.y);
    std::vector<Engine::Collider2DComponent*> found = Engine::Physics2D::OverlapCircleAll(center, _radius);
    // The search above uses _radius; this small circle is only the shape from which Measure takes
    // its distances.
    _collider->SetRadius(0.1f);
    // Both devices must treat the bodies in the same order: by collider id, which follows the order
    // of creation, never by where the engine's tree happened to list them.
    std::stable_sort(found.begin(), found.end(),
                     [](const Engine::Collider2DComponent* a, const Engine::Collider2DComponent* b) { return ColliderId(a) < ColliderId(b); });

    std::vector<ExplosionThrust> thrusts;
    for (Engine::Collider2DComponent* collider : found) {
        // The blast's own trigger lies at the center and must not become a target. Colliders
        // without a rigidbody are left out altogether, damage included.
        if (collider == _collider.get() || !collider->attachedRigidbody()) continue;
        Engine::SceneObject* main = MainObjectOf(collider->gameObjectPtr());
        auto thrust = std::find_if(thrusts.begin(), thrusts.end(), [&](const ExplosionThrust& t) { return t.MainGameObject.get() == main; });
        if (thrust == thrusts.end()) {
            ExplosionThrust made;
            made.MainGameObject = vx::ObjectRef<Engine::SceneObject>(main);
            made.Colliders.push_back(Measure(collider));
            made.TotalDistance = made.Colliders.front().Distance;
            made.Entity = FirstDamageableEntity(*main);
            if (made.Entity) {
                made.Type = made.Entity->Type();
            } else {
                // Without an entity the damage goes to joints instead, and their handlers are
                // looked for on the parent.
                Engine::SceneObject* parent = main->parentPtr();
                if (!parent)
                    throw vx::NullReferenceException(
                        vx::Format("The body '{0}' in the blast has neither a damageable entity nor a parent", main->name()));
                made.Joints = parent->GetComponents<JointDamageHandler>();
            }
            thrusts.push_back(std::move(made));
            continue;
        }
        // A collider recorded twice would be hit twice and would raise TotalDistance for its whole
        // group.
        const bool known = std::any_of(thrust->Colliders.begin(), thrust->Colliders.end(),
                                       [&](const ColliderDistance& c) { return c.Collider.get() == collider; });
        if (known) continue;
        thrust->Colliders.push_back(Measure(collider));
        thrust->TotalDistance += thrust->Colliders.back().Distance;
    }
    for (const ExplosionThrust& thrust : thrusts)
        for (const ColliderDistance& record : thrust.Colliders) Apply(thrust, record);

    const Engine::Vector3 position(_explosionPosition.x, _explosionPosition.y, 0.0f);
    if (_showExplosionVfx) {
        try {
            SpecialEffectManager::Play("Explosion", position, Engine::Quaternion::identity(), _power * _power * _radius * 4.0f);
        } catch (...) {
            // Looks never stop a blast that already moved the bodies.
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    if (_explosionSound.alive()) Utils::AudioPlayer::Play(_explosionSound, position, _power * 2.0f, 8, 1.0f);
}

void Explosive::Apply(const ExplosionThrust& thrust, const ColliderDistance& record) const {
    if (thrust.Type == EntityType::Terrain || thrust.Type == EntityType::BoundsSensor) return;
    if (!record.Collider.alive()) return;
    const std::string& name = record.Collider->gameObjectPtr()->name();
    // An animal is pushed only through the colliders named Body and Head, yet its other colliders
    // still pass damage on to it.
    const bool pushed = thrust.Type != EntityType::Animal || name == "Body" || name == "Head";
    Engine::Rigidbody2D* body = record.Collider->attachedRigidbody();
    // A single collider passes no total, which makes its share 1 instead of dividing by its own
    // distance.
    const std::optional<float> total = thrust.Colliders.size() > 1 ? std::optional<float>(thrust.TotalDistance) : std::nullopt;
    const Effect effect = ComputeEffect(_power, _radius, record.Distance, total, body ? body->mass() : 0.0f);
    if (pushed && body)
        body->AddForceAtPosition(Engine::Vector2(effect.Impulse * record.Normal.x, effect.Impulse * record.Normal.y), record.Point,
                                 Engine::ForceMode2D::Impulse);
    // This runs for each collider record, so an entity with three colliders in range is damaged
    // three times, each by that collider's own attenuated amount.
    if (thrust.Entity.alive()) {
        thrust.Entity->Damage(effect.Damage, Models::DamageType::Explosion);
    } else {
        for (const auto& joint : thrust.Joints)
            if (joint.alive()) joint->Damage(effect.JointDamage);
    }
}

void Explosive::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_collider);
    drop.Remap(_explosionSound);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Explosive);
