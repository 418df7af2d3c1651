#pragma once
// A joint of a built fortress: it stands for its Joint record and links the two bodies of its
// fortress whose element ids it names. The template carries the physics joint; connecting moves a
// copy of it onto the first body, connected to the second, so the pair is held where the joint sits
// (a hinge's limits and motor following the fortress's mirror).

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/IInitializableBuildingElement.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "models/staticdata/Joint.h"

#include "base/ObjectRef.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace Engine {
class Joint2DComponent;
}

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
    // The element ids of the linked bodies; 0 when not linked.
    std::int32_t LinkedBodyA = 0;
    std::int32_t LinkedBodyB = 0;
    // The joint's adjustable setting (a hinge's, for example).
    float ParametrizedSettingValue = 0.0f;

    JointBlock();
    JointBlock(const JointBlock& other);
    ~JointBlock() override;

    // The joint's element id inside its design; 0 until set.
    std::int32_t ElementId() const noexcept { return _elementId; }
    // InvalidOperationException "Id for this block is already assigned" once the id is positive.
    void SetId(std::int32_t id);

    vx::ObjectRef<Opponent> Owner() const override;

    // Attaches the joint to the bodies of LinkedBodyA and LinkedBodyB in its fortress: a copy of the
    // template's physics joint goes onto body A, connected to body B, anchored at the joint's place.
    // InvalidOperationException naming the id when a linked body is not in the fortress, or when the
    // joint has no fortress or no physics joint.
    void InitializeConnections();
    // The physics joint that holds the bodies; none before InitializeConnections.
    const vx::ObjectRef<Engine::Joint2DComponent>& Connection() const noexcept { return _connection; }

    void InitializeBeforeFlipping() override {}
    void InitializeAfterFlipping() override {}

    void ReleaseReferences() override;

private:
    std::int32_t _elementId = 0;
    vx::ObjectRef<Engine::Joint2DComponent> _connection;
};

} // namespace Vexlings::Game::Battlefield::Core
