/*
 * Checks how a preview's head image, animator and body material react to health and tint changes,
 * on a copy taken from the registered interface template. The fixture starts the headless scene,
 * then fills the data cache and initializes the assets before a preview is made. Expected heads
 * come from the generic race's own sprite setter, run on a separate image, so the tests compare
 * sprite pointers and need no sprite names.
 */
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "data/Cache.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::AssetsDatabase::RacesDictionary;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::Core::AnimalSprite;
using Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview;
using Vexlings::Models::AnimalType;

// A preview laid out as the interface templates lay it out: the four part images and an animator
// below it, drawn with the shipped race art.
class AnimalPreviewTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
    }
    void TearDown() override {
        // The cache is reached through static calls and not owned by the fixture, so it is emptied
        // here to keep this test's data out of the next one.
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    // A copy of the preview's interface template, as the screens place it.
    vx::ObjectRef<AnimalPreview> MakePreview() {
        // The lookup below goes by template name, so the template has to be registered first.
        Vexlings::Game::Battlefield::GUI::Controls::AnimalPreviewTemplate::EnsureRegistered();
        auto object = ResourceManager::GetGuiElement(Vexlings::Game::Battlefield::GUI::Controls::AnimalPreviewTemplate::TEMPLATE_NAME,
                                                     SceneCanvas().get(), false);
        auto preview = object->GetComponent<AnimalPreview>();
        // HeadSprite asks for the same animal; the two must stay equal or the sprite comparisons
        // fail.
        preview->Animal = AnimalType::Tall;
        return preview;
    }
    // The sprite the skin gives the head at that stage.
    static const Engine::Sprite* HeadSprite(AnimalSprite stage) {
        auto image = Engine::SceneObject::Create("Reference")->AddComponent<Engine::Image>();
        RacesDictionary::GenericRace->SetAnimalSpecificSprite(image, AnimalType::Tall, stage);
        return image->sprite().get();
    }
};

TEST_F(AnimalPreviewTest, TheHeadFollowsTheHealthAndTheAnimationStopsOnDeath) {
    auto preview = MakePreview();
    preview->ApplySkin();
    ASSERT_EQ(preview->Skin(), RacesDictionary::GenericRace) << "a preview never given a skin shows the generic race";
    auto head = preview->Part(AnimalSprite::Head_1);
    ASSERT_TRUE(head.alive());
    auto animator = preview->_animator;
    ASSERT_TRUE(animator.alive()) << "the first animator below the preview";
    EXPECT_TRUE(animator->enabled());

    ASSERT_NE(HeadSprite(AnimalSprite::Head_1), nullptr);
    // If both stages shared one sprite, the comparisons in the loop could pass with a head that
    // never changes.
    ASSERT_NE(HeadSprite(AnimalSprite::Head_1), HeadSprite(AnimalSprite::Head_Dead)) << "the art has a head per stage";
    struct Row {
        float health;
        AnimalSprite stage;
    };
    // Health falls from row to row: 0.7 still keeps the first head, 0.5 and 0.2 move on one stage
    // each, and 0.0 alone gives the dead head and stops the animator.
    for (const Row& row : {Row{1.0f, AnimalSprite::Head_1}, Row{0.7f, AnimalSprite::Head_1}, Row{0.5f, AnimalSprite::Head_2},
                           Row{0.2f, AnimalSprite::Head_3}, Row{0.0f, AnimalSprite::Head_Dead}}) {
        SCOPED_TRACE(row.health);
        preview->SetCurrentHealthPercent(row.health);
        EXPECT_EQ(preview->CurrentDamageSprite(), row.stage);
        EXPECT_EQ(head->sprite().get(), HeadSprite(row.stage));
        EXPECT_EQ(animator->enabled(), row.health > 0.0f) << "the animation runs until death";
    }
    EXPECT_EQ(preview->AnimationSpeed(), 0.0f);

    // Setting the same stage again changes nothing.
    head->SetSprite({});
    // The loop ended at 0.0, so the stage stays Head_Dead. The sprite emptied above would be
    // filled again if the setter redrew an unchanged stage.
    preview->SetCurrentHealthPercent(0.0f);
    EXPECT_FALSE(head->sprite().alive());
}

TEST_F(AnimalPreviewTest, ATintSetWhileInactiveIsAppliedWhenThePreviewBecomesActive) {
    auto preview = MakePreview();
    preview->ApplySkin();
    auto body = preview->Part(AnimalSprite::Body);
    const auto defaultMaterial = body->material();
    preview->gameObject()->SetActive(false);
    preview->SetColorTint(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(body->material().get(), defaultMaterial.get());
    // Activation is the one step between the two material checks, so the new material must come
    // from it.
    preview->gameObject()->SetActive(true);
    EXPECT_NE(body->material().get(), defaultMaterial.get());
}

} // namespace
