/*
 * Runs a battle against the computer without a window and checks that the head drawn in a preview
 * follows the health of the animal it is tied to. Each test fills the static data and initialises
 * the resources, starts the match and runs it to a live turn, since the animals it needs come from
 * the running battle. Damage is then dealt inside a fixed step and frames run until the preview
 * has caught up. The first test ties one preview to one animal through the tracker directly; the
 * second lets the composition view make the trackers from a player.
 */
#include "menus/players/FaceTracker.h"
#include "menus/players/IngameCompositionControl.h"
#include "models/fortress/Composition.h"
#include "models/player/Player.h"
#include "models/staticdata/Skin.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/VersusComputerMatch.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Battlefield::Core::AnimalSprite;
using Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview;
using Vexlings::Game::Battlefield::GUI::Controls::FaceTracker;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::IngameCompositionControl;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

// The template has to be registered before it can be copied by name. Each call makes a canvas of
// its own as the parent, so several previews can stand in one scene, and the type is set before
// the skin is applied.
vx::ObjectRef<AnimalPreview> MakePreview(AnimalType type) {
    Vexlings::Game::Battlefield::GUI::Controls::AnimalPreviewTemplate::EnsureRegistered();
    auto canvas = Engine::SceneObject::Create("QuitPanel");
    canvas->AddComponent<Engine::RectTransform>();
    auto object = Vexlings::Game::AssetsDatabase::ResourceManager::GetGuiElement(
        Vexlings::Game::Battlefield::GUI::Controls::AnimalPreviewTemplate::TEMPLATE_NAME, canvas.get(), false);
    auto preview = object->GetComponent<AnimalPreview>();
    preview->Animal = type;
    preview->ApplySkin();
    return preview;
}

// The quit panel's previews follow the real animals of a running match: hits move the head down
// its stages, the death shows the dead head and stops the animation.
TEST(FaceTrackerTest, APreviewsHeadFollowsItsBattleAnimalToItsDeath) {
    HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(Core::VersusComputerMatch::Record(1));
    Core::VersusComputerMatch::Begin(1, *Vexlings::Game::ApiProxy::MatchSetup::Current());
    ASSERT_TRUE(battle.RunToLiveTurn(1, 200000));
    // at() throws for a type the side does not have instead of adding an empty entry.
    vx::ObjectRef<Core::Animal> animal = battle.Match()->LeftOpponent()->Animals.at(AnimalType::Fat);
    ASSERT_TRUE(animal.alive());
    auto preview = MakePreview(AnimalType::Fat);
    ASSERT_TRUE(FaceTracker::Create(animal, preview));

    // Read before any hit, as the shares in the rows below and the killing blow are all worked out
    // from it.
    const float full = animal->Material->MaxDurability;
    // A hit as a shot deals it: inside a physics step, the world woken to resolve it.
    const auto Hit = [&](float amount) {
        battle.Game().InFixedStep([&] {
            animal->Material->Damage(amount, DamageType::Explosion);
            Core::PhysicWorld::EnsureAwake(5, "test");
        });
    };
    struct Row {
        float health; // the share of the full health left after this row's hit
        AnimalSprite stage;
    };
    // The rows build on each other, so their order matters: each hit takes the difference between
    // the present health and the wanted share. With a full health of 100 the hits are 20, 30 and
    // 30, leaving 80, 50 and 20.
    for (const Row& row : {Row{0.8f, AnimalSprite::Head_1}, Row{0.5f, AnimalSprite::Head_2}, Row{0.2f, AnimalSprite::Head_3}}) {
        SCOPED_TRACE(row.health);
        Hit(animal->CurrentHealth() - full * row.health);
        // The extra 0.01 absorbs rounding, so the first row waits for a share below 0.81. A wait
        // that runs out is not asserted here; the expectation that follows fails and prints the
        // health reached.
        battle.RunUntil([&] { return animal->CurrentHealthPercentage() < row.health + 0.01f; }, 200);
        EXPECT_EQ(preview->CurrentDamageSprite(), row.stage) << "health " << animal->CurrentHealthPercentage();
        EXPECT_GT(preview->AnimationSpeed(), 0.0f);
    }
    // A fifth of the health is left by now, so a hit of the full amount kills whatever the
    // rounding.
    Hit(full);
    ASSERT_TRUE(battle.RunUntil([&] { return animal->IsDead(); }, 400));
    // The head may change some frames after the animal counts as dead, hence a second wait.
    battle.RunUntil([&] { return preview->CurrentDamageSprite() == AnimalSprite::Head_Dead; }, 200);
    EXPECT_EQ(preview->CurrentDamageSprite(), AnimalSprite::Head_Dead);
    EXPECT_EQ(preview->AnimationSpeed(), 0.0f) << "the animation stops at death";
    EXPECT_FALSE(preview->_animator->enabled());

    // The preview is a live one, so only the empty animal reference can be the cause of the
    // refusal.
    EXPECT_FALSE(FaceTracker::Create({}, preview)) << "a missing animal makes no tracker";
    // The logged-in player is set through a static call and would otherwise outlive this test's
    // battle.
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// The quit panel's composition view of a side: its previews follow that side's own animals.
TEST(FaceTrackerTest, TheQuitPanelsCompositionFollowsTheAnimalsOfItsPlayersSide) {
    HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(Core::VersusComputerMatch::Record(1));
    Core::VersusComputerMatch::Begin(1, *Vexlings::Game::ApiProxy::MatchSetup::Current());
    ASSERT_TRUE(battle.RunToLiveTurn(1, 200000));
    vx::ObjectRef<Core::Opponent> right = battle.Match()->RightOpponent();
    ASSERT_TRUE(right->PlayerInfo);

    auto root = Engine::SceneObject::Create("QuitPanelComposition");
    root->AddComponent<Engine::RectTransform>();
    auto view = root->AddComponent<IngameCompositionControl>();
    // The indices used at the end of the test depend on this order: 1 is the fat animal and 2 the
    // tall one.
    for (AnimalType type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) view->_animalPreviews.push_back(MakePreview(type));
    auto composition = std::make_shared<Vexlings::Models::Composition>();
    // A side without a selected skin falls back to id 0.
    composition->SkinId = right->SelectedSkin ? right->SelectedSkin->Id() : 0;
    battle.RunFrames(2);
    // The composition carries just a skin here; the player's info is what ties the view to the
    // right side.
    view->Show(composition, right->PlayerInfo);
    EXPECT_EQ(view->FaceTrackerCount(), 3u) << "one tracker for each of the right side's animals";

    vx::ObjectRef<Core::Animal> tall = right->Animals.at(AnimalType::Tall);
    battle.Game().InFixedStep([&] {
        // One point more than the health left, so a single hit kills without stopping at the
        // stages between.
        tall->Material->Damage(tall->CurrentHealth() + 1.0f, DamageType::Explosion);
        Core::PhysicWorld::EnsureAwake(5, "test");
    });
    ASSERT_TRUE(battle.RunUntil([&] { return tall->IsDead(); }, 400));
    EXPECT_EQ(view->_animalPreviews[2]->CurrentDamageSprite(), AnimalSprite::Head_Dead);
    EXPECT_EQ(view->_animalPreviews[1]->CurrentDamageSprite(), AnimalSprite::Head_1) << "the other previews are untouched";
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
