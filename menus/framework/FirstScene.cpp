/*
 * Connects the parts of the game at program start. FirstScene::Register is the entry point: it
 * sets up the engine's layers, has RegisterSubsystems hand over asset types and hook answers, and
 * then registers scene builders under their scene names. Little of the game runs at that moment,
 * because start-up steps, hook answers and scene builders are mostly stored as functions and
 * called later. The start-up steps wait for the start detector, which the splash scene's builder
 * adds. New registrations belong in RegisterSubsystems if programs without the first scene need
 * them too.
 */
#include "menus/matchmaking/FriendMatchInvitationGump.h"
#include "menus/framework/FirstScene.h"

#include "battle/core/MatchPrompts.h"
#include "menus/bazaar/recap/RecapMenu.h"

#include "assets/AssetBundleManager.h"
#include "assets/GameAssetTypes.h"
#include "assets/SingletonTemplateSource.h"
#include "backend/AdsManager.h"
#include "backend/FacebookManager.h"
#include "backend/MatchLogUpload.h"
#include "battle/core/BattleAssetTypes.h"
#include "battle/interface/InterfaceAssetTypes.h"
#include "battle/core/SimulationHookAnswers.h"
#include "battle/interface/BattleDisplayPanels.h"
#include "battle/interface/MatchPromptBoxes.h"
#include "data/GameData.h"
#include "data/versioned/VersionedApiSet.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/LinkManager.h"
#include "menus/startup/StartUpScenes.h"
#include "menus/framework/PushNotificationReactions.h"
#include "menus/framework/SessionHookAnswers.h"
#include "battle/core/BattlefieldScene.h"
#include "menus/arena/Arena.h"
#include "menus/arena/RandomMatchPanel.h"
#include "menus/selection/WeaponsSelection.h"
#include "menus/friends/MatchMakingMenuScene.h"
#include "menus/selection/FortressSelection.h"
#include "menus/selection/RaceSkinSelection.h"
#include "menus/ranked/Ranked.h"
#include "menus/mainmenu/LevelUpPanel.h"
#include "menus/mainmenu/MainMenuScene.h"
#include "menus/players/PlayerViewAssetTypes.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/MatchStartHooks.h"
#include "menus/matchmaking/LoadingScriptTemplate.h"
#include "menus/players/IngamePlayerBannerTemplate.h"
#include "menus/matchmaking/MatchStartingPanel.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/geometry/Layers.h"
#include "utils/logging/VexlingsLogHandler.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

#include <memory>

