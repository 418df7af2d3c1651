#pragma once
// A joint of a built fortress: it stands for its Joint record and links the two bodies of its
// fortress that its link ids name (element id x 100, plus child index + 1 for a body on a direct
// child of the element, or 0 for the element's own body). The template carries the physics joint;
// connecting moves a copy of it onto the first body, connected to the second, so the pair is held
// where the joint sits (a hinge's limits and motor following the fortress's mirror), with the
// record's break limits and a damage handler that wears and breaks it.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/blocks/IInitializableBuildingElement.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/MaterialType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Joint2DComponent;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Fortress;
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
    // The joint's adjustable setting (a hinge's, for example).
    float ParametrizedSettingValue = 0.0f;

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
    // breaking at the record's pull and torque resistances, with a JointDamageHandler on body A. A
    // link that names no body is logged and leaves the joint unlinked: the rest of the fortress
    // still loads. InvalidOperationException when the joint has no fortress or no physics joint.
    void InitializeConnections();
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
};

} // namespace Vexlings::Game::Battlefield::Core
