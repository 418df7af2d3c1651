#pragma once
// A joint of a built fortress: it stands for its Joint record and links the two bodies of its
// fortress that its link ids name (element id x 100, plus child index + 1 for a body on a direct
// child of the element, or 0 for the element's own body). The template carries the physics joint,
// the joint's two visible halves and its two connectors; connecting moves a copy of the physics
// joint onto the first body, connected to the second, so the pair is held where the joint sits
// (a hinge's limits taken from its halves' angles and following the fortress's mirror, its motor
// as strong as the record allows), with the record's break limits and a damage handler that wears
// and breaks it; each half goes onto its body, and the connectors and the joint's object go.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/blocks/IInitializableBuildingElement.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/MaterialType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Joint2DComponent;
class Rigidbody2D;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Fortress;
class JointConnectionDetector;
class Opponent;

class JointBlock : public Engine::ComponentBase<JointBlock, VexlingEntityComponent<Models::Joint>>,
                   public IPlayerControlled,
                   public IInitializableBuildingElement {
public:
    // Where the joint sits relative to its grid cell.
    Engine::Vector2 GridOffset;
    vx::ObjectRef<Core::Fortress> Fortress;
    bool IsInDesignMode = false;
    // The link ids of the linked bodies; 0 when not linked.
    std::int32_t LinkedBodyA = 0;
    std::int32_t LinkedBodyB = 0;
    // The joint's material, for its sounds.
    Models::MaterialType Material = Models::MaterialType::Generic;
    // The joint's adjustable setting: a hinge's opening angle in degrees, applied to its second
    // half once the joint is placed.
    float ParametrizedSettingValue = 0.0f;
    // The strongest motor a hinge gets: the record's moving-parts strength times this.
    static constexpr float MAX_MOVING_PARTS_STRENGTH = 20.0f;

    template <class V>
    static void Fields(V& v) {
        VexlingEntityComponent::Fields(v);
        v.Value("GridOffset", &JointBlock::GridOffset);
        v.KeptLink("Fortress", &JointBlock::Fortress);
        v.Value("IsInDesignMode", &JointBlock::IsInDesignMode);
        v.Value("LinkedBodyA", &JointBlock::LinkedBodyA);
        v.Value("LinkedBodyB", &JointBlock::LinkedBodyB);
        v.Value("Material", &JointBlock::Material);
        v.Value("ParametrizedSettingValue", &JointBlock::ParametrizedSettingValue);
        v.Link("ConnectorA", &JointBlock::_connectorA);
        v.Link("ConnectorB", &JointBlock::_connectorB);
        v.Link("PhysicalPartA", &JointBlock::_physicalPartA);
        v.Link("PhysicalPartB", &JointBlock::_physicalPartB);
        v.Value("AnchorsCenter", &JointBlock::_anchorsCenter);
        v.Value("DefaultPositionPartB", &JointBlock::_defaultPositionPartB);
        v.Value("DefaultAnglePartB", &JointBlock::_defaultAnglePartB);
        v.Kept("Initialized", &JointBlock::_initialized);
        v.Kept("ElementId", &JointBlock::_elementId);
        v.KeptLink("Connection", &JointBlock::_connection);
    }

    JointBlock();
    ~JointBlock() override;

    // The joint's element id inside its design; 0 until set.
    std::int32_t ElementId() const noexcept { return _elementId; }
    // InvalidOperationException "Id for this block is already assigned" once the id is positive.
    void SetId(std::int32_t id);

    vx::ObjectRef<Opponent> Owner() const override;

    // The link id's parts: the element id, and the child index of the body (none: the element's own).
    static std::int32_t LinkedElementId(std::int32_t linkId) noexcept { return linkId / 100; }
    static std::optional<std::int32_t> LinkedChildIndex(std::int32_t linkId) noexcept {
        const std::int32_t rest = linkId % 100;
        return rest == 0 ? std::nullopt : std::optional<std::int32_t>(rest - 1);
    }
    static std::int32_t MakeLinkId(std::int32_t elementId, std::optional<std::int32_t> childIndex) noexcept {
        return elementId * 100 + (childIndex ? *childIndex + 1 : 0);
    }
    // The rigid body the link id names in the fortress; none (logged) for an element or body that
    // is not there, none without a log for a link id of 0 or less.
    vx::ObjectRef<Engine::Rigidbody2D> GetConnectedBody(std::int32_t linkId) const;

    // Attaches the joint to the bodies of LinkedBodyA and LinkedBodyB in its fortress: a copy of the
    // template's physics joint goes onto body A, connected to body B, anchored at the joint's place,
    // breaking at the record's pull and torque resistances, with a JointDamageHandler on body A;
    // half A goes onto body A's object and half B onto body B's, where they stand, and the
    // connectors and the joint's own object are destroyed. A hinge's limits are the template's
    // less the angle its halves already open by, its motor's torque the record's moving-parts
    // strength x MAX_MOVING_PARTS_STRENGTH (0 without one). A link that names no body is logged
    // and leaves the joint unlinked: the rest of the fortress still loads. InvalidOperationException
    // when the joint has no fortress or no physics joint.
    void InitializeConnections();
    // A hinge's second half back in its default pose, then turned about the anchors' centre by the
    // opening angle (the other way on a joint mirrored on one axis); only once placed.
    void ApplyMovingPartsSetting();
    // The opening angle, stored and applied.
    void SetParametrizedSettingValue(float degrees);
    // Whether the joint is mirrored on x, on y (false once destroyed).
    bool FlipX() const;
    bool FlipY() const;
    const vx::ObjectRef<JointConnectionDetector>& ConnectorA() const noexcept { return _connectorA; }
    const vx::ObjectRef<JointConnectionDetector>& ConnectorB() const noexcept { return _connectorB; }
    const vx::ObjectRef<Engine::SceneObject>& PhysicalPartA() const noexcept { return _physicalPartA; }
    const vx::ObjectRef<Engine::SceneObject>& PhysicalPartB() const noexcept { return _physicalPartB; }
    // Both connectors hold one block each: the designer accepts the joint.
    bool IsConnectionValid() const;
    // The joint's place in the local space of the body its physics joint sits on.
    Engine::Vector2 JointLocalPosition() const;
    // The physics joint that holds the bodies; none before InitializeConnections.
    const vx::ObjectRef<Engine::Joint2DComponent>& Connection() const noexcept { return _connection; }

    void InitializeBeforeFlipping() override {}
    // Puts the joint on the Stuff layer and registers it with its fortress (its element id may
    // change when another element holds it). InvalidOperationException "Fortress for this
    // JointBlock is missing" without a fortress, except in the item designer.
    void InitializeAfterFlipping() override;

    void ReleaseReferences() override;

private:
    std::int32_t _elementId = 0;
    vx::ObjectRef<Engine::Joint2DComponent> _connection;
    vx::ObjectRef<JointConnectionDetector> _connectorA;
    vx::ObjectRef<JointConnectionDetector> _connectorB;
    vx::ObjectRef<Engine::SceneObject> _physicalPartA;
    vx::ObjectRef<Engine::SceneObject> _physicalPartB;
    // In the joint's local space: the point half B turns about.
    Engine::Vector2 _anchorsCenter;
    // Half B's local pose before any opening.
    Engine::Vector3 _defaultPositionPartB;
    float _defaultAnglePartB = 0.0f;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::Core
