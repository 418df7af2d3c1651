/*
 * Computes a block's value from its record and its body, and equips thrown objects with projectile
 * records built on demand. The records live in a static map keyed by material and name, so later
 * calls with the same pair skip the material search and reuse the stored record.
 */
#include "battle/entities/BattleModelsExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "data/Cache.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <map>
#include <memory>

namespace Vexlings::Game::Utils::ModelsExtensions {

namespace {

namespace Navigation = Models::Extensions::ModelNavigationExtensions;

} // namespace

float GetBlockValue(const Models::Block* block, const Battlefield::Core::DamageableEntity* damageableEntityComponent) {
    if (block == nullptr) throw vx::ArgumentNullException("block");
    if (damageableEntityComponent == nullptr) throw vx::ArgumentNullException("damageableEntityComponent");
    const auto material = Navigation::GetMaterial(*block);
    // A block whose material cannot be found is worth 0 and raises no error.
    const float perUnit = material ? material->GetValuePerUnit() : 0.0f;
    // The density modifier counts by half: 1 leaves the value unchanged and 0 halves it. With a
    // value modifier of 2, 3 per unit, durability 100 and density 0.5, the result is 2 * 3 * 100 *
    // 0.75 = 450.
    return block->ValueModifier * perUnit * damageableEntityComponent->MaxDurability * (0.5f * block->DensityModifier() + 0.5f);
}

void InitializeFakeProjectile(Battlefield::Core::Projectile* projectile, const std::string& name, Models::MaterialType material,
                              Battlefield::Core::Opponent* owner) {
    if (projectile == nullptr || projectile->IsDestroyed()) return;
    // Kept for the life of the process: every thrown object of a kind shares one record.
    static std::map<std::string, std::shared_ptr<Models::Projectile>> fakeProjectiles;
    const std::string key = vx::Format("{0}_{1}", Models::ToString(material), name);
    // Indexing inserts an empty entry for a new key. If the search below throws, that entry
    // remains, and the null test makes the next call try again.
    auto& entity = fakeProjectiles[key];
    if (!entity) {
        const auto materials = Models::Caching::Cache::Manager().GetAll<Models::Material>();
        std::shared_ptr<Models::Material> found;
        for (const auto& candidate : materials) {
            if (candidate->Type != material) continue;
            // The loop runs on after the first match so that a second material of the same type is
            // detected.
            if (found) throw vx::InvalidOperationException("Sequence contains more than one matching element");
            found = candidate;
        }
        if (!found) throw vx::InvalidOperationException("Sequence contains no matching element");
        auto made = std::make_shared<Models::Projectile>();
        made->SetDensityModifier(1.0f);
        made->SetDurabilityModifier(1.0f);
        made->SetMaterialId(found->Id());
        made->SetName(name);
        entity = std::move(made);
    }
    // The owner is set on the actor, not on the record, so objects of different sides can share
    // one record.
    projectile->OwnerSide = vx::ObjectRef<Battlefield::Core::Opponent>(owner);
    projectile->SetInfo(entity);
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
