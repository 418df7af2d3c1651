// The device's back key in a menu scene, pressed through the engine's input: it closes what lies on
// top first (the top banner's pull-down, then a modal window that closes on outside clicks and
// whose handler agrees) and only then runs the scene's back action, which loads its previous scene.

#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/BaseMenuScene.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/modal/ModalPopup.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::ModalPopup;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class BackKeyTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Engine::SceneManager::RegisterScene("Ranked", [](Engine::Scene) {});
        auto banner = Element("RecapMenu");
        banner->gameObject()->SetActive(false);
        recap = banner->gameObject()->AddComponent<RecapMenu>();
        recap->_draggableBanner = Element("Banner", banner->gameObjectPtr())->gameObject();
        banner->gameObject()->SetActive(true);
        menu = Engine::SceneObject::Create("Menu")->AddComponent<MenuScene>();
        menu->PreviousScene = Scene::Ranked;
    }
    void PressBack() {
        Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::Escape);
        ui->Settle(2);
        RunSeconds(0.4);
    }
    void ShowWindow(ModalPopup::Options options) {
        ModalPopup::ShowPopup(Panel("Window", nullptr, {300, 200})->GetComponent<Engine::RectTransform>().get(), options);
        RunSeconds(0.4);
        ASSERT_TRUE(ModalPopup::IsVisible());
    }

    class MenuScene final : public Engine::ComponentBase<MenuScene, BaseMenuScene> {};
    vx::ObjectRef<RecapMenu> recap;
    vx::ObjectRef<MenuScene> menu;
};

TEST_F(BackKeyTest, TheTopBannerThenTheModalWindowThenTheScene) {
    ShowWindow({});
    RecapMenu::Show();
    ASSERT_TRUE(RecapMenu::IsVisible());

    PressBack();
    EXPECT_FALSE(RecapMenu::IsVisible());
    EXPECT_TRUE(ModalPopup::IsVisible()) << "only the pull-down closes";

    PressBack();
    EXPECT_FALSE(ModalPopup::IsVisible());
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));

    // A window that stays open on outside clicks, or whose handler refuses, holds the key.
    ModalPopup::Options fixed;
    fixed.CloseWhenClickingOutside = false;
    ShowWindow(fixed);
    PressBack();
    EXPECT_TRUE(ModalPopup::IsVisible());
    ModalPopup::HidePopup();
    RunSeconds(0.4);

    ModalPopup::Options refusing;
    int asked = 0;
    refusing.HandleOverlayClick = [&asked] {
        ++asked;
        return false;
    };
    ShowWindow(refusing);
    PressBack();
    EXPECT_TRUE(ModalPopup::IsVisible());
    EXPECT_GE(asked, 1);
    ModalPopup::Singleton()->OverlayClickHandlerFunction = nullptr;
    ModalPopup::HidePopup();
    RunSeconds(0.4);
    ASSERT_FALSE(ModalPopup::IsVisible());

    // Nothing on top: the scene goes back to its previous scene.
    PressBack();
    EXPECT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::Ranked); }, 30));
}

// The help advisor takes the key first: a hint that moves on with it takes it; one that does not
// holds the key, unless the scene lets it through.
TEST_F(BackKeyTest, TheHelpAdvisorTakesTheKeyFirst) {
    using Vexlings::Game::Battlefield::GUI::Hint;
    using Vexlings::Game::Battlefield::GUI::Riruva;
    RecapMenu::Show();
    auto holding = Engine::SceneObject::Create("HoldingHint")->AddComponent<Hint>();
    holding->Message = "Look at the banner first";
    holding->ProceedOnBaloonClick = false;
    Riruva::Show(holding.get());
    RunSeconds(1.0);
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    PressBack();
    EXPECT_TRUE(RecapMenu::IsVisible()) << "the hint holds the key";
    EXPECT_TRUE(Riruva::IsHintBeingShown());
    menu->ProceedWithBackButtonLogicWhenRiruvaIsHolding = true;
    PressBack();
    EXPECT_FALSE(RecapMenu::IsVisible()) << "the scene lets the key through";

    RecapMenu::Show();
    Riruva::Close();
    RunSeconds(1.0);
    auto moving = Engine::SceneObject::Create("MovingHint")->AddComponent<Hint>();
    moving->Message = "Tap to go on";
    Riruva::Show(moving.get());
    RunSeconds(1.0);
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    PressBack();
    EXPECT_TRUE(RecapMenu::IsVisible()) << "the advisor took the key to move on";
    RunSeconds(1.0);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
}

// Keys the scene binds run their actions each time they go down, one failing action leaving the
// others to run; a second binding of a key replaces the first with a warning.
TEST_F(BackKeyTest, KeysTheSceneBindsRunTheirActions) {
    std::vector<Engine::KeyCode> ran;
    menu->RegisterKeyAction(Engine::KeyCode::F1, [](Engine::KeyCode) { throw std::runtime_error("broken"); });
    menu->RegisterKeyAction(Engine::KeyCode::F1, [&ran](Engine::KeyCode key) { ran.push_back(key); });
    EXPECT_EQ(game->Log().Count("Another action linked to"), 1);
    menu->RegisterKeyAction(Engine::KeyCode::F2, [](Engine::KeyCode) { throw std::runtime_error("broken"); });
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::F2);
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::F1);
    ui->Settle(2);
    EXPECT_EQ(ran, std::vector<Engine::KeyCode>{Engine::KeyCode::F1});
    menu->UnregisterKeyAction(Engine::KeyCode::F1);
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::F1);
    ui->Settle(2);
    EXPECT_EQ(ran.size(), 1u);
}

} // namespace
