/*
 * Checks the asset databases against sample content: how ids become asset names, how race entries
 * are built, cached and dropped, and when they can use static data. Race entries are keyed by race
 * and skin name and linked by parent, and a request that a skin cannot meet goes on to its naked
 * skin and then to a default. Results are compared by pointer, so the tests show that the same
 * cached object comes back and not merely an equal one. The last test changes the shared cache and
 * loading status step by step, so its order matters.
 */
#include "assets/AssetsDb.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/database/HabitatAssets.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "assets/database/StagedSprites.h"
#include "assets/sounds/MaterialAssets.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleContentTest.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::AssetsDatabase::RaceAssets;
using Vexlings::Game::AssetsDatabase::RacesDictionary;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Models::Habitat;
using Vexlings::Models::MaterialType;

using AssetsDbTest = Vexlings::Testing::SampleContentTest;

TEST_F(AssetsDbTest, AssetNamesFollowThePrefixRuleAndResolveInTheShippedBundles) {
    auto& db = ResourceManager::Db();
    // Names are held as std::string because GetAssetName results are stored here before the loop
    // compares them.
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {db.Weapons.GetAssetName(7), "W_7.prefab"},
        {db.WeaponIcons.GetAssetName(7), "W_I_7"},
        {db.Banners.GetAssetName(3), "Banner_3"},
        {db.DefaultHabitats.GetAssetName(Habitat::Farm), "Farm"},
        {db.BuildingBlocks.GetAssetName(12), "BB_12.prefab"},
        {db.BuildingBlockSprites.GetAssetName(12), "BB_12"},
        {db.Materials.GetAssetName(MaterialType::Stone), "Stone"},
        {db.SpecialEffects.GetAssetName("Explosion"), "Explosion.prefab"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);

    EXPECT_TRUE(db.Weapons.Get(7, nullptr, true).alive());
    EXPECT_TRUE(db.BuildingBlocks.Get(201, nullptr, true).alive());
    const auto stages = db.BuildingBlockSprites.Get(201, nullptr, true);
    ASSERT_TRUE(stages.alive());
    // One request for a block id gives a whole set of sprites, three for block 201 in the sample
    // content.
    EXPECT_EQ(stages->Sprites().size(), 3u);
    EXPECT_TRUE(db.DefaultHabitats.Get(Habitat::Farm, nullptr, true)->HabitatSprite.alive());
    // An unknown id gives a dead reference and no exception when the last argument is false.
    EXPECT_FALSE(db.Weapons.Get(999, nullptr, false).alive());
    // Materials without assets of their own sound like the generic one.
    EXPECT_EQ(db.Materials.GetAssets(MaterialType::None).get(), db.Materials.GenericMaterial.get());
    // The fallback above does not register an entry: None still counts as absent after GetAssets
    // has answered for it.
    EXPECT_FALSE(db.Materials.ContainsKey(MaterialType::None));
    EXPECT_TRUE(db.Materials.ContainsKey(MaterialType::Stone));
    EXPECT_EQ(db.Materials.GetAssets(MaterialType::Stone)->Type, MaterialType::Stone);
}

