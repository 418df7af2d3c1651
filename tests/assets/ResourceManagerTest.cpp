/*
 * Exercises ResourceManager in two set-ups, with a fresh headless game for each test. The first
 * registers a bare manager template and puts small GUI templates into a bundle, which isolates
 * path lookup and copying. The second leaves the registration alone, fills the static-data cache
 * and reads the shipped content through the singleton, calling EnsureFullInitialization before it
 * reads tables, sprites or styles. Templates, bundles and cached data are static state, so each
 * teardown clears what its set-up or tests added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAsset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/text/StyleSheet.h"
#include "utils/graphics/FontVariants.h"
#include "assets/looks/NewsResources.h"
#include "engine/ui/text/RichTextMarkup.h"
#include "engine/ui/text/RichTextStyleSheet.h"
#include "assets/ResourceTemplates.h"
#include "assets/sounds/SoundType.h"
#include "data/Cache.h"
#include "engine/ui/Image.h"
#include "assets/looks/BannerSize.h"
#include "runtime/GameScene.h"
#include "tests/support/data/SampleStaticData.h"
#include "engine/core/scene/SceneObject.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Vexlings::Game::AssetsDatabase::AssetsDb;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Utils::AssetBundleManager;

class ResourceManagerTest : public ::testing::Test {
protected:
    // The manager template is built in code with none of its fields assigned, and is registered
    // once the game exists.
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        auto manager = Engine::SceneObject::CreateTemplate("ResourceManager");
        manager->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", manager);
    }
    // The game ends first, while the templates and bundles are still registered. The static
    // registries are reset next, so that a template such as ConfirmPanel does not carry over into
    // a later test.
    void TearDown() override {
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }

    // Puts a template straight into the GUI bundle under its full path, which callers give in
    // lower case. The returned reference lets a test tell the template from its copy.
    static vx::ObjectRef<Engine::SceneObject> AddGuiTemplate(const std::string& assetPath, const std::string& name) {
        auto root = Engine::SceneObject::CreateTemplate(name);
        AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE, assetPath, root);
        return root;
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// "Popups/ConfirmPanel" has to reach the first path below: the request is lower-cased and gets the
// folder in front and ".prefab" behind.
TEST_F(ResourceManagerTest, GuiElementsAreFoundByTheirLowerCasePathAndCopiedUnderTheTemplatesName) {
    auto panel = AddGuiTemplate("assets/vexlings/gui/dynamicallyloaded/popups/confirmpanel.prefab", "ConfirmPanel");
    // A template that is itself a copy: every "(Clone)" goes, and the blanks around the rest.
    AddGuiTemplate("assets/vexlings/gui/dynamicallyloaded/toast.prefab", " Toast(Clone) ");

    auto parent = Engine::SceneObject::Create("Parent");
    auto copy = ResourceManager::GetGuiElement("Popups/ConfirmPanel", parent.get(), false);
    // Fatal, because the lines after it dereference the copy.
    ASSERT_TRUE(copy.alive());
    EXPECT_NE(copy.get(), panel.get());
    EXPECT_EQ(copy->name(), "ConfirmPanel");
    EXPECT_EQ(copy->parent().get(), parent.get());

    EXPECT_EQ(ResourceManager::GetGuiElement("Toast", nullptr, false)->name(), "Toast");
    // With the last argument true the template itself comes back instead of a copy. The odd
    // capitals show that the case of the request does not matter.
    EXPECT_EQ(ResourceManager::GetGuiElement("POPUPS/confirmPanel", nullptr, true).get(), panel.get());
    // An unknown path raises an exception instead of giving back an empty reference.
    EXPECT_THROW(ResourceManager::GetGuiElement("Missing", nullptr, false),
                 Vexlings::Exceptions::ElementNotFoundException);
}

} // namespace

namespace {

using Vexlings::Game::AssetsDatabase::CompositeSoundType;
using Vexlings::Game::AssetsDatabase::FeatureType;
using Vexlings::Game::AssetsDatabase::SoundType;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Rank;

// The resource manager made from its shipped template.
class ShippedResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Vexlings::Testing::FillCacheWithSampleStaticData();
    }
    // The cache is static and outlives the game, so it is cleared by hand to keep the sample data
    // out of later tests.
    void TearDown() override {
        game.reset();
        Vexlings::Models::Caching::Cache::Clear();
    }
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(ShippedResourceManagerTest, BothStartUpPhasesCompleteWithEveryAlwaysOnBundleLoaded) {
    auto* manager = ResourceManager::Singleton();
    // This status has to be read before EnsureFullInitialization, which moves it on from started
    // to completed.
    EXPECT_EQ(manager->AssetsDbInitializationStatus(), AssetsDb::AssetsDbInitializationStatus::InitializationStarted);
    ResourceManager::EnsureFullInitialization();
    EXPECT_EQ(manager->AssetsDbInitializationStatus(), AssetsDb::AssetsDbInitializationStatus::InitializationCompleted);
    for (const auto& name : AssetBundleManager::AlwaysOnBundles()) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;
    EXPECT_TRUE(manager->TransparentSprite.alive());
    EXPECT_TRUE(ResourceManager::HighlightCircle().alive());
}

// The members the content gives the manager beside its tables: the named styles of rich text (the
// small print among them, drawn smaller), the font variants, the news art, the texts and the
// screenshot settings.
TEST_F(ShippedResourceManagerTest, TheContentGivesTheStylesFontVariantsNewsArtAndScreenshotSettings) {
    ResourceManager::EnsureFullInitialization();
    auto* manager = ResourceManager::Singleton();
    ASSERT_TRUE(manager->TextStyles.alive());
    for (const char* style : {"Popup_Small", "EM", "EM_LIGHT", "LINK", "XP", "Coins", "Gems", "Keys", "Damage", "Impact", "Fire",
                              "Electric", "Explosion", "Heal", "Anger", "Anger_L", "b", "br"})
        EXPECT_TRUE(Engine::RichTextStyleSheet::Find(style).has_value()) << style;
    // The plain word and the styled word land in separate runs, so the first and last can be
    // compared by size. The count check keeps front() and back() off an empty list.
    const auto runs = Engine::RichTextMarkup::Parse("big <style=Popup_Small>small</style>", 60, false, false);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_LT(runs.back().size, runs.front().size) << "the small print is drawn smaller";

    ASSERT_TRUE(manager->FontVariants.alive());
    EXPECT_EQ(manager->FontVariants->Name, "Default");
    // The references are compared by address: the variants must share the manager's own font and
    // material objects, not equal ones.
    EXPECT_EQ(manager->FontVariants->Font.get(), manager->DefaultFont.get());
    EXPECT_EQ(manager->FontVariants->Template.get(), manager->DefaultFontMaterial.get());
    EXPECT_EQ(manager->FontVariants->Variants.size(), 3u);

    ASSERT_TRUE(manager->News().alive());
    using Vexlings::Models::NewsCategory;
    for (const auto category : {NewsCategory::NewRelease, NewsCategory::SpecialOffer, NewsCategory::NewContent,
                                NewsCategory::Tweaks, NewsCategory::Various}) {
        // The name is read with at(), which throws for a missing category, so an absent name fails
        // the test just as an empty one does.
        EXPECT_TRUE(manager->News()->CategoryColors.contains(category)) << vx::EnumToString(category);
        EXPECT_FALSE(manager->News()->CategoryNames.at(category).empty());
    }
    EXPECT_TRUE(manager->CtBytes.empty());
    EXPECT_EQ(manager->ScreenshotKey, Engine::KeyCode::F9);
    EXPECT_FLOAT_EQ(manager->ScreenshotPaddingPercent, 0.05f);
    EXPECT_TRUE(manager->HideGui);
    // The screenshot camera is the editor's to pick; the shipped manager names none.
    EXPECT_FALSE(manager->ScreenshotCameraUsed.alive());
}

TEST_F(ShippedResourceManagerTest, TablesColoursLevelsAndPortraitsAnswerFromTheContent) {
    ResourceManager::EnsureFullInitialization();
    auto* manager = ResourceManager::Singleton();
    // Bronze is the rank whose text colour is adjusted, so the two must differ, while silver's
    // text colour must come back unchanged.
    const auto bronze = ResourceManager::GetRankColor(Rank::Bronze);
    EXPECT_NE(ResourceManager::GetRankTextColor(Rank::Bronze), bronze) << "brightness set to 0.82";
    EXPECT_EQ(ResourceManager::GetRankTextColor(Rank::Silver), ResourceManager::GetRankColor(Rank::Silver));
    EXPECT_TRUE(ResourceManager::GetRankIcon(Rank::Gold, true).alive());
    // A scene can take its level from a feature: BazaarRaces must give the same level as
    // Island_Bazaar, which is 7, while MainMenu gives 0.
    EXPECT_EQ(manager->GetSceneMinLevel(Vexlings::Game::Utils::Scene::MainMenu), 0);
    EXPECT_EQ(manager->GetSceneMinLevel(Vexlings::Game::Utils::Scene::BazaarRaces),
              manager->GetFeatureMinLevel(FeatureType::Island_Bazaar));
    EXPECT_EQ(manager->GetFeatureMinLevel(FeatureType::Island_Bazaar), 7);

    // The composite part selects the clip, so Fire with Start must give the one named FireStart.
    const auto fireStart = ResourceManager::GetAmbientSound(SoundType::Fire, nullptr, CompositeSoundType::Start);
    ASSERT_TRUE(fireStart.alive());
    EXPECT_EQ(fireStart->name(), "FireStart");

    struct Portrait {
        std::int32_t id;
        std::string key;
    };
    // Portrait ids: skin id times ten plus the animal type minus one.
    for (const Portrait& p : {Portrait{511, "Lions_Snow_F"}, Portrait{2, "Generic_Naked_T"}}) {
        // 511 is skin 51 with remainder 1, so animal type value 2; the id 2 is skin 0 with type
        // value 3. The trace puts the id into any failure message.
        SCOPED_TRACE(p.id);
        auto image = Engine::SceneObject::Create("Portrait")->AddComponent<Engine::Image>();
        ResourceManager::SetBannerPortrait(image, p.id, Vexlings::Game::Menu::BannerSize::Small);
        // The expected sprite is looked up directly by key, and the image must hold that same
        // object.
        EXPECT_EQ(image->sprite().get(), ResourceManager::SmallBannerPortraits().Get(p.key, nullptr, true).get());
    }

    for (const auto type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) {
        SCOPED_TRACE(ToString(type));
        const auto& animal = ResourceManager::Animals().at(type);
        // The four body parts come first, then the sprite child that each of them must have.
        for (const char* part : {"Body", "Head", "Fore_Arm", "Back_Arm", "Body/Sprite", "Head/Sprite", "Fore_Arm/Sprite", "Back_Arm/Sprite"})
            EXPECT_TRUE(animal->FindChild(part).alive()) << part;
        const auto placeholder = ResourceManager::GetAnimalPlaceholder(type);
        EXPECT_EQ(placeholder->name(), ToString(type) + " Vexling Placeholder");
    }
    // This lookup is required not to throw; the colour it returns is not compared.
    EXPECT_NO_THROW(ResourceManager::GetWeaponColor(14));
}

} // namespace
