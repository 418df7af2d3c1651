/*
 * Checks which sprites and colours end up on a banner design card and which face and id a portrait
 * icon gets. Cards are assembled by hand from plain image panels, given a banner record from the
 * cache, and then compared with the sprites the resource manager hands out for the same design.
 * Colours are compared as the HSV values held by each layer's material, not as image colours. The
 * icon test uses one icon for three animals in turn and compares its face with the small portrait
 * collection.
 */
#include "menus/players/BannerControl.h"
#include "menus/players/PortraitIcon.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/BannerElements.h"
#include "data/Cache.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Skin.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "base/errors/Exception.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BannerControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PortraitIcon;
using Vexlings::Game::Menu::BannerSize;
using Vexlings::Models::AnimalType;

// Design cards and portrait icons drawn with the shipped art from the sample static data.
class BannerControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The sample records go into the cache before the resource manager is initialised, and both
    // must be in place before a test looks up a design or a skin.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
    }
    void TearDown() override {
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    // Builds a card the way a template would: the size and all four layers are assigned before the
    // first frame runs, so the control finds its references set when it wakes. Each secondary
    // layer is a child of its main layer.
    vx::ObjectRef<BannerControl> Card(BannerSize size) {
        auto root = Element("Card", nullptr, {120, 150});
        auto card = root->gameObject()->AddComponent<BannerControl>();
        card->_bannerSize = size;
        card->_background = Panel("Background", root->gameObjectPtr());
        card->_backgroundSecondary = Panel("BackgroundSecondary", card->_background->gameObjectPtr());
        card->_foreground = Panel("Foreground", root->gameObjectPtr());
        card->_foregroundSecondary = Panel("ForegroundSecondary", card->_foreground->gameObjectPtr());
        game->RunFrames(2);
        return card;
    }
    // Without a material the result is a zero vector, so a layer that was never coloured shows up
    // as a failed comparison instead of a dead reference being used.
    static Engine::Vector3 HsvOf(const vx::ObjectRef<Engine::Image>& image) {
        return image->material().alive() ? GuiExtensions::GetHsvShaderValues(*image->material()) : Engine::Vector3{};
    }
};

TEST_F(BannerControlTest, ADesignCardShowsEveryLayerOfItsSizeInTwoColours) {
    auto design = ResourceManager::GetBannerElements(1, nullptr);
    ASSERT_FALSE(design->HasSecondaryBackground()) << "design 1 has no secondary layers: the card still shows them";
    struct Row {
        const char* name;
        BannerSize size;
        vx::ObjectRef<Engine::Sprite> background, backgroundSecondary, foreground, foregroundSecondary;
    };
    // The expected sprites are read from the design itself, so the rows differ only in which set,
    // large or small, the card has to pick for its size.
    const Row rows[] = {
        {"large", BannerSize::Large, design->MainBackground(), design->SecondaryBackground(), design->MainForeground(),
         design->SecondaryForeground()},
        {"small", BannerSize::Small, design->SmallMainBackground(), design->SmallSecondaryBackground(),
         design->SmallMainForeground(), design->SmallSecondaryForeground()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto card = Card(row.size);
        card->SetRelatedEntity(Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Banner>(1));
        game->RunFrame();
        EXPECT_EQ(card->_background->sprite().get(), row.background.get());
        EXPECT_EQ(card->_foreground->sprite().get(), row.foreground.get());
        // The pointers are compared as they are, so a secondary sprite that the design lacks must
        // be lacking on the card too.
        EXPECT_EQ(card->_backgroundSecondary->sprite().get(), row.backgroundSecondary.get());
        EXPECT_EQ(card->_foregroundSecondary->sprite().get(), row.foregroundSecondary.get());
        EXPECT_TRUE(card->_backgroundSecondary.alive()) << "a design card never drops a layer";

        // The four channels differ between the two colours, so a layer painted with the wrong one
        // is noticed. The main colour belongs to the main background and foreground, the secondary
        // colour to the two nested layers.
        const Engine::Color main(0.2f, 0.5f, 0.3f, 0.5f), secondary(0.8f, 0.1f, 0.1f, 1.0f);
        card->SetBannerColor(main, secondary);
        const auto hsv = [](Engine::Color c) { return GuiExtensions::ToHsv(Vexlings::Game::Utils::HsbColor(c)); };
        EXPECT_EQ(HsvOf(card->_background), hsv(main));
        EXPECT_EQ(HsvOf(card->_foreground), hsv(main));
        EXPECT_EQ(HsvOf(card->_backgroundSecondary), hsv(secondary));
        EXPECT_EQ(HsvOf(card->_foregroundSecondary), hsv(secondary));
    }
}

TEST_F(BannerControlTest, APortraitIconIsTheSmallFaceOfItsSkinAndAnimalAndNamedByItsPortraitId) {
    auto skin = Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Skin>(51);
    ASSERT_TRUE(skin);
    auto icon = Panel("Icon")->gameObject()->AddComponent<PortraitIcon>();
    icon->_animalFace = icon->gameObject()->GetComponent<Engine::Image>();
    // Before Initialize there is no portrait: PortraitId answers with an empty optional, while Id,
    // which has to return a number, throws. A null skin is refused with an exception as well.
    EXPECT_FALSE(icon->PortraitId().has_value());
    EXPECT_THROW((void)icon->Id(), vx::InvalidOperationException);
    EXPECT_THROW(icon->Initialize(nullptr, AnimalType::Fat), vx::ArgumentNullException);

    struct Row {
        AnimalType type;
        std::int32_t id;
    };
    // The expected ids are ten times the skin id plus a digit for the animal: skin 51 gives 510
    // for Small, 511 for Fat and 512 for Tall. The same icon is initialised again for each row, so
    // each pass must replace the id and face of the one before.
    for (const Row& row : {Row{AnimalType::Small, 510}, Row{AnimalType::Fat, 511}, Row{AnimalType::Tall, 512}}) {
        SCOPED_TRACE(row.id);
        icon->Initialize(skin, row.type);
        EXPECT_EQ(icon->PortraitId(), row.id);
        EXPECT_EQ(icon->Id(), row.id);
        EXPECT_EQ(icon->AnimalType(), row.type);
        const auto [collection, key] = ResourceManager::GetPortraitCollection(*skin, row.type, BannerSize::Small);
        // Comparing addresses shows that the small size selects the shared small collection
        // itself, not merely one with equal contents.
        EXPECT_EQ(collection, &ResourceManager::SmallBannerPortraits());
        EXPECT_EQ(icon->_animalFace->sprite().get(), collection->Get(key, nullptr, true).get()) << key;
        // Needed beside the comparison above, which would also hold if the collection and the icon
        // both had no sprite.
        EXPECT_NE(icon->_animalFace->sprite().get(), nullptr);
    }
}

} // namespace
