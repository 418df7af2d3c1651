// A local match between two people from its set-up to the weapons scene in a real window, with the
// mouse: the match set-up opens the race and skin scene, a click on a race card shows its animals
// and skins, a click on a skin and on the confirm button opens the fortress scene, whose list holds
// only the fortresses the match allows, and a click on a fortress draws its postcard; a double
// click on it then asks for the weapons scene. The side being set up holds every choice. Each scene's
// picture is checked not to be blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/arena/LocalMatchPanel.h"
#include "menus/players/MenuOpponentControl.h"
#include "menus/selection/FortressPreview.h"
#include "menus/selection/FortressSelection.h"
#include "menus/selection/RaceSkinSelection.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponsSelection.h"
#include "models/match/Match.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Weapon.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "menus/framework/BaseMenuScene.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/events/SceneChangeEvents.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
namespace Navigation = Vexlings::Models::Extensions::ModelNavigationExtensions;

class SelectionWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    SelectionWindowTest() : HubWindowTest("Chooser") {}
    using HubWindowTest::ClickOn;
    // A left click on an interface element's centre, through the window's own events.
    void ClickOn(const Engine::SceneObject& element) {
        ASSERT_TRUE(Engine::UiAutomation::IsHittable(element)) << element.name();
        const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
        Click(static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
    }
    // The sample fortresses become the new player's designs, so that they are his to play; the hub
    // stands still once they have come.
    void PrepareDesignsAndHub() {
        ASSERT_TRUE(WaitForLogIn()) << "no log-in";
        ASSERT_TRUE(GiveSampleFortressesAsDesigns()) << "the designs never came";
        BaseMenuScene::ChangeScene(Scene::MainMenu);
        // The splash may load the hub a second time: the hub counts as ready once the same one has
        // stood still, without a scene change, for half a second.
        vx::ObjectRef<BaseMenuScene> hub;
        int still = 0;
        ASSERT_TRUE(RunUntil([&] {
            auto current = BaseMenuScene::Current();
            const bool ready = ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
                               !ExecutionFlow::IsChangingScene();
            still = ready && current == hub ? still + 1 : 0;
            hub = current;
            return still >= 30;
        }, 3000)) << "the hub never got ready";
    }
    // One person's choices, all with the mouse: a race card, its default skin, Confirm; a fortress
    // card double-clicked; three weapon cards double-clicked (they fill the slots), Confirm.
    void ChooseEverything(const Vexlings::Models::Race& race, const std::string& fortress, const std::string& shots) {
        ASSERT_TRUE(SceneSettled(Scene::RaceSkinSelection)) << "no race and skin scene";
        const std::string raceCard = "MenuCanvas/WindowContent/Races/" + race.Name().value();
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Engine::UiAutomation::Find(raceCard)); }, 300)) << "no race cards";
        driver->RunFrames(10);
        ClickOn(raceCard);
        const auto skin = Navigation::GetDefaultSkin(race);
        const std::string skinCard = "MenuCanvas/WindowContent/Skins/" + skin->Name().value();
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Engine::UiAutomation::Find(skinCard)); }, 300)) << "no skins";
        ClickOn(skinCard);
        driver->RunFrames(20);
        ExpectNotBlankAndKeep(shots + "-1-race-and-skin");
        ClickOn("MenuCanvas/WindowContent/Confirm");
        ASSERT_TRUE(SceneSettled(Scene::FortressSelection)) << "no fortress scene";
        const std::string fortressCard = "MenuCanvas/WindowContent/FortressesView/Fortresses/" + fortress;
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Engine::UiAutomation::Find(fortressCard)); }, 300)) << "no fortress cards";
        driver->RunFrames(10);
        ClickOn(fortressCard);
        driver->RunFrames(10);
        ExpectNotBlankAndKeep(shots + "-2-fortress");
        ClickOn(fortressCard);
        ClickOn(fortressCard);
        ASSERT_TRUE(SceneSettled(Scene::WeaponsSelection)) << "no weapons scene";
        driver->RunFrames(20);
        auto* weapons = dynamic_cast<Vexlings::Game::Menu::WeaponsSelection*>(BaseMenuScene::Current().get());
        ASSERT_NE(weapons, nullptr);
        std::vector<vx::ObjectRef<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl>> usable;
        const auto list = weapons->WeaponsPanelList;
        for (int i = 0; i < list->gameObject()->childCount(); ++i)
            if (auto card = list->gameObject()->GetChild(i)->GetComponent<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl>())
                if (Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(card->RelatedEntity().get())) usable.push_back(card);
        ASSERT_GE(usable.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ClickOn(*usable[i]->_weaponButton->gameObjectPtr());
            ClickOn(*usable[i]->_weaponButton->gameObjectPtr());
        }
        driver->RunFrames(30);
        ExpectNotBlankAndKeep(shots + "-3-weapons");
        ASSERT_TRUE(MatchSetup::Config().AreWeaponsConfigured());
        ClickOn(*weapons->_confirmButton->gameObjectPtr());
    }
    bool SceneSettled(Scene scene) {
        return RunUntil([scene] {
            auto current = BaseMenuScene::Current();
            return ExecutionFlow::IsActive(scene) && current.alive() && current->ContentSettled();
        }, 1200);
    }
};

