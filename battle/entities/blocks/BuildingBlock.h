#pragma once
// A block of a built fortress on the battlefield, placed on the building grid; it stands for its
// Block record (found from the object's name, or set by the fortress loader) and belongs to the side
// whose fortress it is part of.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/blocks/IInitializableBuildingElement.h"
#include "battle/entities/damage/IDamageableAppearance.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "models/staticdata/Block.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {
class AssetField;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Fortress;
class Opponent;

class BuildingBlock : public Engine::ComponentBase<BuildingBlock, VexlingEntityComponent<Models::Block>>,
                      public IPlayerControlled,
                      public IInitializableBuildingElement,
                      public IDamageableAppearance {
public:
    // Where the block sits relative to its grid cell.
    Engine::Vector2 GridOffset;
    // The side of a block placed on its own; a block of a fortress belongs to the fortress's owner.
    vx::ObjectRef<Opponent> OwnerSide;
    vx::ObjectRef<Core::Fortress> Fortress;
    bool IsInDesignMode = false;

    template <class V>
    static void Fields(V& v) {
        VexlingEntityComponent::Fields(v);
        v.Value("GridOffset", &BuildingBlock::GridOffset);
        v.KeptLink("OwnerSide", &BuildingBlock::OwnerSide);
        v.KeptLink("Fortress", &BuildingBlock::Fortress);
        v.Value("IsInDesignMode", &BuildingBlock::IsInDesignMode);
        v.Kept("ElementId", &BuildingBlock::_elementId);
        v.Value("DamageSteps", &BuildingBlock::_damageSteps, &ReadDamageSteps);
    }
    // The sprites of a template's list, in order.
    static void ReadDamageSteps(const Engine::AssetField& field, std::vector<vx::ObjectRef<Engine::Sprite>>& steps);

    BuildingBlock();
    ~BuildingBlock() override;

    vx::ObjectRef<Opponent> Owner() const override;

    // The block's element id inside its design; 0 until set.
    std::int32_t ElementId() const noexcept { return _elementId; }
    // InvalidOperationException "Id for this block is already assigned" once the id is positive.
    void SetId(std::int32_t id);

    // The sprite shown at damage step k is the (k - 1)-th; steps 0 and 1 show the first.
    const std::vector<vx::ObjectRef<Engine::Sprite>>& DamageSteps() const override { return _damageSteps; }
    void SetDamageSteps(std::vector<vx::ObjectRef<Engine::Sprite>> steps) override { _damageSteps = std::move(steps); }
    // A step without its sprite logs the error and changes nothing, but step 1, which a block
    // without steps is always at.
    void SetDamageStep(int damageStep) override;
    void InitializeBeforeFlipping() override {}
    // Puts the whole block, nested bodies included, on the Stuff layer, registers it with its
    // fortress under its element id (which may change when another element holds it) and activates
    // its custom behaviours. InvalidOperationException "Fortress for this BuildingBlock is missing"
    // without a fortress, except in the item designer.
    void InitializeAfterFlipping() override;

    // Once destroyed: lets go of its destroyed side and fortress.
    void ReleaseReferences() override;

private:
    std::int32_t _elementId = 0;
    std::vector<vx::ObjectRef<Engine::Sprite>> _damageSteps;
    // The first sprite renderer below the block, found once it is built.
    vx::ObjectRef<Engine::SpriteRenderer> _spriteRenderer;
};

} // namespace Vexlings::Game::Battlefield::Core
