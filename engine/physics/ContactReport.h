#pragma once
// What a physics world reports after a step: collision and trigger enter/stay/exit between two
// colliders, and joints that broke. Reports are gathered during the step and handed out afterwards.

#include "engine/core/math/Vector2.h"

#include <array>
#include <cstdint>

namespace vx { class Object; }

namespace Engine {

class Body2D;
class Collider2D;
using PhysicsId = std::uint32_t;

enum class ContactKind2D : std::uint8_t { Enter, Stay, Exit };

struct ContactPoint2D {
    Vector2 point;
    // Summed over the step (regular solve and continuous sub-steps).
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    float separation = 0.0f;
    // The velocity of B's body at this point minus A's, taken before the solver ran (at the latest
    // continuous sub-step that touched the point); delivered to a component like the collision's.
    Vector2 relativeVelocity;
    // Whether the contact took part in the solve (a contact filtered out in the step is not).
    bool enabled = true;
};

// A is always the collider with the smaller id. Pointers are null when the object was destroyed
// before delivery (an exit caused by destroying a collider names it by id only).
struct ContactReport2D {
    static constexpr int kMaxPoints = 4;

    ContactKind2D kind = ContactKind2D::Enter;
    bool isTrigger = false;
    PhysicsId colliderIdA = 0;
    PhysicsId colliderIdB = 0;
    PhysicsId bodyIdA = 0;
    PhysicsId bodyIdB = 0;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    Body2D* bodyA = nullptr;
    Body2D* bodyB = nullptr;
    // Collisions only (triggers have no points): the normal points from A to B; the relative velocity
    // is the velocity of B's contact point minus A's, taken before the solver ran in that step.
    Vector2 normal;
    Vector2 relativeVelocity;
    int pointCount = 0;
    std::array<ContactPoint2D, kMaxPoints> points{};

    float TotalNormalImpulse() const {
        float sum = 0.0f;
        for (int i = 0; i < pointCount; ++i) sum += points[i].normalImpulse;
        return sum;
    }
};

// A joint whose reaction exceeded its break force or torque; it is already destroyed.
struct JointBreakReport2D {
    PhysicsId jointId = 0;
    PhysicsId bodyIdA = 0;
    PhysicsId bodyIdB = 0; // 0 when the joint held body A to the world
    float force = 0.0f;
    float torque = 0.0f;
    std::uint64_t userId = 0;
    vx::Object* userObject = nullptr;
};

// World-level receiver of the reports. Within one delivery the order is: joint breaks by joint id,
// then collision and trigger reports sorted by (colliderIdA, colliderIdB).
class IPhysicsListener2D {
public:
    virtual ~IPhysicsListener2D() = default;
    virtual void OnCollision(const ContactReport2D& report) {}
    // Whether a collision report of this kind between the two colliders would reach anyone now:
    // false spares the layer building and handing over a report the listener would drop. Asked
    // right before the report would be handed over, for reports whose colliders are both there.
    virtual bool HearsCollision(const Collider2D* a, const Collider2D* b, ContactKind2D kind) { return true; }
    // A number that stays the same while every answer of HearsCollision does, so that the layer may
    // keep an answer for a pair; kNoHearingVersion when the listener names none.
    static constexpr std::uint64_t kNoHearingVersion = ~std::uint64_t{0};
    virtual std::uint64_t HearingVersion() { return kNoHearingVersion; }
    virtual void OnTrigger(const ContactReport2D& report) {}
    virtual void OnJointBreak(const JointBreakReport2D& report) {}
};

} // namespace Engine