TEST_F(SelectionWindowTest, ALocalTwoPersonSetUpPicksRaceSkinAndFortressWithTheMouse) {
    PrepareDesignsAndHub();
    if (HasFatalFailure()) return;
    const auto player = AuthenticationManager::LoggedInPlayer();
    const auto races = Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*player);
    ASSERT_GE(races.size(), 2u);

    Vexlings::Game::Menu::LocalMatchPanel::PlayLocal(true, true, Vexlings::Models::MatchType::Warfare);
    ASSERT_TRUE(SceneSettled(Scene::RaceSkinSelection)) << "the set-up never opened the race and skin scene";
    const auto setup = MatchSetup::Current();
    ASSERT_TRUE(setup);
    auto* side = setup->MainOpponent();
    ASSERT_EQ(&MatchSetup::Config(), side);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Races/" + races[1]->Name().value())); }, 300))
        << "no race cards";
    driver->RunFrames(10);
    ExpectNotBlankAndKeep("selection-1-races");

    // One race, then another: the side follows the last, in that race's default skin.
    ClickOn("MenuCanvas/WindowContent/Races/" + races[1]->Name().value());
    driver->RunFrames(5);
    const auto chosen = races[0];
    ClickOn("MenuCanvas/WindowContent/Races/" + chosen->Name().value());
    const auto skin = Navigation::GetDefaultSkin(*chosen);
    const std::string skinCard = "MenuCanvas/WindowContent/Skins/" + skin->Name().value();
    ASSERT_TRUE(RunUntil([&] {
        auto card = Engine::UiAutomation::Find(skinCard);
        auto scene = BaseMenuScene::Current();
        return card && scene.alive() && static_cast<Vexlings::Game::Menu::RaceSkinSelection*>(scene.get())->SelectedSkin() == skin;
    }, 300)) << "the race's skins never showed";
    ClickOn(skinCard);
    driver->RunFrames(20);
    EXPECT_EQ(side->Composition()->RaceId, chosen->Id());
    EXPECT_EQ(side->Composition()->SkinId, skin->Id());
    EXPECT_TRUE(side->IsSkinConfigured());
    // The second person's banner, over the scene.
    auto* banner = BaseMenuScene::Current()->OpponentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->RelatedEntity(), MatchSetup::RemoteOpponent());
    EXPECT_EQ(banner->Type(), Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::OpponentOperator::Local);
    ExpectNotBlankAndKeep("selection-2-race-and-skin");

    ClickOn("MenuCanvas/WindowContent/Confirm");
    ASSERT_TRUE(SceneSettled(Scene::FortressSelection)) << "no fortress scene";
    const std::string fortressCard = "MenuCanvas/WindowContent/FortressesView/Fortresses/Gadget Shed";
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Engine::UiAutomation::Find(fortressCard)); }, 300)) << "no fortress cards";
    driver->RunFrames(10);
    ExpectNotBlankAndKeep("selection-3-fortresses");

    // The weapons scene is another screen's: where the build holds none yet, a bare scene of that
    // name stands for it, so that the request is seen to load.
    if (!Engine::SceneManager::IsSceneRegistered(ToString(Scene::WeaponsSelection)))
        Engine::SceneManager::RegisterScene(ToString(Scene::WeaponsSelection), [](Engine::Scene) {});
    std::vector<Scene> requested;
    const vx::Delegate<void(Scene)> onLoad([&](Scene scene) { requested.push_back(scene); });
    ExecutionFlow::SceneChangeEvents::AsyncLoadingStarting += onLoad;
    ClickOn(fortressCard);
    driver->RunFrames(30);
    EXPECT_TRUE(requested.empty()) << "a single click only picks";
    ASSERT_TRUE(side->SelectedFortress());
    EXPECT_EQ(side->SelectedFortress()->Name(), "Gadget Shed");
    EXPECT_TRUE(side->IsSelectedFortressValid());
    auto* scene = static_cast<Vexlings::Game::Menu::FortressSelection*>(BaseMenuScene::Current().get());
    ASSERT_TRUE(scene->FortressPreview.alive());
    EXPECT_EQ(scene->FortressPreview->Fortress()->Name(), "Gadget Shed");
    EXPECT_TRUE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/PreviewHost/FortressPreview/Gadget Shed"))
        << "the postcard's picture";
    ExpectNotBlankAndKeep("selection-4-fortress-preview");

    // A double click on the fortress's card confirms it as the button does.
    ClickOn(fortressCard);
    ClickOn(fortressCard);
    ASSERT_TRUE(RunUntil([&] { return !requested.empty(); }, 300)) << "the double click asked for no scene";
    EXPECT_EQ(requested.front(), Scene::WeaponsSelection);
    EXPECT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::WeaponsSelection); }, 300));
    ExecutionFlow::SceneChangeEvents::AsyncLoadingStarting -= onLoad;
}

