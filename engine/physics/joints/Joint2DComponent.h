#pragma once
// Base of the joint components: holds the Rigidbody2D on its own object to `connectedBody`, or to
// the world when there is none. Anchors are in the bodies' objects' local spaces, their scale and
// mirror included; without a connected body the connected anchor is a world point. The joint breaks after a step whose reaction exceeds
// breakForce or breakTorque: the object's IPhysicsMessageReceiver components hear OnJointBreak2D and
// the component is destroyed at the end of the frame.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>
#include <limits>

namespace Engine {

class Body2D;
class Joint2D;
class PhysicsScene2D;
class PhysicsWorld2D;
struct JointDef2D;

class Joint2DComponent : public Component {
public:
    Joint2DComponent() = default;
    ~Joint2DComponent() override;

    // Changing the bodies, anchors or collision flag rebuilds the joint.
    const vx::ObjectRef<Rigidbody2D>& connectedBody() const { return _connectedBody; }
    void SetConnectedBody(vx::ObjectRef<Rigidbody2D> body);
    Vector2 anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    // When set, the connected anchor is taken from the anchor's world position when the joint is built.
    bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool value);
    float breakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    float breakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);

    // Read through the setters by the engine's asset types; a copy gets a joint of its own when it
    // is enabled.
    template <class V>
    static void Fields(V& v) {
        v.Link("connectedBody", &Joint2DComponent::_connectedBody);
        v.Value("anchor", &Joint2DComponent::_anchor);
        v.Value("connectedAnchor", &Joint2DComponent::_connectedAnchor);
        v.Value("autoConfigureConnectedAnchor", &Joint2DComponent::_autoConfigureConnectedAnchor);
        v.Value("enableCollision", &Joint2DComponent::_enableCollision);
        v.Value("breakForce", &Joint2DComponent::_breakForce);
        v.Value("breakTorque", &Joint2DComponent::_breakTorque);
    }

    // What the joint applied in the last step; zero while it is not built.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    Rigidbody2D* attachedRigidbody() const;

    // The joint in the physics layer; null until both bodies exist, and after a break.
    Joint2D* handle() const { return _handle; }
    bool isBroken() const { return _broken; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual Joint2D* CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) = 0;
    // Rebuilds the joint with the current settings when it is built.
    void SettingsChanged();

private:
    friend class PhysicsScene2D;
    friend class Rigidbody2D;

    // Builds the joint once its bodies exist; rebuilds it when one of them was replaced.
    void Refresh();
    void ReleaseHandle();

    vx::ObjectRef<Rigidbody2D> _connectedBody;
    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();

    Joint2D* _handle = nullptr;
    // The handle's id, kept apart: the world frees a broken joint during its step, and the scene
    // finds out by looking the id up, never by touching the freed handle.
    PhysicsId _handleId = 0;
    Body2D* _bodyA = nullptr;
    Body2D* _bodyB = nullptr;
    PhysicsScene2D* _scene = nullptr;
    bool _broken = false;
    // attachedRigidbody's answer and the hierarchy version it was found at.
    mutable Rigidbody2D* _attachedRigidbody = nullptr;
    mutable std::uint64_t _rigidbodyFoundAt = ~std::uint64_t{0};
};

} // namespace Engine
