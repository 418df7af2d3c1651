/*
 * Turns the start of a collision into damage for the entity this detector belongs to.
 * OnCollisionEnter2D takes the first contact, passes its normal and friction impulses through
 * SanitizeImpulse, divides the sum by the entity's mass in ImpactForce and scales the result to
 * damage. Listeners of Collided are told first, then the entity is damaged if the amount is large
 * enough. Implausible impulses are counted in a history shared by the whole process, which decides
 * whether to ask the match for another simulation or to go on with the corrected value.
 */
#include "battle/entities/damage/CollisionDetector.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "lobby/MatchSetup.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/exceptions/PhysicsException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Delegate.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Utils::MatchLoggerExtensions;

// Below this (in size) an impulse is noise and counts as 0.
constexpr double kNegligibleImpulse = 0.0001;
// Below this it is worth a warning.
constexpr double kVanishingImpulse = 1e-20;
// A contact moving slower than this (squared) adds no impulse.
constexpr float kStillContact = 1e-10f;
// Weights for the squared excess speed in ImpactForce; at the same speed an animal's bonus is a
// little over four times a block's.
constexpr float kAnimalFallFactor = 1.0f / 7.0f;
constexpr float kBlockFallFactor = 1.0f / 30.0f;

// Lets the log tell a missing body from one whose mass is 0.
std::string MassText(const vx::ObjectRef<Engine::Rigidbody2D>& body) {
    return body.alive() ? vx::Format("{0:G9}", body->mass()) : std::string("null");
}

} // namespace

CollisionDetector::CollisionDetector() = default;
CollisionDetector::~CollisionDetector() = default;

// Packs three ids into one sort key: own body first, then the other entity, then the other body.
// Ids 3, 5 and 7 give 3 * 2097152 + 5 * 1024 + 7 = 6296583. The parts stay apart while the other
// entity's id is below 2048 and the other body's below 1024. An own id of 1024 already reaches
// 2^31 and wraps to a negative key.
CollisionDetector::CollisionDetails::CollisionDetails(std::int32_t ownBodyId, std::int32_t otherEntityId, std::int32_t otherBodyId) {
    // Two's complement wrap-around, as the 32-bit sum of the order has always had it.
    const std::uint32_t order = static_cast<std::uint32_t>(ownBodyId) * (1u << 21) + static_cast<std::uint32_t>(otherEntityId) * (1u << 10) +
                                static_cast<std::uint32_t>(otherBodyId);
    // The step through int32 restores the sign; widening the unsigned sum directly would turn the
    // wrapped, negative keys into large positive ones and change the order.
    CollisionSolvingOrder = static_cast<std::int64_t>(static_cast<std::int32_t>(order));
}

std::map<std::string, int>& CollisionDetector::WrongImpulsesDetected() {
    // Shared by every detector of the process: the same suspicious impulse seen again in a
    // re-simulation must be recognised.
    static std::map<std::string, int> history;
    return history;
}

// Entries otherwise last as long as the process, and a later match that produces an equal key
// would start with its retries partly used up.
void CollisionDetector::ResetWrongImpulseHistory() { WrongImpulsesDetected().clear(); }

int CollisionDetector::WrongImpulseCount(const std::string& key) {
    const auto& history = WrongImpulsesDetected();
    // Uses find, since the index operator would add an entry for a key that is merely asked about.
    const auto found = history.find(key);
    return found != history.end() ? found->second : 0;
}

// A detector without an entity throws, while one without a body of its own is allowed: it stays
// unregistered and keeps its default body id.
void CollisionDetector::Awake() {
    _entity = GetComponentInParent<DamageableEntity>();
    if (!_entity) throw vx::NullReferenceException(vx::Format("{0} has no damageable entity to detect collisions for", gameObjectPtr()->name()));
    _body = GetComponent<Engine::Rigidbody2D>();
    if (_body && PhysicWorld::IsCurrentlyInstanced()) _bodyId = PhysicWorld::Singleton()->RegisterNewBody(_body.get());
    // The entity holds a binding to this object, so OnDestroy has to remove the same binding or
    // the entity could call a detector that is gone.
    _entity->Destroyed.Add(VX_BIND(this, &CollisionDetector::HandleEntityDestroyed));
}

