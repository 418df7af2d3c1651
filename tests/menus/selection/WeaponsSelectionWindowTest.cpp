// The weapons scene in a real window, with the mouse: a local match of two people sharing the
// device, after a registration at the development backend; each side's player drags weapon icons
// onto the animals' slots (and double-clicks one card), confirms, and the second confirmation
// reaches the Battlefield scene. The pictures are checked not to be blank and are kept when
// VX_SCREENSHOT_DIR names a folder.

#include "menus/selection/WeaponsSelection.h"

#include "backend/AuthenticationManager.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "menus/arena/LocalMatchPanel.h"
#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponSlot.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::WeaponsSelection;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::AnimalType;

class WeaponsSelectionWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    WeaponsSelectionWindowTest() : HubWindowTest("Quartermaster") {}
    static SDL_Point WindowPoint(const Engine::SceneObject& element) {
        const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
        return {static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y)};
    }
    static void PushMotion(SDL_Point point, bool pressed) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = point.x;
        motion.motion.y = point.y;
        motion.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&motion);
    }
    static void PushButton(SDL_Point point, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = point.x;
        e.button.y = point.y;
        SDL_PushEvent(&e);
    }
    // The mouse presses at `from`, moves to `to` a step a frame, and lets go there.
    void DragWithTheMouse(SDL_Point from, SDL_Point to, int steps = 10) {
        PushMotion(from, false);
        driver->RunFrame();
        PushButton(from, true);
        driver->RunFrame();
        for (int i = 1; i <= steps; ++i) {
            PushMotion({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, true);
            driver->RunFrame();
        }
        PushButton(to, false);
        driver->RunFrame();
        driver->RunFrames(2);
    }
    void Click(SDL_Point point) {
        PushMotion(point, false);
        for (const bool down : {true, false}) {
            PushButton(point, down);
            driver->RunFrame();
        }
    }
    // The side being configured chose its race, skin and fortress elsewhere; the weapons scene opens.
    WeaponsSelection* OpenWeaponsScene() {
        EXPECT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }, 900)) << "no set-up started";
        auto& config = MatchSetup::Config();
        Vexlings::Game::ApiProxy::OpponentSetup::AssignRandomComposition(config.Composition(), false,
                                                                        Vexlings::Models::FortressCategory::All, std::nullopt);
        config.SetSelectedWeapons(std::nullopt);
        BaseMenuScene::ChangeScene(Scene::WeaponsSelection);
        WeaponsSelection* scene = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            const auto current = BaseMenuScene::Current();
            scene = dynamic_cast<WeaponsSelection*>(current.get());
            return scene && current->ContentSettled();
        }, 1800)) << "the weapons scene never opened";
        driver->RunFrames(20);
        return scene;
    }
    static std::vector<WeaponControl*> UsableCards(const WeaponsSelection& scene) {
        std::vector<WeaponControl*> cards;
        const auto container = scene.WeaponsPanelList;
        for (int i = 0; i < container->gameObject()->childCount(); ++i)
            if (const auto card = container->gameObject()->GetChild(i)->GetComponent<WeaponControl>())
                if (Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(card->RelatedEntity().get())) cards.push_back(card.get());
        return cards;
    }

};

TEST_F(WeaponsSelectionWindowTest, BothPeopleDragTheirWeaponsOntoTheSlotsAndTheSecondConfirmationStartsTheBattle) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    // A newly registered player designs nothing on this backend.
    ASSERT_TRUE(GiveSampleFortressesAsDesigns()) << "the designs never came";

    // A local match is started from the arena, as its local-match panel does.
    BaseMenuScene::ChangeScene(Scene::Arena);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::Arena) && current.alive() && current->ContentSettled();
    }, 1800)) << "the arena never opened";
    Vexlings::Game::Menu::LocalMatchPanel::PlayLocal(true, true, Vexlings::Models::MatchType::Warfare);
    const auto setup = [] { return MatchSetup::Current(); };

    // The first person drags a weapon onto each slot, one after another, with the mouse.
    auto* scene = OpenWeaponsScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(setup());
    EXPECT_EQ(&MatchSetup::Config(), setup()->MainOpponent());
    auto cards = UsableCards(*scene);
    ASSERT_GE(cards.size(), 3u);
    ExpectNotBlankAndKeep("weapons-1-empty");
    EXPECT_FALSE(scene->_confirmButton->interactable());
    const AnimalType animals[] = {AnimalType::Small, AnimalType::Fat, AnimalType::Tall};
    for (std::size_t i = 0; i < 3; ++i) {
        DragWithTheMouse(WindowPoint(*cards[i]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(animals[i])->gameObjectPtr()));
        ASSERT_TRUE(scene->SlotOf(animals[i])->AssignedWeapon()) << ToString(animals[i]);
        EXPECT_EQ(scene->SlotOf(animals[i])->AssignedWeapon()->Id(), cards[i]->RelatedEntity()->Id());
        EXPECT_EQ(setup()->MainOpponent()->Composition()->WeaponsIds->at(animals[i]), cards[i]->RelatedEntity()->Id());
    }
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("weapons-2-dragged");
    ASSERT_TRUE(scene->_confirmButton->interactable());
    Click(WindowPoint(*scene->_confirmButton->gameObjectPtr()));

    // The second person's turn to choose: the race and skin scene first, then weapons again.
    scene = OpenWeaponsScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&MatchSetup::Config(), setup()->SecondOpponent());
    cards = UsableCards(*scene);
    // One card double-clicked (it goes to Tall), two dragged.
    const SDL_Point doubleClicked = WindowPoint(*cards[2]->_weaponButton->gameObjectPtr());
    Click(doubleClicked);
    Click(doubleClicked);
    ASSERT_TRUE(scene->SlotOf(AnimalType::Tall)->AssignedWeapon()) << "the double click fills Tall first";
    DragWithTheMouse(WindowPoint(*cards[0]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(AnimalType::Small)->gameObjectPtr()));
    DragWithTheMouse(WindowPoint(*cards[1]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(AnimalType::Fat)->gameObjectPtr()));
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("weapons-3-second-side");
    ASSERT_TRUE(setup()->SecondOpponent()->AreWeaponsConfigured());
    Click(WindowPoint(*scene->_confirmButton->gameObjectPtr()));
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 1800)) << "no battle";
    const auto match = setup()->Match();
    ASSERT_TRUE(match && match->LeftComposition && match->RightComposition);
    EXPECT_TRUE(match->LeftComposition->AreWeaponsConfigured());
    EXPECT_TRUE(match->RightComposition->AreWeaponsConfigured());
    driver->RunFrames(120);
    ExpectNotBlankAndKeep("weapons-4-battle");
}

} // namespace