namespace Vexlings::Game::Utils {

namespace {

// Fills the four stages of the start-up sequence and only stores them; none runs here. The lambdas
// capture nothing, so they stay valid after this function returns.
void RegisterStartUpSteps() {
    StartUpHooks steps;
    // Logging is enabled before anything else in the sequence, so messages of the later stages
    // already pass through the game's log handler.
    steps.First = [] {
        VexlingsLogHandler::Enable();
        Battlefield::GUI::GuiExtensions::RegisterWithRuntime();
    };
    steps.Monetization = [] { ApiProxy::AdsManager::InitializeMonetization(); };
    steps.Configuration = [] { RemoteConfig::Initialize(); };
    steps.Last = [] {
        auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<>>([] { Engine::Debug::Log("Facebook Manager initialized"); });
        ApiProxy::FacebookManager::Singleton()->EnsureIsInitialized(callbacks);
        // Runs as soon as EnsureIsInitialized returns, whether or not the Facebook callback has
        // been called by then; that callback does nothing but write a log line.
        AnalyticsExtensions::StartMarketingSdk();
    };
    StartUpHooks::Register(std::move(steps));
}

// Answers the runtime's scene hooks with the menu classes, so that code calling the hooks can
// change scene or open a link without depending on the menus.
void RegisterSceneChanges() {
    SceneHooks scenes;
    scenes.ChangeScene = [](Scene scene) { Menu::BaseMenuScene::ChangeScene(scene); };
    scenes.SceneUnloaded = [] { AssetBundleManager::PerformAssetsUnloadingAndPreloading(); };
    // A link of a text is a web address or a deep link: the link manager tells them apart.
    scenes.OpenDeepLink = [](const std::string& link) { Menu::LinkManager::OpenLink(link); };
    // The action is taken by value and moved on, so the caller's function object need not outlive
    // the call.
    scenes.CallWhenSceneIsReady = [](std::function<void()> action) { Menu::BaseMenuScene::CallWhenSceneIsReady(std::move(action)); };
    SceneHooks::Register(std::move(scenes));
}

// Answers the model hooks: saving the news, and the profile and preparation of the online bot.
void RegisterModelAnswers() {
    ModelHooks models;
    models.PersistNews = [] {
        // The instance check comes before Singleton, so a request to persist while no game data
        // exists does nothing. Missing news is skipped in the same way.
        if (Data::GameData::IsCurrentlyInstanced())
            if (auto* news = Data::GameData::Singleton()->News()) news->PersistUpdatedData();
    };
    // Reads the first entry of the fake opponents, so that list must hold at least one profile
    // when the hook is called.
    models.OnlineBotProfile = [] { return GlobalSettings::FakeOpponents()[0]; };
    models.PrepareOnlineBot = [] { ApiProxy::LobbyClient::GetBotPlayer(0); };
    ModelHooks::Register(std::move(models));
}

} // namespace

// Each call stores types or answers for later use, and no scene is needed for it. Register calls
// this before registering any scene, while other programs may call it on its own.
void FirstScene::RegisterSubsystems() {
    AssetsDatabase::GameAssetTypes::Register();
    AssetsDatabase::SingletonTemplateSource::Register();
    Battlefield::Core::BattleAssetTypes::Register();
    Battlefield::GUI::InterfaceAssetTypes::Register();
    Menu::PlayerViewAssetTypes::Register();
    Battlefield::Core::SimulationHookAnswers::Register();
    Battlefield::GUI::MatchPromptBoxes::Register();
    Battlefield::GUI::BattleDisplayPanels::Register();
    Menu::LoadingScriptTemplate::RegisterWithBattle();
    Battlefield::GUI::Controls::EntityMapped::IngamePlayerBannerTemplate::RegisterWithBattle();
    Menu::MainMenuScene::RegisterAssetTypes();
    Menu::LevelUpPanel::RegisterWithAccounts();
    // The first function is the top banner's toggle: it returns false without acting when there is
    // no recap menu, and otherwise flips its visibility and returns true. The second reports
    // whether the recap is showing.
    Battlefield::Core::MatchPrompts::RegisterTopBanner(
        {[] {
             if (!Menu::RecapMenu::IsCurrentlyInstanced()) return false;
             if (Menu::RecapMenu::IsVisible()) Menu::RecapMenu::Hide();
             else Menu::RecapMenu::Show();
             return true;
         },
         [] { return Menu::RecapMenu::IsVisible(); }});
    ApiProxy::MatchLogUpload::Register();
    // The three answers show the match-starting panel, hide it, and close the recap menu. The last
    // ignores its float argument and hides the recap only when an instance exists and is visible.
    Utils::MatchStartHooks::Register(
        {[](std::int32_t opponentId, std::int32_t firstOfStreak) { Menu::MatchStartingPanel::Show(opponentId, firstOfStreak); },
         [](float timeToWait, bool destroy) { return Menu::MatchStartingPanel::Hide(timeToWait, destroy); },
         [](float) {
             if (Menu::RecapMenu::IsCurrentlyInstanced() && Menu::RecapMenu::IsVisible()) Menu::RecapMenu::Hide();
         }});
    Menu::SessionHookAnswers::Register();
    Menu::PushNotificationReactions::Register();
    Menu::FriendMatchInvitationGump::RegisterWithLobby();
    Menu::RandomMatchPanel::RegisterWithLobby();
    // The last three calls register the lambdas defined at the top of this file, which join
    // several subsystems and so belong to none of them.
    RegisterStartUpSteps();
    RegisterSceneChanges();
    RegisterModelAnswers();
}

// Order matters here: layers first, then subsystems, then scenes, so that a builder run by the
// engine finds layer masks, asset types and hooks in place.
void FirstScene::Register(bool withSplashController) {
    // The engine's layer table carries the game's layer names and collision matrix before any scene
    // asks for a mask or builds a body.
    RegisterEngineLayerNames();
    ApplyLayerCollisionMatrix();
    // Every class the content may hold is known before the first bundle is read.
    RegisterSubsystems();
    // The flag is captured by value because the engine may run the builder after Register has
    // returned. With false, the scene holds just the ExecutionFlow object and its start detector.
    Engine::SceneManager::RegisterScene(ToString(Scene::QuarnetSplashScreen), [withSplashController](Engine::Scene) {
        auto holder = Engine::SceneObject::Create("ExecutionFlow");
        holder->AddComponent<ExecutionCycleStartDetector>();
        // Woken after the start detector, whose waking runs the start-up sequence first.
        if (withSplashController) {
            Menu::BaseMenuScene::CreateMenuCanvas();
            Menu::StartUpScenes::BuildSplash();
        }
    });
    // These scenes supply their own builders; the splash, Loading and Maintenance scenes are built
    // from lambdas here because their content comes from StartUpScenes.
    Menu::MainMenuScene::RegisterScene();
    Menu::Arena::RegisterScene();
    Menu::WeaponsSelection::RegisterScene();
    Menu::MatchMakingMenuScene::RegisterScene();
    Menu::RaceSkinSelection::RegisterScene();
    Menu::FortressSelection::RegisterScene();
    Menu::Ranked::RegisterScene();
    Battlefield::Core::BattlefieldScene::Register();
    Engine::SceneManager::RegisterScene(ToString(Scene::Loading), [](Engine::Scene) {
        Menu::BaseMenuScene::CreateMenuCanvas();
        Menu::StartUpScenes::BuildLoading();
    });
    // Unlike the splash and Loading builders, this one creates no menu canvas before calling
    // StartUpScenes.
    Engine::SceneManager::RegisterScene(ToString(Scene::Maintenance), [](Engine::Scene) { Menu::StartUpScenes::BuildMaintenance(); });
}

} // namespace Vexlings::Game::Utils
