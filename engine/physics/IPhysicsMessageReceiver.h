#pragma once
// Notifications of the 2D physics for components: a component that also derives from this interface
// hears, after each fixed step, of the contacts, trigger overlaps and joint breaks of its object.

namespace Engine {

class Collider2DComponent;
class Joint2DComponent;
struct Collision2D;

// Collision and trigger messages go to the components of the collider's object and, when the
// collider is attached to a Rigidbody2D on another object, to that object's components too. A joint
// break goes to the components of the joint's object. Disabled components hear them as well.
class IPhysicsMessageReceiver {
public:
    virtual ~IPhysicsMessageReceiver() = default;

    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    // Whether OnCollisionStay2D does anything: stay reports reach no object none of whose receivers
    // hear them (resting contacts report at every step). Asked again only when a component joins or
    // leaves an object, so the answer must not change.
    virtual bool HearsCollisionStay2D() const { return true; }
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    // `other` is the collider on the far side of the overlap; null when it was destroyed before the
    // report was delivered (exits only).
    virtual void OnTriggerEnter2D(Collider2DComponent* other) {}
    virtual void OnTriggerStay2D(Collider2DComponent* other) {}
    virtual void OnTriggerExit2D(Collider2DComponent* other) {}
    // The joint is already out of the simulation; its component is destroyed at the end of the frame.
    virtual void OnJointBreak2D(Joint2DComponent* brokenJoint) {}
};

} // namespace Engine
