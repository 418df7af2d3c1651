/*
 * Brings the asset database up in two phases and fills its content tables from stored fields. The
 * caller owns the status and passes it by reference; Initialize and EnsureFullInitialization test
 * it on entry and move it one step on, so they must run in that order. Repeating the first throws,
 * while a misplaced second phase logs and returns. ReadAssetFields leaves the status alone and
 * turns text keys into the maps' typed keys.
 */
#include "assets/AssetsDb.h"

#include "assets/AssetBundleManager.h"
#include "menus/mainmenu/Island.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::AssetsDatabase {

void AssetsDb::Initialize(AssetsDbInitializationStatus& status) {
    if (status != AssetsDbInitializationStatus::NotInitialized)
        throw vx::InvalidOperationException(
            vx::Format("AssetsDB is already {0}! Cannot call Initialize() again.", ToString(status)));
    // Made before the races are set up, so that a load begun from there already has its caller
    // object.
    ReplaceMe = Engine::SceneObject::Create("Replace me");
    Engine::DontDestroyOnLoad(ReplaceMe);
    status = AssetsDbInitializationStatus::InitializationStarted;
    Races.Initialize();
}

void AssetsDb::EnsureFullInitialization(AssetsDbInitializationStatus& status) {
    if (status != AssetsDbInitializationStatus::InitializationStarted) {
        Engine::Debug::LogWarning(
            vx::Format("AssetsDB is already {0}! Ignoring 'EnsureFullInitialization()' call.", ToString(status)));
        return;
    }
    Utils::AssetBundleManager::FullyLoadAlwaysOnBundles();
    Materials.Initialize();
    Menu::Island::PreloadBundles();
    Engine::Debug::Log("Resource Manager is now fully initialized");
    status = AssetsDbInitializationStatus::InitializationCompleted;
}

void AssetsDb::ReadAssetFields(Engine::AssetFields& fields) {
    for (auto [name, tableOfName] : {std::pair{"Animals", &Animals}, std::pair{"AnimalPlaceholders", &AnimalPlaceholders}})
        fields.Read(name, [&, table = tableOfName](const Engine::AssetField& f) {
            // A repeated animal replaces the earlier template, and entries already in the table
            // stay, since nothing is cleared first.
            for (const auto& [type, prefab] : f.Entries()) {
                Models::AnimalType animal{};
                if (!TryParse(type, animal, false)) prefab.Fail("'" + type + "' is not an animal type");
                (*table)[animal] = prefab.AsAsset<Engine::SceneObject>();
            }
        });
    // The type needs its namespace here because the member of the same name hides it.
    fields.Read("SpriteOffsets", [&](const Engine::AssetField& f) { SpriteOffsets = f.AsAsset<AssetsDatabase::SpriteOffsets>(); });
    fields.Read("WeaponColors", [&](const Engine::AssetField& f) {
        for (const auto& [id, color] : f.Entries()) {
            std::int32_t weaponId = 0;
            if (!vx::TryParse(id, weaponId)) color.Fail("'" + id + "' is not a weapon id");
            WeaponColors[weaponId] = color.AsColor();
        }
    });
}

} // namespace Vexlings::Game::AssetsDatabase