// The body leaves the physics world when the entity is destroyed, which may come before the
// detector's own end.
void CollisionDetector::HandleEntityDestroyed(DamageableEntity* /*entity*/) {
    if (_body.alive()) PhysicWorld::DeregisterBody(_body.get());
}

void CollisionDetector::OnDestroy() {
    if (_entity.alive()) _entity->Destroyed.Remove(VX_BIND(this, &CollisionDetector::HandleEntityDestroyed));
}

void CollisionDetector::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_entity);
    drop.Remap(_body);
    Collided.Clear();
}

// Sorts an impulse into kept, zeroed or clipped. NaN and sizes beyond the plausible maximum become
// 0 and are suspicious; values past a limit are clipped to it and are suspicious too. Tiny values
// become 0 quietly, with a warning only below 1e-20: 0.00005 passes without a word, 1e-21 is
// reported.
CollisionDetector::CheckedImpulse CollisionDetector::CheckImpulse(float impulse, float lowLimit, float highLimit) {
    // NaN has to be caught first: every later comparison with it is false, so it would be returned
    // unchanged and spread into the damage.
    if (std::isnan(impulse) || std::fabs(impulse) > CollisionDetector::MAX_PLAUSIBLE_IMPULSE) return {0.0f, true, false};
    const double size = std::fabs(static_cast<double>(impulse));
    // An exact 0 is an ordinary value and skips this branch, so it raises no warning.
    if (impulse != 0.0f && size < kNegligibleImpulse) return {0.0f, false, size < kVanishingImpulse};
    if (impulse > highLimit) return {highLimit, true, false};
    if (impulse < lowLimit) return {lowLimit, true, false};
    return {impulse, false, false};
}

float CollisionDetector::SanitizeImpulse(float impulse, float lowLimit, float highLimit, bool isFriction, const ContactFacts& facts,
                                         const DamageableEntity* collidingEntity) const {
    const CheckedImpulse checked = CheckImpulse(impulse, lowLimit, highLimit);
    // Built on demand, so ordinary impulses do not pay for the long formatting.
    auto message = [&] {
        const Engine::ContactPoint2D& c = facts.Contact;
        return vx::Format("INVALID {10} IMPULSE APPLIED TO {0}:{1} (sanitized to {11:G9}) | Relative velocity: {12}, Normal impulse: "
                          "{2:G9}, Enabled: {3}, Contact point: {4:G9}, {5:G9}, Separation: {6}, Friction: {7:G9}, Rigidbody Mass: "
                          "{8:G9}, OtherRigidbody Mass: {9:G9} | Entities:",
                          gameObjectPtr()->name(), _bodyId, c.normalImpulse, c.enabled, c.point.x, c.point.y, c.separation,
                          c.tangentImpulse, facts.BodyMass.value_or(0.0f), facts.OtherBodyMass.value_or(0.0f),
                          isFriction ? "FRICTION" : "NORMAL", checked.Value,
                          vx::Format("({0:G9}, {1:G9})", c.relativeVelocity.x, c.relativeVelocity.y));
    };
    if (checked.Negligible) {
        const std::string text = message();
        Engine::Debug::LogWarning(text, this);
        MatchLoggerExtensions::LogMatchInfo(_entity.get(), text, collidingEntity);
    }
    if (checked.Suspicious) {
        const std::string text = message();
        const int matchId = ApiProxy::MatchSetup::Id().value_or(0);
        Engine::Debug::LogException(Exceptions::PhysicsException(matchId, text), this);
        // Physics time, both entities and the impulse's size identify the event, so the same
        // impulse met again in a re-simulation gives the same key.
        const std::string key = vx::Format("{0}|{1}|{2}|{3}", PhysicWorld::IsCurrentlyInstanced() ? PhysicWorld::Time() : 0,
                                           _entity.alive() ? _entity->EntityProcessingId() : 0,
                                           collidingEntity ? vx::Format("{0}", collidingEntity->EntityProcessingId()) : std::string("null"),
                                           std::fabs(impulse));
        // A new key starts at 0, so its first sighting counts as 1.
        const int count = ++WrongImpulsesDetected()[key];
        MatchLoggerExtensions::LogMatchInfo(_entity.get(), text, collidingEntity);
        // Asks for another run while the count is within the limit. An impulse that returns in
        // each run would otherwise restart the match's simulation without end; past the limit it
        // is logged and the sanitized value is used.
        if (count <= MAX_RESIMULATION_REQUESTS) {
            if (Match::IsCurrentlyInstanced()) Match::Singleton()->ResimulateAfterOutOfSync(false);
        } else {
            Engine::Debug::LogError(vx::Format("After {0} trials, impulse still sounds weird ({1})", count, key), this);
        }
    }
    // Drops the fraction towards zero: 12.9 becomes 12, -12.9 becomes -12 and 0.7 becomes 0.
    return std::trunc(checked.Value);
}

