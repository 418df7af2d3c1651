#include "battle/entities/blocks/JointBlock.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The world point in the local space of the body's object, where joint anchors are given.
Engine::Vector2 InBodySpace(const Engine::Transform& body, Engine::Vector3 worldPoint) {
    const Engine::Vector3 local = body.InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

} // namespace

JointBlock::JointBlock() = default;
JointBlock::~JointBlock() = default;

void JointBlock::SetId(std::int32_t id) {
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

vx::ObjectRef<Opponent> JointBlock::Owner() const { return Fortress.alive() ? Fortress->Owner : vx::ObjectRef<Opponent>(); }

vx::ObjectRef<Engine::Rigidbody2D> JointBlock::GetConnectedBody(std::int32_t linkId) const {
    if (linkId <= 0 || !Fortress.alive()) return {};
    Engine::SceneObject* element = Fortress->GetBuildingElement(LinkedElementId(linkId));
    if (!element) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
                                        "Cannot find ConnectedBody: building element with ID {0} is currently null", LinkedElementId(linkId))),
                                    this);
        return {};
    }
    Engine::SceneObject* holder = element;
    if (const auto child = LinkedChildIndex(linkId)) {
        holder = *child < element->childCount() ? element->GetChild(*child).get() : nullptr;
    }
    auto body = holder ? holder->GetComponent<Engine::Rigidbody2D>() : vx::ObjectRef<Engine::Rigidbody2D>();
    if (!body)
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
                                        vx::Format("Referenced GameObject ({0}, {1}) does not contain any Rigidbody2D to link to this Joint ({2})",
                                                   element->name(), linkId, gameObjectPtr()->name())),
                                    this);
    return body;
}

void JointBlock::InitializeAfterFlipping() {
    Engine::SceneObject* object = gameObjectPtr();
    if (Fortress.alive()) {
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(object, Utils::Layers::Stuff);
        _elementId = Fortress->RegisterBuildingElement(_elementId, object);
    } else if (Utils::ExecutionFlow::ActiveScene() != Utils::Scene::ItemDesigner) {
        throw vx::InvalidOperationException("Fortress for this JointBlock is missing");
    }
}

void JointBlock::InitializeConnections() {
    if (!Fortress.alive())
        throw vx::InvalidOperationException(vx::Format("Joint #{0} has no fortress to find its bodies in", _elementId));
    const auto source = gameObjectPtr()->GetComponent<Engine::Joint2DComponent>();
    if (!source) throw vx::InvalidOperationException(vx::Format("Joint #{0} has no physics joint to connect", _elementId));
    const auto rigidbodyA = GetConnectedBody(LinkedBodyA);
    const auto rigidbodyB = GetConnectedBody(LinkedBodyB);
    auto copy = vx::DynamicRefCast<Engine::Joint2DComponent>(source->Clone());
    // The template's own joint stays unbuilt: it has no body of its own to hold.
    source->SetEnabled(false);
    if (!rigidbodyA || !rigidbodyB) return;

    Engine::SceneObject& objectA = *rigidbodyA->gameObjectPtr();
    copy->SetConnectedBody(rigidbodyB);
    copy->SetAnchor(InBodySpace(objectA.transform(), transform().position()));
    copy->SetConnectedAnchor(InBodySpace(rigidbodyB->transform(), transform().position()));
    if (const auto info = Info()) {
        copy->SetBreakForce(info->PullResistance);
        copy->SetBreakTorque(info->TorqueResistance);
    }
    // A mirrored fortress swings its hinges the mirrored way.
    if (auto hinge = vx::DynamicRefCast<Engine::HingeJoint2DComponent>(copy)) hinge->SetLimitsFollowMirror(true);
    objectA.AddComponentInstance(copy, source->typeInfo());
    _connection = copy;
    objectA.AddComponent<JointDamageHandler>()->Initialize(this);
}

Engine::Vector2 JointBlock::JointLocalPosition() const {
    const Engine::Rigidbody2D* attached = _connection.alive() ? _connection->attachedRigidbody() : nullptr;
    if (!attached) return {};
    return InBodySpace(attached->transform(), transform().position());
}

void JointBlock::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Fortress);
    drop.Remap(_connection);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::JointBlock);
