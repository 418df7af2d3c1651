/*
 * Turns the physics engine's trigger messages into a list of held bodies, and that list into one
 * status. Enter and stay messages add a body once its collider covers the connector, and stay and
 * exit messages take it off. Each real change to the list runs RefreshConnectionStatus, which
 * compares this connector with the one Awake linked to it, recolours the sprite, raises the event
 * and lets the other end recompute. Awake has to run in the Workshop scene first, since the
 * comparison between the two ends depends on its link.
 */
#include "battle/entities/blocks/JointConnectionDetector.h"

#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/JointBlock.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Bodies, not colliders, are what the list holds, so a block with several colliders under one body
// counts once and does not look like an overlap.
Engine::Rigidbody2D* BodyAbove(const Engine::Component* collider) {
    if (!collider) return nullptr;
    const auto body = collider->GetComponentInParent<Engine::Rigidbody2D>();
    return body.get();
}

bool OnBuildingBlock(const Engine::Component* collider) {
    return collider && collider->GetComponentInParent<BuildingBlock>().alive();
}

} // namespace

void JointConnectionDetector::Awake() {
    // Connections are looked at only where fortresses are designed.
    if (Utils::ExecutionFlow::ActiveScene() != Utils::Scene::Workshop) return;
    // Written straight to the field, so neither the sprite's colour nor the event is touched at
    // start. In other scenes the status stays Undefined.
    _status = JointConnectionStatus::NotConnected;
    const auto joint = GetComponentInParent<JointBlock>();
    if (joint.alive()) {
        // The search starts at the joint, so it finds this connector as well and has to skip it.
        // The first other one found becomes the link.
        for (const auto& connector : joint->GetComponentsInChildren<JointConnectionDetector>(true)) {
            if (connector.get() != this) {
                _linkedConnector = connector;
                break;
            }
        }
    }
    // A missing link is logged, not thrown: the connector goes on working, but it can no longer
    // reach SameAsOtherConnector.
    if (!_linkedConnector.alive())
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
                                        "Unable to find linked connector for {0} ({1})", gameObjectPtr()->name(),
                                        joint.alive() ? joint->gameObjectPtr()->name() : std::string())),
                                    this);
}

// Raises no event by itself; listeners hear of a change through RefreshConnectionStatus.
void JointConnectionDetector::SetStatus(JointConnectionStatus status) {
    if (status == _status) return;
    _status = status;
    if (_designModeSprite.alive())
        _designModeSprite->SetColor(status == JointConnectionStatus::Connected ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1));
}

vx::ObjectRef<Engine::Rigidbody2D> JointConnectionDetector::ConnectedBody() const {
    // None and several both give an empty reference, so the other end's comparison can match only
    // when exactly one body is held here.
    return _connectedBodies.size() == 1 ? _connectedBodies.front() : vx::ObjectRef<Engine::Rigidbody2D>();
}

void JointConnectionDetector::AddConnectedBlock(Engine::Rigidbody2D* body) {
    if (!body) return;
    // Stay messages repeat while colliders touch, so a body already held must not be added twice:
    // a second entry would read as MultipleOverlapping.
    if (std::any_of(_connectedBodies.begin(), _connectedBodies.end(), [body](const auto& held) { return held.get() == body; })) return;
    _connectedBodies.emplace_back(body);
    RefreshConnectionStatus(true);
}

void JointConnectionDetector::RemoveConnectedBlock(Engine::Rigidbody2D* body) {
    const auto held = std::find_if(_connectedBodies.begin(), _connectedBodies.end(), [body](const auto& b) { return b.get() == body; });
    // A body that was not held causes no refresh, so callers may pass any body that leaves.
    if (held == _connectedBodies.end()) return;
    _connectedBodies.erase(held);
    RefreshConnectionStatus(true);
}

// Example: A holds block X and B now gains X. B finds X at A and becomes SameAsOtherConnector,
// then calls A with notifyOther false, and A finds X at B and takes the same status. The false
// keeps the two ends from calling each other back and forth.
void JointConnectionDetector::RefreshConnectionStatus(bool notifyOther) {
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (auto i = _connectedBodies.size(); i-- > 0;)
        if (!_connectedBodies[i].alive() || !_connectedBodies[i]->gameObjectPtr()->activeInHierarchy())
            _connectedBodies.erase(_connectedBodies.begin() + static_cast<std::ptrdiff_t>(i));
    JointConnectionStatus status = JointConnectionStatus::Connected;
    if (_connectedBodies.empty()) status = JointConnectionStatus::NotConnected;
    else if (_connectedBodies.size() > 1) status = JointConnectionStatus::MultipleOverlapping;
    else if (_linkedConnector.alive() && _linkedConnector->ConnectedBody().get() == _connectedBodies.front().get())
        status = JointConnectionStatus::SameAsOtherConnector;
    if (status == _status) return;
    SetStatus(status);
    // Raised after the new status is stored, so a listener that asks for Status() reads the new
    // value.
    Utils::ExtensionMethods::SafeInvoke(ConnectedObjectChanged, this);
    if (notifyOther && _linkedConnector.alive()) _linkedConnector->RefreshConnectionStatus(false);
}

bool JointConnectionDetector::IsConnectionOk(const Engine::Collider2DComponent* collider) const {
    if (!collider || !_collider.alive()) return false;
    return Utils::Geometry2dExtensions::IsFullyContained(_collider.get(), collider, 0.0f, true);
}

void JointConnectionDetector::CheckForNewCollision(Engine::Collider2DComponent* collider) {
    // The null test must stay first, as the layer is read through the collider.
    if (!collider || collider->gameObjectPtr()->layer() != gameObjectPtr()->layer()) return;
    if (!IsConnectionOk(collider) || !OnBuildingBlock(collider)) return;
    AddConnectedBlock(BodyAbove(collider));
}

void JointConnectionDetector::OnTriggerEnter2D(Engine::Collider2DComponent* other) { CheckForNewCollision(other); }

// Enter comes at first touch, when the block may cover the connector only in part. The stay
// message catches a block that slides into full cover later, and lets go of a held one that slides
// out of it while still touching.
void JointConnectionDetector::OnTriggerStay2D(Engine::Collider2DComponent* other) {
    if (!OnBuildingBlock(other)) return;
    Engine::Rigidbody2D* body = BodyAbove(other);
    if (!body) return;
    const bool held = std::any_of(_connectedBodies.begin(), _connectedBodies.end(), [body](const auto& b) { return b.get() == body; });
    if (!held) CheckForNewCollision(other);
    else if (!IsConnectionOk(other)) RemoveConnectedBlock(body);
}

void JointConnectionDetector::OnTriggerExit2D(Engine::Collider2DComponent* other) {
    // A body that still covers the connector through another collider is added again by that
    // collider's next stay message.
    if (Engine::Rigidbody2D* body = BodyAbove(other)) RemoveConnectedBlock(body);
}

void JointConnectionDetector::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_collider);
    drop.Remap(_designModeSprite);
    drop.Remap(_linkedConnector);
    // Emptied without a refresh, so teardown raises no status change.
    _connectedBodies.clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::JointConnectionDetector);
