/*
 * Ties a placed block to its fortress, its side and its look. Initialization after flipping finds
 * the sprite renderer, sets the layer, exchanges the element id with the fortress and activates
 * the custom behaviours last, so that with a fortress they start on a registered block. The damage
 * sprites come from the template's fields and are picked by step number.
 */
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
#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

BuildingBlock::BuildingBlock() = default;
BuildingBlock::~BuildingBlock() = default;

// A living side set on the block itself wins over the fortress's owner; with no living fortress
// the block's own reference is returned, whether set or not.
vx::ObjectRef<Opponent> BuildingBlock::Owner() const {
    if (OwnerSide.alive() || !Fortress.alive()) return OwnerSide;
    return Fortress->Owner;
}

void BuildingBlock::SetId(std::int32_t id) {
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

void BuildingBlock::ReadDamageSteps(const Engine::AssetField& field, std::vector<vx::ObjectRef<Engine::Sprite>>& steps) {
    steps.clear();
    // Every item keeps its place in the list, because the position decides which damage step it
    // serves.
    for (const auto& item : field.Items()) steps.push_back(item.AsAsset<Engine::Sprite>());
}

void BuildingBlock::SetDamageStep(int damageStep) {
    // Step 3 reads index 2; the clamp keeps step 0 from becoming -1, which as an unsigned size
    // would be huge and miss the first sprite.
    const std::size_t index = static_cast<std::size_t>(std::max(0, damageStep - 1));
    if (index < _damageSteps.size()) {
        if (!_spriteRenderer) _spriteRenderer = gameObjectPtr()->GetComponentInChildren<Engine::SpriteRenderer>();
        if (_spriteRenderer) _spriteRenderer->SetSprite(_damageSteps[index]);
        return;
    }
    if (damageStep == 1) return;
    // The exception is built for the log and not thrown, so a missing sprite does not interrupt
    // the caller.
    Engine::Debug::LogException(std::make_exception_ptr(vx::InvalidOperationException(vx::Format(
                                    "This entity ({0}) does not contain a sprite for damage step #{1}", gameObjectPtr()->name(), damageStep))),
                                this);
}

void BuildingBlock::InitializeAfterFlipping() {
    Engine::SceneObject* object = gameObjectPtr();
    _spriteRenderer = object->GetComponentInChildren<Engine::SpriteRenderer>();
    if (Fortress.alive()) {
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(object, Utils::Layers::Stuff);
        // The id is assigned directly because SetId would refuse to replace one that is already
        // positive.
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
    drop.Remap(_spriteRenderer);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::BuildingBlock);
