#pragma once
// The component on every rigid body of a damageable entity: it takes the body's id from the physics
// world when it wakes (the same counter as the processing ids, so ids follow creation), turns the
// impulse of a collision that begins into impact damage for its own entity, tells the entity's
// collision subscribers about it, and lets go of the body when its entity is destroyed.
//
// Impulses are the least reproducible numbers of the physics engine, and both devices of a match
// must compute the same damage from them: only the first contact point counts, implausible impulses
// are clamped (and taken as a sign that the devices may have parted, which asks for a
// re-simulation at most twice for the same impulse), and every impulse is truncated to a whole
// number. Contact reports arrive after the engine's step, outside the world's ordered updates, so
// the detector only queues: damage on its entity's damage queue, reports on its collision queue.

#include "battle/entities/EntityType.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;

class CollisionDetector final : public Engine::ComponentBase<CollisionDetector>, public Engine::IPhysicsMessageReceiver {
public:
    // The smallest impact damage applied.
    static constexpr float MIN_DAMAGE = 0.5f;
    static constexpr float OVERALL_DAMAGE_MODIFIER = 1.2f;
    // The plausible range of a first contact's impulses; beyond 10000 an impulse counts as 0.
    static constexpr float MAX_NORMAL_IMPULSE = 2500.0f;
    static constexpr float MAX_FRICTION_IMPULSE = 1000.0f;
    static constexpr float MAX_PLAUSIBLE_IMPULSE = 10000.0f;
    // How often the same suspicious impulse may ask for a re-simulation.
    static constexpr int MAX_RESIMULATION_REQUESTS = 2;

    // One collision as the detector's entity learns of it.
    class CollisionDetails {
    public:
        // The order is own body id × 2^21 + other entity id × 2^10 + other body id, in 32-bit
        // integers with wrap-around (beyond own body id 1023 it no longer follows that id).
        CollisionDetails(std::int32_t ownBodyId, std::int32_t otherEntityId, std::int32_t otherBodyId);

        std::int64_t CollisionSolvingOrder = 0;
        vx::ObjectRef<DamageableEntity> CollidingEntity;
        // The impulse over the entity's total mass, fall boost included.
        float ImpactForce = 0.0f;
        Engine::Vector2 RelativeVelocity;
        float Damage = 0.0f;
        vx::ObjectRef<CollisionDetector> Detector;
    };
    using CollisionHandler = vx::Delegate<void(std::shared_ptr<CollisionDetails>)>;

    // A copy detects for its own body and entity: no id, subscribers or references are taken.
    template <class V>
    static void Fields(V&) {}

    CollisionDetector();
    ~CollisionDetector() override;

    // 0 when the object has no rigid body.
    std::int32_t BodyId() const noexcept { return _bodyId; }
    void SetBodyId(std::int32_t value) noexcept { _bodyId = value; }
    const vx::ObjectRef<Engine::Rigidbody2D>& Body() const noexcept { return _body; }
    const vx::ObjectRef<Engine::Rigidbody2D>& AssociatedRigidbody2D() const noexcept { return _body; }
    const vx::ObjectRef<DamageableEntity>& Entity() const noexcept { return _entity; }

    // Raised in the contact report, once per collision that begins with another damageable entity.
    vx::Event<std::shared_ptr<CollisionDetails>> Collided;

    // Forgets the history of implausible impulses (a new match, or two peers found in agreement).
    static void ResetWrongImpulseHistory();
    // How often the impulse of that key ("{frame}|{own id}|{other id}|{impulse}") was found
    // implausible since the history was last emptied.
    static int WrongImpulseCount(const std::string& key);

    // Throws NullReferenceException when no damageable entity is on the object or above it.
    void Awake() override;
    void OnDestroy() override;
    // Once destroyed: lets go of its destroyed entity and body.
    void ReleaseReferences() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    bool HearsCollisionStay2D() const override { return false; }

    // What the sanitisation message tells of a contact besides the impulse.
    struct ContactFacts {
        Engine::ContactPoint2D Contact;
        std::optional<float> BodyMass;
        std::optional<float> OtherBodyMass;
    };
    // An impulse checked against its plausible range: the value kept, before truncation.
    struct CheckedImpulse {
        float Value = 0.0f;
        // Out of range or not a number: clamped (or 0) and a sign of diverging devices.
        bool Suspicious = false;
        // Below 1e-20 in size (but not 0): zeroed with a warning.
        bool Negligible = false;
    };
    static CheckedImpulse CheckImpulse(float impulse, float lowLimit, float highLimit);
    // The impulse made plausible (clamped, or 0), then truncated to a whole number; a suspicious
    // one is logged and counted, and asks the battle controller for a re-simulation at most twice
    // for the same key.
    float SanitizeImpulse(float impulse, float lowLimit, float highLimit, bool isFriction, const ContactFacts& facts,
                          const DamageableEntity* collidingEntity) const;
    // The impulse over the entity's total mass, with the fall boost of animals and blocks that hit
    // while moving up faster than 1 (relative velocity y).
    static float ImpactForce(float totalImpulse, float totalMass, EntityType entityType, float relativeVelocityY);

private:
    void HandleEntityDestroyed(DamageableEntity* entity);

    static std::map<std::string, int>& WrongImpulsesDetected();

    vx::ObjectRef<DamageableEntity> _entity;
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    std::int32_t _bodyId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
