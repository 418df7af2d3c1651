#pragma once
// One of the two connectors of a joint in the fortress designer: it watches which blocks' bodies
// fully cover it and tells whether it holds exactly one block, none, several, or the very block its
// joint's other connector holds; the designer accepts a joint only when both ends are connected.
// Outside the designer it does nothing, and a joint loaded for a battle destroys it when linked.

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "base/types/Enum.h"
#include "engine/core/Component.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Collider2DComponent;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class JointConnectionDetector final : public Engine::ComponentBase<JointConnectionDetector>, public Engine::IPhysicsMessageReceiver {
public:
    VX_ENUM_IN_CLASS(JointConnections, std::uint8_t, A, B);
    VX_ENUM_IN_CLASS(JointConnectionStatus, std::uint8_t, Undefined, NotConnected, Connected, MultipleOverlapping, SameAsOtherConnector);

    // Which end of its joint it is.
    JointConnections Connector = JointConnections::A;
    // Raised with the connector when its status changes.
    vx::Event<JointConnectionDetector*> ConnectedObjectChanged;

    template <class V>
    static void Fields(V& v) {
        v.Link("Collider", &JointConnectionDetector::_collider);
        v.Link("DesignModeSprite", &JointConnectionDetector::_designModeSprite);
        v.Value("Connector", &JointConnectionDetector::Connector);
        v.KeptLink("LinkedConnector", &JointConnectionDetector::_linkedConnector);
    }

    JointConnectionDetector() = default;

    JointConnectionStatus Status() const noexcept { return _status; }
    // A change to Connected marks the connector green, any other change red.
    void SetStatus(JointConnectionStatus status);
    const vx::ObjectRef<JointConnectionDetector>& LinkedConnector() const noexcept { return _linkedConnector; }
    // The body held when exactly one is.
    vx::ObjectRef<Engine::Rigidbody2D> ConnectedBody() const;
    const vx::ObjectRef<Engine::Collider2DComponent>& Collider() const noexcept { return _collider; }

    // Each refreshes the status, and the other connector's, when it changes what is held.
    void AddConnectedBlock(Engine::Rigidbody2D* body);
    void RemoveConnectedBlock(Engine::Rigidbody2D* body);
    // Drops what is gone or inactive, then: none held NotConnected, several MultipleOverlapping, one
    // that the other connector holds SameAsOtherConnector, else Connected; a change is raised and,
    // with notifyOther, the other connector refreshes once.
    void RefreshConnectionStatus(bool notifyOther);
    // A collider of a building block on the connector's layer that fully covers it adds its body.
    void CheckForNewCollision(Engine::Collider2DComponent* collider);
    // Whether the connector lies fully inside the collider united with its object's other colliders.
    bool IsConnectionOk(const Engine::Collider2DComponent* collider) const;

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2DComponent* other) override;
    void OnTriggerStay2D(Engine::Collider2DComponent* other) override;
    void OnTriggerExit2D(Engine::Collider2DComponent* other) override;
    bool HearsCollisionStay2D() const override { return false; }

    void ReleaseReferences() override;

private:
    vx::ObjectRef<Engine::Collider2DComponent> _collider;
    vx::ObjectRef<Engine::SpriteRenderer> _designModeSprite;
    vx::ObjectRef<JointConnectionDetector> _linkedConnector;
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _connectedBodies;
    JointConnectionStatus _status = JointConnectionStatus::Undefined;
};

} // namespace Vexlings::Game::Battlefield::Core
