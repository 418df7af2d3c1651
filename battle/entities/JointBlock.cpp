/*
 * Turns the two element ids of a joint into a working physics connection. InitializeConnections
 * finds both blocks through Fortress::FindBlock, clones the physics joint of this object, wires
 * the clone and adds it to body A. The checks come before the cloning, so a failed one leaves the
 * bodies unchanged.
 */
#include "battle/entities/JointBlock.h"

#include "battle/core/Opponent.h"
#include "battle/entities/BuildingBlock.h"
#include "battle/entities/Fortress.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2DComponent.h"
#include "engine/physics/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The world point in the local space of the body's object, where joint anchors are given.
Engine::Vector2 InBodySpace(const Engine::Transform& body, Engine::Vector3 worldPoint) {
    // With a body at (10, 4), neither rotated nor scaled, the world point (12, 5) becomes (2, 1);
    // z is dropped.
    const Engine::Vector3 local = body.InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

} // namespace

JointBlock::JointBlock() = default;
// The element id is copied along, so SetId throws on a copy of a joint whose id is already
// positive.
JointBlock::JointBlock(const JointBlock& other) = default;
JointBlock::~JointBlock() = default;

void JointBlock::SetId(std::int32_t id) {
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

// Read through the fortress at each call, so a change of the fortress's owner shows here at once.
vx::ObjectRef<Opponent> JointBlock::Owner() const { return Fortress.alive() ? Fortress->Owner : vx::ObjectRef<Opponent>(); }

// Run it once per joint, when the fortress and both linked blocks exist: each successful call adds
// another clone to body A, and _connection keeps the latest.
void JointBlock::InitializeConnections() {
    if (!Fortress.alive())
        throw vx::InvalidOperationException(vx::Format("Joint #{0} has no fortress to find its bodies in", _elementId));
    const auto bodyA = Fortress->FindBlock(LinkedBodyA);
    const auto bodyB = Fortress->FindBlock(LinkedBodyB);
    // Pairing each id with its search result lets the message name the end that failed. An
    // unlinked end, with id 0, also stops here.
    for (const auto& [id, block] : {std::pair{LinkedBodyA, bodyA}, std::pair{LinkedBodyB, bodyB}})
        if (!block.alive())
            throw vx::InvalidOperationException(
                vx::Format("Joint #{0} links element #{1}, which is not a block of its fortress", _elementId, id));
    const auto rigidbodyA = bodyA->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>();
    const auto rigidbodyB = bodyB->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>();
    const auto source = gameObjectPtr()->GetComponent<Engine::Joint2DComponent>();
    if (!rigidbodyA || !rigidbodyB || !source)
        throw vx::InvalidOperationException(vx::Format("Joint #{0} or the blocks it links have no physics to connect", _elementId));

    auto copy = vx::DynamicRefCast<Engine::Joint2DComponent>(source->Clone());
    // The clone gets its connected body and both anchors before it is added to body A, so it
    // arrives there already set up.
    copy->SetConnectedBody(rigidbodyB);
    // Both anchors describe the same world point, the joint's position, in the space of their own
    // body. With the joint at x 12, body A at 10 and body B at 15, unrotated and unscaled, they
    // are 2 and -3 in x.
    copy->SetAnchor(InBodySpace(bodyA->transform(), transform().position()));
    copy->SetConnectedAnchor(InBodySpace(bodyB->transform(), transform().position()));
    // A mirrored fortress swings its hinges the mirrored way.
    if (auto hinge = vx::DynamicRefCast<Engine::HingeJoint2DComponent>(copy)) hinge->SetLimitsFollowMirror(true);
    bodyA->gameObjectPtr()->AddComponentInstance(copy, source->typeInfo());
    // The template's own joint stays unbuilt: it has no body of its own to hold.
    source->SetEnabled(false);
    _connection = copy;
}

void JointBlock::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Fortress);
    drop.Remap(_connection);
}

} // namespace Vexlings::Game::Battlefield::Core
