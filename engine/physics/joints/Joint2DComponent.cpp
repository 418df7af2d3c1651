#include "engine/physics/joints/Joint2DComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BodyFrame2D.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

Joint2DComponent::~Joint2DComponent() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseHandle(); });
}

void Joint2DComponent::OnEnable() {
    if (!_broken && PhysicsScene2D::Join(*this, _scene)) Refresh();
}

void Joint2DComponent::OnDisable() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseHandle(); });
}

void Joint2DComponent::OnDestroy() { OnDisable(); }

Rigidbody2D* Joint2DComponent::attachedRigidbody() const {
    // Asked for every joint at every step: the object's components are looked through again only
    // after a component joined or left an object (the hierarchy version changes with either).
    const std::uint64_t version = SceneObject::HierarchyVersion();
    if (version != _rigidbodyFoundAt) {
        SceneObject* object = gameObjectPtr();
        _attachedRigidbody = object ? object->GetComponent<Rigidbody2D>().get() : nullptr;
        _rigidbodyFoundAt = version;
    }
    return _attachedRigidbody;
}

void Joint2DComponent::Refresh() {
    if (!_scene || _broken) return;
    Rigidbody2D* own = attachedRigidbody();
    Body2D* bodyA = own ? own->EnsureBody() : nullptr;
    Body2D* bodyB = nullptr;
    // The joint is built between the bodies where their objects stand now: a body made before its
    // object was last moved (a template copy placed and mirrored while inactive) takes its pose first.
    if (bodyA) own->PullTransform();
    if (_connectedBody.alive() && _connectedBody->EnsureBody()) _connectedBody->PullTransform();
    // A connected body that was set and is gone leaves the joint unbuilt rather than pinning the
    // body to the world.
    bool connectedMissing = _connectedBody.has_value() && !_connectedBody.alive();
    if (_connectedBody.alive()) bodyB = _connectedBody->EnsureBody();
    bool ready = bodyA && !connectedMissing && (!_connectedBody.alive() || bodyB);
    if (_handle && ready && bodyA == _bodyA && bodyB == _bodyB) return;
    ReleaseHandle();
    if (!ready) return;
    // Anchors are points of the objects' local spaces; the bodies' frames carry no scale, so the
    // objects' scale (and mirror) goes into the anchors here.
    const Vector2 scaleA = BodyFrame2D::Scale(own->transform());
    const Vector2 scaleB = bodyB ? BodyFrame2D::Scale(_connectedBody->transform()) : Vector2(1.0f, 1.0f);
    const Vector2 anchorA(_anchor.x * scaleA.x, _anchor.y * scaleA.y);
    if (_autoConfigureConnectedAnchor) {
        Vector2 world = bodyA->GetRelativePoint(anchorA);
        Vector2 framePoint = bodyB ? bodyB->GetPoint(world) : world;
        _connectedAnchor = bodyB && scaleB.x != 0.0f && scaleB.y != 0.0f ? Vector2(framePoint.x / scaleB.x, framePoint.y / scaleB.y)
                                                                         : framePoint;
    }
    JointDef2D def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.collideConnected = _enableCollision;
    def.breakForce = _breakForce;
    def.breakTorque = _breakTorque;
    def.localAnchorA = anchorA;
    def.localAnchorB = Vector2(_connectedAnchor.x * scaleB.x, _connectedAnchor.y * scaleB.y);
    def.userObject = this;
    try {
        _handle = CreateHandle(_scene->world(), def);
        _handleId = _handle ? _handle->Id() : 0;
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
        return;
    }
    _bodyA = bodyA;
    _bodyB = bodyB;
}

void Joint2DComponent::ReleaseHandle() {
    if (_handle && _scene) {
        _scene->world().DestroyJoint(_handle);
        ++_scene->_jointChanges;
    }
    _handle = nullptr;
    _bodyA = _bodyB = nullptr;
}

void Joint2DComponent::SettingsChanged() {
    if (!_handle) return;
    ReleaseHandle();
    Refresh();
}

void Joint2DComponent::SetConnectedBody(vx::ObjectRef<Rigidbody2D> body) {
    _connectedBody = std::move(body);
    SettingsChanged();
}

void Joint2DComponent::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    SettingsChanged();
}

void Joint2DComponent::SetConnectedAnchor(Vector2 anchor) {
    _connectedAnchor = anchor;
    _autoConfigureConnectedAnchor = false;
    SettingsChanged();
}

void Joint2DComponent::SetAutoConfigureConnectedAnchor(bool value) {
    _autoConfigureConnectedAnchor = value;
    SettingsChanged();
}

void Joint2DComponent::SetEnableCollision(bool value) {
    _enableCollision = value;
    SettingsChanged();
}

void Joint2DComponent::SetBreakForce(float force) {
    _breakForce = force;
    if (_handle) _handle->SetBreakForce(force);
}

void Joint2DComponent::SetBreakTorque(float torque) {
    _breakTorque = torque;
    if (_handle) _handle->SetBreakTorque(torque);
}

Vector2 Joint2DComponent::reactionForce() const { return _handle ? _handle->ReactionForce() : Vector2(); }
float Joint2DComponent::reactionTorque() const { return _handle ? _handle->ReactionTorque() : 0.0f; }

} // namespace Engine