TEST_F(AssetsDbTest, RaceEntriesChainToTheirNakedSkinThenTheGenericOneAndGoWithTheirBundle) {
    auto& races = ResourceManager::Races();
    EXPECT_EQ(races.GetAssets(RacesDictionary::GenericSkin().get()).get(), RacesDictionary::GenericRace.get());
    const auto snow = races.GetAssets("Lions|Snow");
    // A second request for the same key returns the same object, which the check after
    // ConsiderUnloaded relies on.
    EXPECT_EQ(races.GetAssets("Lions|Snow").get(), snow.get());
    ASSERT_TRUE(snow->ParentRace());
    EXPECT_EQ(snow->ParentRace()->RaceName(), "Lions|Naked");
    // The whole chain is Lions|Snow, then Lions|Naked, then GenericRace, whose own parent is null
    // and ends the walk.
    EXPECT_EQ(snow->ParentRace()->ParentRace().get(), RacesDictionary::GenericRace.get());
    EXPECT_EQ(RacesDictionary::XRayView->ParentRace().get(), RacesDictionary::GenericRace.get());
    EXPECT_FALSE(RacesDictionary::GenericRace->ParentRace());
    EXPECT_EQ(snow->SkinAssetBundleName(), "skin_lions_snow");
    EXPECT_EQ(snow->RaceAssetBundleName(), "race_lions");
    EXPECT_EQ(snow->SkinId(), 51);
    EXPECT_FALSE(snow->IsDefaultSkin());
    EXPECT_TRUE(snow->GetSpecialMove(nullptr).alive());

    // Habitats: the skin's own, else its naked skin's, else the race's default one.
    struct Case {
        const char* key;
        vx::ObjectRef<Engine::Sprite> expected;
    };
    // Lions|Snow expects the sprite of the naked skin's bundle, and Turtles|Desert goes one step
    // further, to the default habitat Tropical.
    const Case cases[] = {
        {"Lions|Naked", AssetBundleManager::Load<Engine::Sprite>("skin_lions_naked", "Habitat", nullptr, true)},
        {"Lions|Snow", AssetBundleManager::Load<Engine::Sprite>("skin_lions_naked", "Habitat", nullptr, true)},
        {"Turtles|Desert", ResourceManager::DefaultHabitats().Get(Habitat::Tropical, nullptr, true)->HabitatSprite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto renderer = Engine::SceneObject::Create("Backdrop")->AddComponent<Engine::SpriteRenderer>();
        races.GetAssets(c.key)->SetHabitat(renderer);
        // Without this check a missing expected sprite would be null and would match a renderer
        // that was never given one.
        ASSERT_TRUE(c.expected.alive());
        EXPECT_EQ(renderer->sprite().get(), c.expected.get());
    }

    // Dressing an animal takes the part sprites of the skin's bundle.
    auto head = Engine::SceneObject::Create("Head")->AddComponent<Engine::SpriteRenderer>();
    // The animal type and the body part together pick the sprite: Tall with Head_Dead gives the
    // asset name T_Head_Dead.
    snow->SetAnimalSprites({head}, Vexlings::Models::AnimalType::Tall, Vexlings::Game::Battlefield::Core::AnimalSprite::Head_Dead);
    EXPECT_EQ(head->sprite().get(), AssetBundleManager::Load<Engine::Sprite>("skin_lions_snow", "T_Head_Dead", nullptr, true).get());

    // The entry is found by bundle name, not by key: skin_lions_snow removes Lions|Snow.
    races.ConsiderUnloaded("skin_lions_snow");
    EXPECT_FALSE(races.Contains("Lions|Snow"));
    // snow still refers to the earlier entry, so a different pointer shows that the dictionary
    // built a new one.
    EXPECT_NE(races.GetAssets("Lions|Snow").get(), snow.get()) << "a later request builds a fresh entry";
    // The log is emptied so that the warning looked for below can only come from the next call.
    game->Log().Clear();
    // No entry came from that bundle: the warning names the bundle, its key being unknown.
    races.ConsiderUnloaded("skin_cat_zombie");
    EXPECT_TRUE(game->Log().Contains("Cannot consider unload 'skin_cat_zombie' since it is already not present in RacesDictionary"));
}

// Until the loader has static data the skin id is a stand-in that is not kept and the race is
// refused; data read from the cache files alone (offline play) are enough.
TEST_F(AssetsDbTest, RaceDetailsWaitForTheLoadersStaticData) {
    using Vexlings::Game::Data::GameData;
    using Vexlings::Game::Data::LoadingStatus;
    Vexlings::Models::Caching::Cache::Clear();
    // The entry is fetched once, before any static data exists, and the same object is asked again
    // after each change of state.
    const auto naked = ResourceManager::Races().GetAssets("Lions|Naked");
    EXPECT_EQ(naked->SkinId(), 0);
    EXPECT_THROW(naked->Race(), vx::InvalidOperationException);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    // A filled cache is not enough by itself: while the status is NotLoaded the id stays 0 and
    // Race() still throws.
    GameData::Singleton()->SetStaticDataStatus(LoadingStatus::NotLoaded);
    EXPECT_EQ(naked->SkinId(), 0);
    EXPECT_THROW(naked->Race(), vx::InvalidOperationException);
    GameData::Singleton()->SetStaticDataStatus(LoadingStatus::LoadedFromCacheOnly);
    // The id goes from 0 to 50 on the same entry, which would fail if the earlier 0 had been
    // stored.
    EXPECT_EQ(naked->SkinId(), 50);
    EXPECT_TRUE(naked->IsDefaultSkin());
    EXPECT_EQ(naked->Race()->Name(), "Lions");
}

} // namespace