// Impulse per mass, raised for animals and blocks whose relative velocity has a y above 1. At y =
// 8 the excess is 7: an animal gets 49 / 7 = 7, so its force is multiplied by 8, and a block gets
// 49 / 30, about 1.63, for a factor of 2.63. A negative y adds nothing. The mass must not be 0.
float CollisionDetector::ImpactForce(float totalImpulse, float totalMass, EntityType entityType, float relativeVelocityY) {
    float force = totalImpulse / totalMass;
    if ((entityType == EntityType::Animal || entityType == EntityType::Block) && relativeVelocityY > 1.0f) {
        const float k = entityType == EntityType::Animal ? kAnimalFallFactor : kBlockFallFactor;
        const float g = ((relativeVelocityY - 1.0f) * (relativeVelocityY - 1.0f)) * k;
        // Small bonuses are ignored, so the factor jumps from 1 to just over 1.1: for an animal at
        // a y of about 1.84, for a block at about 2.73.
        if (g > 0.1f) force = force * (g + 1.0f);
    }
    return force;
}

// Handles one side only: the other entity is not damaged here. Objects that belong to no
// damageable entity are ignored, so hitting them does no harm through this path.
void CollisionDetector::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!_entity.alive()) return;
    const vx::ObjectRef<Engine::SceneObject> otherObject = collision.gameObject();
    if (!otherObject.alive()) return;
    const vx::ObjectRef<DamageableEntity> collidingEntity = otherObject->GetComponentInParent<DamageableEntity>();
    if (!collidingEntity.alive()) return;

    const Engine::Vector2 v = collision.relativeVelocity;
    float total = 0.0f;
    if (!collision.contacts.empty()) {
        // Later contacts add nothing to the impulse; their number appears only in the closing log
        // line.
        const Engine::ContactPoint2D& contact = collision.contacts.front();
        // For a contact that hardly moves the total stays 0, and so does the damage, yet Collided
        // is still raised.
        if (contact.relativeVelocity.sqrMagnitude() >= kStillContact) {
            ContactFacts facts{contact, std::nullopt, std::nullopt};
            // The masses serve only the message for odd impulses; a side without a body is printed
            // there as 0.
            if (collision.rigidbody.alive()) facts.BodyMass = collision.rigidbody->mass();
            if (collision.otherRigidbody.alive()) facts.OtherBodyMass = collision.otherRigidbody->mass();
            const float n = SanitizeImpulse(contact.normalImpulse, -MAX_NORMAL_IMPULSE, MAX_NORMAL_IMPULSE, false, facts, collidingEntity.get());
            // Friction enters by size, so its direction along the surface cannot cancel the normal
            // impulse. A normal impulse of 100.9 with friction of -40.6 gives 100 + 40 = 140, as
            // each part is truncated before the sum.
            const float t = SanitizeImpulse(std::fabs(contact.tangentImpulse), -MAX_FRICTION_IMPULSE, MAX_FRICTION_IMPULSE, true, facts,
                                            collidingEntity.get());
            const float s = n + t;
            if (s != 0.0f) total = total + s;
            // Asked first so that the text is not formatted when nobody logs it.
            if (MatchLoggerExtensions::LogsMatchInfo()) {
                MatchLoggerExtensions::LogMatchInfo(
                    _entity.get(),
                    vx::Format("CUMULATIVE IMPULSE APPLIED TO {0}:{1} | Impulse: {2:G9}, Enabled: {3}, Contact point: {4:G9}, {5:G9}, "
                               "Separation: {6}, Friction: {7:G9}, Rigidbody Mass: {8}, OtherRigidbody Mass: {9}, Total: {10:G9} | Entities:",
                               gameObjectPtr()->name(), _bodyId, s, contact.enabled, contact.point.x, contact.point.y, contact.separation,
                               contact.tangentImpulse, MassText(collision.rigidbody), MassText(collision.otherRigidbody), total),
                    collidingEntity.get());
            }
        }
    }

    const float mass = _entity->TotalMass();
    const float force = ImpactForce(total, mass, _entity->Type(), v.y);
    const float damage = force * OVERALL_DAMAGE_MODIFIER;

    // The other entity's id stands in when the collider that was hit has no detector on its own
    // object.
    std::int32_t otherBodyId = collidingEntity->EntityProcessingId();
    if (collision.collider.alive())
        if (const auto otherDetector = collision.collider->GetComponent<CollisionDetector>()) otherBodyId = otherDetector->BodyId();
    // Details are created only for listeners. They hear of weak collisions below MIN_DAMAGE too,
    // and before the entity loses health.
    if (!Collided.IsEmpty()) {
        auto details = std::make_shared<CollisionDetails>(_bodyId, collidingEntity->EntityProcessingId(), otherBodyId);
        details->CollidingEntity = collidingEntity;
        details->ImpactForce = force;
        details->RelativeVelocity = v;
        details->Damage = damage;
        details->Detector = vx::ObjectRef<CollisionDetector>(this);
        Utils::ExtensionMethods::SafeInvoke(Collided, details);
    }

    if (damage >= MIN_DAMAGE) {
        _entity->Damage(damage, Models::DamageType::Impact);
        const float ownSpeed = _body.alive() ? _body->velocity().sqrMagnitude() : 0.0f;
        const float otherSpeed = collision.rigidbody.alive() ? collision.rigidbody->velocity().sqrMagnitude() : 0.0f;
        // The effect appears on the slower side, the one that was run into; at equal speeds this
        // side shows none. A missing body counts as standing still.
        if (ownSpeed < otherSpeed && !collision.contacts.empty()) _entity->SetDamageEffect(damage, collision.contacts.front().point, v);
    }

    // The placeholders are matched by number, not by their place in the text, so the order of the
    // arguments must stay as it is. Friction is already part of the total, which is why a fixed
    // text fills its slot.
    MatchLoggerExtensions::LogMatchInfo(
        _entity.get(), collidingEntity.get(),
        "COLLISION BETWEEN {0}:{1} AND {2}:{3} | Damage: {7:G9}, Force: {4:G9}, Rel Velocity: {5:G9}, {6:G9}, Total impulse: "
        "{8:G9}, Total friction: {9:G9}, _entity.TotalMass: {10:G9}, Collision contacts: {11} | Entities:",
        gameObjectPtr()->name(), _bodyId, otherObject->name(), otherBodyId, force, v.x, v.y, damage, total,
        "<included into total impulse>", mass, collision.contactCount());
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::CollisionDetector);