// Both people of a local match go through every selection scene with the mouse, the second person
// after the first has confirmed his weapons, and the second confirmation starts the battle through
// the starring screen.
TEST_F(SelectionWindowTest, BothPeopleGoThroughEverySelectionSceneIntoTheBattle) {
    PrepareDesignsAndHub();
    if (HasFatalFailure()) return;
    const auto races = Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*AuthenticationManager::LoggedInPlayer());
    ASSERT_GE(races.size(), 2u);
    Vexlings::Game::Menu::LocalMatchPanel::PlayLocal(true, true, Vexlings::Models::MatchType::Warfare);
    const auto setup = MatchSetup::Current();
    ASSERT_TRUE(setup);
    ChooseEverything(*races[0], "Gadget Shed", "road-left");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return &MatchSetup::Config() == setup->SecondOpponent(); }, 600)) << "the second person never came";
    ChooseEverything(*races[1], "Training Hut", "road-right");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 1800)) << "no battle";
    const auto match = setup->Match();
    ASSERT_TRUE(match && match->LeftComposition && match->RightComposition);
    EXPECT_EQ(match->LeftComposition->RaceId, races[0]->Id());
    EXPECT_EQ(match->RightComposition->RaceId, races[1]->Id());
    EXPECT_EQ(match->LeftComposition->Fortress->Name(), "Gadget Shed");
    EXPECT_EQ(match->RightComposition->Fortress->Name(), "Training Hut");
    EXPECT_TRUE(match->LeftComposition->AreWeaponsConfigured());
    EXPECT_TRUE(match->RightComposition->AreWeaponsConfigured());
    driver->RunFrames(60);
    ExpectNotBlankAndKeep("road-4-starring-or-battle");
}

} // namespace
