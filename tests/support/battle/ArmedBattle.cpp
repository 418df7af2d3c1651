/*
 * Equips a hotseat battle with three weapons whose shots share one set of values, so a test can
 * vary a single property and watch the effect. The cache gets a small set of records of its own,
 * and the weapons bundle gets a projectile template for each projectile record. Records and
 * templates meet by id alone, so the ranges in both functions must stay the same. Both have to be
 * in place before the battle starts.
 */
#include "tests/support/battle/ArmedBattle.h"

#include "tests/support/battle/HeadlessBattle.h"

#include "assets/AssetBundleManager.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/text/Format.h"
#include "base/time/TimeSpan.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vexlings::Testing {

namespace {


// Ids the shipped weapons bundle does not hold, so that these templates are the ones found.
constexpr std::int32_t kFirstProjectile = 91;

// Density and friction get plain defaults; a caller that needs others overwrites them on the
// returned record, as is done for stone.
std::shared_ptr<Models::Material> MakeMaterial(std::int32_t id, const std::string& name) {
    auto material = std::make_shared<Models::Material>();
    material->SetId(id);
    material->SetName(name);
    material->Density = 1.0f;
    material->Friction = 0.6f;
    return material;
}

} // namespace

void FillCacheWithArmedWeapons(const ArmedShot& shot, const std::vector<std::string>& projectileBehaviours) {
    std::vector<std::shared_ptr<Models::Weapon>> weapons;
    std::vector<std::shared_ptr<Models::Shot>> shots;
    std::vector<std::shared_ptr<Models::Projectile>> projectiles;
    // Each weapon has one shot and each shot one projectile, chained by id: weapon 1 fires shot 1
    // with projectile 91, and weapon 3 fires shot 3 with projectile 93.
    for (std::int32_t id = 1; id <= 3; ++id) {
        auto weapon = std::make_shared<Models::Weapon>();
        weapon->SetId(id);
        weapon->SetName(vx::Format("Weapon {0}", id));
        // Names the shot record made below in the same pass.
        weapon->ShotsIds = {id};
        weapon->ReloadTime = shot.ReloadTime;
        weapon->StartsUnloaded = shot.StartsUnloaded;
        weapons.push_back(weapon);
        auto record = std::make_shared<Models::Shot>();
        record->SetId(id);
        // Must give the same id as the projectile record below: for id 2 both are 91 + 2 - 1 = 92.
        record->ProjectileId = kFirstProjectile + id - 1;
        record->PowerModifier = shot.PowerModifier;
        record->Delay = shot.Delay;
        record->Deviation = shot.Deviation;
        record->MaxRandomAdditionalDeviation = shot.MaxRandomAdditionalDeviation;
        shots.push_back(record);
        auto projectile = std::make_shared<Models::Projectile>();
        projectile->SetId(kFirstProjectile + id - 1);
        projectile->SetDensityModifier(1.0f);
        projectile->SetDurabilityModifier(1.0f);
        // All three projectiles get the same behaviours, so it makes no difference to them which
        // weapon is fired.
        projectile->Behaviors = projectileBehaviours;
        projectiles.push_back(projectile);
    }
    // The race and skin the armed compositions name, as in the sample data.
    auto race = std::make_shared<Models::Race>();
    race->SetId(ArmedRaceId);
    race->SetName("Chameleons");
    // Race and skin refer to each other by these constants, so the id listed here must be that of
    // the skin record below.
    race->SkinsIds = std::vector<std::int32_t>{ArmedSkinId};
    auto skin = std::make_shared<Models::Skin>();
    skin->SetId(ArmedSkinId);
    skin->SetName("Naked");
    // The block below names material 3, so the stone must keep that id. Its density replaces the
    // 1.0 from MakeMaterial, making it ten times as dense as the other two materials.
    auto stone = MakeMaterial(3, "Stone");
    stone->Density = 10.0f;
    stone->Resistances = {{Models::DamageType::Fire, 0.5f}, {Models::DamageType::Electric, 0.5f}};
    auto block = std::make_shared<Models::Block>();
    block->SetId(12);
    block->SetMaterialId(3);
    block->SetDensityModifier(1.0f);
    block->SetDurabilityModifier(1.0f);
    // Records of an earlier test would otherwise still be there when the new sets go in.
    Models::Caching::Cache::Clear();
    Models::Caching::Cache::Initialize({StaticSet(std::vector{MakeMaterial(1, "Organic"), MakeMaterial(2, "Hard plastic"), stone}),
                                        StaticSet(std::vector{block}), StaticSet(weapons),
                                        StaticSet(shots), StaticSet(projectiles), StaticSet(std::vector{race}),
                                        StaticSet(std::vector{skin})},
                                       {}, true);
}

// With 0 a simple round body is built for each id; any other number takes that projectile from the
// shipped bundle.
void AddProjectileTemplates(std::int32_t shippedProjectile) {
    if (shippedProjectile != 0) {
        // For example, 7 gives "Assets/Vexlings/Projectiles/P_7.prefab".
        const std::string path = vx::Format("Assets/Vexlings/Projectiles/P_{0}.prefab", shippedProjectile);
        vx::ObjectRef<Engine::SceneObject> shipped;
        if (!Game::Utils::AssetBundleManager::TryLoad<Engine::SceneObject>("weapons", path, shipped, nullptr))
            throw std::runtime_error("the weapons bundle holds no " + path);
        // The one loaded object is registered under the paths for 91, 92 and 93, so the three
        // weapons fire the same shipped projectile while their records keep the test's values.
        for (int id = kFirstProjectile; id < kFirstProjectile + 3; ++id)
            Game::Utils::AssetBundleManager::AddAsset("weapons", vx::Format("Assets/Vexlings/Projectiles/P_{0}.prefab", id), shipped);
        return;
    }
    // Each id gets a template of its own, and its path carries the id of the projectile record it
    // belongs to.
    for (int id = kFirstProjectile; id < kFirstProjectile + 3; ++id) {
        auto root = Engine::SceneObject::CreateTemplate(vx::Format("P_{0}", id));
        auto body = root->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(0.5f);
        // Rolls out soon once it has landed.
        body->SetAngularDrag(5.0f);
        root->AddComponent<Engine::CircleCollider2DComponent>()->SetRadius(0.15f);
        // The damageable body first: it must have its total mass when the projectile applies its impulse.
        root->AddComponent<Game::Battlefield::Core::DamageableEntity>();
        root->AddComponent<Game::Battlefield::Core::Projectile>();
        Game::Utils::AssetBundleManager::AddAsset("weapons", vx::Format("Assets/Vexlings/Projectiles/P_{0}.prefab", id), root);
    }
}

bool StartArmedHotseat(HeadlessBattle& battle, const ArmedShot& shot, const std::vector<std::string>& projectileBehaviours) {
    // Records and templates come before Start, so the battle finds its weapons and their
    // projectiles when it is set up. The result tells whether the first live turn was reached, so
    // a test should check it before it fires.
    FillCacheWithArmedWeapons(shot, projectileBehaviours);
    AddProjectileTemplates(shot.ShippedProjectile);
    battle.Start(HeadlessBattle::HotseatRecord());
    return battle.RunToLiveTurn(1);
}

} // namespace Vexlings::Testing
