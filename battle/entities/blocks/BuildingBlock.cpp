#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/behaviours/CustomBehaviourActivation.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"

#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

BuildingBlock::BuildingBlock() = default;
BuildingBlock::~BuildingBlock() = default;

vx::ObjectRef<Opponent> BuildingBlock::Owner() const {
    if (OwnerSide.alive() || !Fortress.alive()) return OwnerSide;
    return Fortress->Owner;
}

void BuildingBlock::SetId(std::int32_t id) {
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

void BuildingBlock::InitializeAfterFlipping() {
    Engine::SceneObject* object = gameObjectPtr();
    if (Fortress.alive()) {
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(object, Utils::Layers::Stuff);
        _elementId = Fortress->RegisterBuildingElement(_elementId, object);
    } else if (Utils::ExecutionFlow::ActiveScene() != Utils::Scene::ItemDesigner) {
        throw vx::InvalidOperationException("Fortress for this BuildingBlock is missing");
    }
    if (auto entity = object->GetComponent<DamageableEntity>()) Utils::ExtensionMethods::ActivateCustomBehaviours(entity.get());
}

void BuildingBlock::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(OwnerSide);
    drop.Remap(Fortress);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::BuildingBlock);
