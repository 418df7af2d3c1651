/*
 * Turns a placed joint template into a working physics joint between two bodies of a fortress.
 * InitializeAfterFlipping comes first: it registers the joint, fixes its element id and, for a
 * hinge, poses the second half at its opening angle. InitializeConnections then resolves both link
 * ids through the fortress's element table, so it must run while that table is still filled, and
 * after the elements it links have registered. It puts a configured copy of the template's joint
 * on body A, hands the visible halves to the two bodies and destroys the joint's own object. The
 * opening angle applied in the first stage is measured again in the second to shift the hinge
 * limits.
 */
#include "battle/entities/blocks/JointBlock.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/blocks/JointConnectionDetector.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/ValueHelpers.h"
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

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The world point in the local space of the body's object, where joint anchors are given.
Engine::Vector2 InBodySpace(const Engine::Transform& body, Engine::Vector3 worldPoint) {
    const Engine::Vector3 local = body.InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

// A world angle about z in [0, 360).
float WorldAngle(const Engine::Transform& transform) {
    // The remainder keeps the sign of its input, hence the correction on the next line: -90 stays
    // -90 and becomes 270, while 450 becomes 90.
    const float z = std::fmod(transform.eulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

// Whether the scale turns the picture over: mirrored on exactly one axis.
bool MirroredOnce(Engine::Vector3 scale) { return (scale.x < 0.0f) != (scale.y < 0.0f); }

} // namespace

JointBlock::JointBlock() = default;
JointBlock::~JointBlock() = default;

void JointBlock::SetId(std::int32_t id) {
    // Guards only this setter, and only against a positive id. InitializeAfterFlipping writes the
    // field directly, because registration may have to replace an id that is already set.
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

vx::ObjectRef<Opponent> JointBlock::Owner() const { return Fortress.alive() ? Fortress->Owner : vx::ObjectRef<Opponent>(); }

// Link id 1203 names the child at index 2 of element 12, and 1200 names element 12 itself. The
// lookup goes through the fortress's table, so it finds nothing once that table is cleared.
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
        // An index past the last child gives no holder and ends in the same log entry as an object
        // without a body. The index cannot be negative, since linkId is positive here.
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

// Runs once; later calls return at the first line. The exception for a missing fortress is thrown
// before _initialized is set, so the call can be repeated after a fortress has been assigned.
void JointBlock::InitializeAfterFlipping() {
    if (_initialized) return;
    Engine::SceneObject* object = gameObjectPtr();
    if (Fortress.alive()) {
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(object, Utils::Layers::Stuff);
        _elementId = Fortress->RegisterBuildingElement(_elementId, object);
    } else if (Utils::ExecutionFlow::ActiveScene() != Utils::Scene::ItemDesigner) {
        throw vx::InvalidOperationException("Fortress for this JointBlock is missing");
    }
    // Must be set before the call below, because ApplyMovingPartsSetting does nothing on a joint
    // that is not initialized.
    _initialized = true;
    if (gameObjectPtr()->GetComponent<Engine::HingeJoint2DComponent>()) ApplyMovingPartsSetting();
}

// Uses the scale accumulated over all parents, so mirroring the fortress counts as well as
// mirroring the joint itself.
bool JointBlock::FlipX() const { return !IsDestroyed() && transform().lossyScale().x < 0.0f; }
bool JointBlock::FlipY() const { return !IsDestroyed() && transform().lossyScale().y < 0.0f; }

bool JointBlock::IsConnectionValid() const {
    using Status = JointConnectionDetector::JointConnectionStatus;
    return _connectorA.alive() && _connectorB.alive() && _connectorA->Status() == Status::Connected &&
           _connectorB->Status() == Status::Connected;
}

void JointBlock::SetParametrizedSettingValue(float degrees) {
    // Before InitializeAfterFlipping the value is only stored; for a hinge, that method applies it
    // later.
    ParametrizedSettingValue = degrees;
    ApplyMovingPartsSetting();
}

void JointBlock::ApplyMovingPartsSetting() {
    if (!_initialized || !_physicalPartB.alive()) return;
    // Mirroring on one axis reverses the sense of rotation, so 30 degrees must be applied as -30.
    // Mirroring on both axes equals a half turn and keeps the sense.
    const bool mirroredOnce = FlipX() != FlipY();
    Engine::Transform& part = _physicalPartB->transform();
    // Starting again from the default pose keeps repeated calls from adding up: setting 30 and
    // then 45 gives 45, not 75.
    part.SetLocalPosition(_defaultPositionPartB);
    part.SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, mirroredOnce ? -_defaultAnglePartB : _defaultAnglePartB));
    const Engine::Vector3 center = transform().TransformPoint(Engine::Vector3(_anchorsCenter.x, _anchorsCenter.y, 0.0f));
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(mirroredOnce ? -ParametrizedSettingValue : ParametrizedSettingValue,
                                                                  Engine::Vector3(0.0f, 0.0f, 1.0f));
    const Engine::Vector3 p = part.position();
    // Turns the part about the anchors' centre rather than its own origin. With the centre at (2,
    // 1), the part at (3, 1) and 90 degrees, the offset (1, 0) becomes (0, 1) and the part lands
    // on (2, 2). The next line turns the part itself by the same angle; without it the half would
    // move along the arc but keep its old orientation.
    part.SetPosition(center + turn * (p - center));
    part.SetRotation(turn * part.rotation());
}

void JointBlock::InitializeConnections() {
    if (!Fortress.alive())
        throw vx::InvalidOperationException(vx::Format("Joint #{0} has no fortress to find its bodies in", _elementId));
    const auto source = gameObjectPtr()->GetComponent<Engine::Joint2DComponent>();
    if (!source) throw vx::InvalidOperationException(vx::Format("Joint #{0} has no physics joint to connect", _elementId));
    // Both links are resolved before either is checked, so two broken links are both logged in one
    // pass.
    const auto rigidbodyA = GetConnectedBody(LinkedBodyA);
    const auto rigidbodyB = GetConnectedBody(LinkedBodyB);
    // Copied before the source is disabled, so that change is not part of what the copy takes
    // over.
    auto copy = vx::DynamicRefCast<Engine::Joint2DComponent>(source->Clone());
    // The template's own joint stays unbuilt: it has no body of its own to hold.
    source->SetEnabled(false);
    // The unattached copy is dropped here, while the halves, the connectors and the joint's object
    // stay in the scene.
    if (!rigidbodyA || !rigidbodyB) return;

    Engine::SceneObject& objectA = *rigidbodyA->gameObjectPtr();
    copy->SetConnectedBody(rigidbodyB);
    // Both anchors are the same world point written in two local spaces, so the joint starts
    // without any separation to pull shut. For a joint at (5, 2) between unrotated, unscaled
    // bodies at (4, 2) and (6, 2), they are (1, 0) and (-1, 0).
    copy->SetAnchor(InBodySpace(objectA.transform(), transform().position()));
    copy->SetConnectedAnchor(InBodySpace(rigidbodyB->transform(), transform().position()));
    // Without a record the copy keeps the break limits it took from the template.
    if (const auto info = Info()) {
        copy->SetBreakForce(info->PullResistance);
        copy->SetBreakTorque(info->TorqueResistance);
    }
    if (auto hinge = vx::DynamicRefCast<Engine::HingeJoint2DComponent>(copy)) {
        // The limits are the template's, as the joint shows them: the built joint counts its angle
        // from the halves' pose at linking, so the opening they already have comes off both ends.
        // A mirrored fortress swings its hinges the mirrored way.
        hinge->SetLimitsFollowMirror(true);
        if (_physicalPartA.alive() && _physicalPartB.alive()) {
            // Both angles lie in [0, 360), so one correction by 360 is enough to bring the
            // difference into (-180, 180]. Halves at 350 and 20 degrees differ by -330, which
            // becomes an opening of 30.
            float opened = WorldAngle(_physicalPartB->transform()) - WorldAngle(_physicalPartA->transform());
            if (opened > 180.0f) opened -= 360.0f;
            if (opened <= -180.0f) opened += 360.0f;
            // The world angles of a mirrored pair run the opposite way, while the limits are
            // written for the unmirrored joint, so the sign is turned back before subtracting.
            if (MirroredOnce(_physicalPartA->transform().lossyScale())) opened = -opened;
            // The angles come back from rotations a few ten-thousandths off; the truncation below
            // would turn that into a whole hundredth.
            opened = std::round(opened * 100.0f) / 100.0f;
            const Engine::JointAngleLimits2D limits = hinge->limits();
            // Both ends move by the same amount, so the swing keeps its width: limits of -45 and
            // 90 with an opening of 30 become -75 and 60, still 135 degrees apart.
            hinge->SetLimits({Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(limits.min - opened, 2),
                              Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(limits.max - opened, 2)});
        }
        Engine::JointMotor2D motor = hinge->motor();
        const auto info = Info();
        // A strength of 0.5 gives a torque of 10. The motor is read, changed in this one value and
        // written back, so its other settings remain the template's.
        motor.maxMotorTorque = info && info->MovingPartsStrength ? *info->MovingPartsStrength * MAX_MOVING_PARTS_STRENGTH : 0.0f;
        hinge->SetMotor(motor);
    }
    // The copy joins body A only now, with its anchors, limits and motor already set, so it is
    // never on the body half configured.
    objectA.AddComponentInstance(copy, source->typeInfo());
    // Stored before the damage handler is initialized with this joint, so Connection() already
    // returns the new physics joint there.
    _connection = copy;
    objectA.AddComponent<JointDamageHandler>()->Initialize(this);
    // The halves ride on their bodies from here on; what only the designer needs goes, and so
    // does the joint's own object: the physics joint and its handler now stand for it.
    if (_physicalPartA.alive()) Utils::ExtensionMethods::SetParent(_physicalPartA.get(), &objectA, true);
    if (_physicalPartB.alive()) Utils::ExtensionMethods::SetParent(_physicalPartB.get(), rigidbodyB->gameObjectPtr(), true);
    // Out of the world at once: their colliders must never meet anything before the end of the frame.
    for (const auto& connector : {_connectorA, _connectorB}) {
        if (!connector.alive()) continue;
        connector->gameObjectPtr()->SetActive(false);
        Engine::Destroy(connector->gameObjectPtr());
    }
    // Comes last because the steps above still read this object's transform, and the halves' world
    // poses were measured and kept while it was in place.
    gameObjectPtr()->SetActive(false);
    Engine::Destroy(gameObjectPtr());
}

Engine::Vector2 JointBlock::JointLocalPosition() const {
    const Engine::Rigidbody2D* attached = _connection.alive() ? _connection->attachedRigidbody() : nullptr;
    // A zero vector stands for no connection, but a joint placed exactly at the body's origin
    // gives the same value. Check Connection() where the difference matters.
    if (!attached) return {};
    return InBodySpace(attached->transform(), transform().position());
}

void JointBlock::ReleaseReferences() {
    // The object references this class declares all pass through this remap, so a new reference
    // field needs its own line here.
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Fortress);
    drop.Remap(_connection);
    drop.Remap(_connectorA);
    drop.Remap(_connectorB);
    drop.Remap(_physicalPartA);
    drop.Remap(_physicalPartB);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::JointBlock);
