#include "menus/mainmenu/MainMenuScene.h"

#include "menus/framework/DeepLink.h"
#include "menus/mainmenu/FreeRacesPopup.h"
#include "menus/mainmenu/InvalidFortressesPanel.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/NewsPopup.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/PushNotificationsReceiver.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "battle/presentation/Tutorial.h"
#include "models/economy/Reward.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/CallbacksExecutionQueue.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/RestExtensions.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <vector>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::CallbacksExecutionQueue;
using Utils::CallbacksExtensions;
using Utils::ExecutionFlow;
using Utils::Scene;

const bool g_resetHooked = (Engine::Loop::AddResetHook([] { MainMenuScene::ResetForNewRun(); }), true);

// The rewards the server granted reach the player's record one by one; one that cannot be taken
// is logged and the others still count.
void ConsumeRewards(std::vector<Models::Reward>& rewards) {
    for (auto& reward : rewards) {
        try {
            ApiProxy::AuthenticationManager::ConsumeReward(&reward);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

} // namespace

void MainMenuScene::ResetForNewRun() noexcept {
    _alreadyCheckedForNews = false;
    _alreadyCheckedForInvitationRewards = false;
}

void MainMenuScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::MainMenu), [](Engine::Scene) {
        CreateMenuCanvas();
        Engine::SceneObject::Create("MainMenuScene")->AddComponent<MainMenuScene>();
    });
}

void MainMenuScene::RegisterAssetTypes() {
    static const bool registered = [] {
        Engine::AssetTypes::RegisterComponent<Island>("Island");
        Engine::AssetTypes::RegisterComponent<MainMenuZone>("MainMenuZone");
        return true;
    }();
    (void)registered;
}

void MainMenuScene::InitializeOnAwake() {
    const Scene previous = ExecutionFlow::PreviousScene();
    _firstTimeShown = previous == Scene::Loading || previous == Scene::QuarnetSplashScreen;
    if (_firstTimeShown) _appearingTime = 1.5f;
}

void MainMenuScene::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    if (!_firstTimeShown && Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(IslandSections::WholeIsland);
    // No start-up pop-up runs while the tutorial is not finished.
    if (!Battlefield::Tutorial::CheckForCompletion()) return;
    QueueStartUpSteps();
}

void MainMenuScene::QueueStartUpSteps() {
    _serialExecutionQueue = std::make_unique<CallbacksExecutionQueue>(Scene::MainMenu);
    CallbacksExecutionQueue& queue = *_serialExecutionQueue;
    vx::ObjectRef<MainMenuScene> self(this);
    queue.StartAfterPrevious(CallbacksExecutionQueue::RoutineStep(
        vx::Delegate<Utils::Coroutines::StepSequence<EmptyArgument>(EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>)>(
            [self](EmptyArgument argument, std::shared_ptr<Callbacks<EmptyArgument>> callbacks) {
                return self->WaitForPushNotificationsHandling(argument, std::move(callbacks));
            })));
    if (!_alreadyCheckedForNews)
        queue.StartAfterPrevious([](Handler callbacks) {
            NewsPopup::CheckForNewsToShow(std::move(callbacks));
            _alreadyCheckedForNews = true;
        });
    if (!_alreadyCheckedForInvitationRewards)
        queue.StartAfterPrevious([](Handler callbacks) {
            CheckForInvitationRewards(std::move(callbacks));
            _alreadyCheckedForInvitationRewards = true;
        });
    queue.StartAfterPrevious([](Handler callbacks) { HandlePendingNotifications(std::move(callbacks)); });
    if (_firstTimeShown)
        queue.StartAfterPrevious([](Handler callbacks) { InvalidFortressesPanel::ShowIfNeeded(std::move(callbacks)); });
    queue.StartAfterPrevious([](Handler callbacks) { ApiProxy::AuthenticationManager::CheckAccountStrength(std::move(callbacks)); });
    queue.StartAfterPrevious([](Handler callbacks) { FreeRacesPopup::ShowIfNeeded(std::move(callbacks)); });
    queue.StartAfterPrevious(CallbacksExecutionQueue::RoutineStep(
        vx::Delegate<Utils::Coroutines::StepSequence<EmptyArgument>(EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>)>(
            [self](EmptyArgument argument, std::shared_ptr<Callbacks<EmptyArgument>> callbacks) {
                return self->ShowTipOfTheDayIfNeeded(argument, std::move(callbacks));
            })));
}

Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> MainMenuScene::WaitForPushNotificationsHandling(
    EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) {
    if (!ApiProxy::PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications()) co_return;
    while (ApiProxy::PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications()) co_yield Utils::Coroutines::NextStep{};
    // The notification led somewhere: nothing else pops up on this visit.
    if (_serialExecutionQueue) _serialExecutionQueue->Abort();
    const double until = Engine::Time::unscaledTimeAsDouble() + 1.0;
    while (Engine::Time::unscaledTimeAsDouble() < until) co_yield Utils::Coroutines::NextStep{};
}

void MainMenuScene::CheckForInvitationRewards(Handler callbacks) {
    auto received = CallbacksExtensions::WrapNew<std::vector<Models::Reward>>(callbacks);
    received->AddSuccessWithResultHandler(
        [callbacks](std::vector<Models::Reward> rewards) {
            ConsumeRewards(rewards);
            CallbacksExtensions::Succeed(callbacks);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::CheckForInvitationRewards()), received);
}

void MainMenuScene::HandlePendingNotifications(Handler callbacks) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (player && vx::HasFlag(player->PendingNotifications, Models::PendingPlayerNotifications::MarketplaceCredit)) {
        RedeemMarketplaceCredit(std::move(callbacks));
        return;
    }
    CallbacksExtensions::Succeed(callbacks);
}

void MainMenuScene::RedeemMarketplaceCredit(Handler callbacks) {
    auto redeemed = CallbacksExtensions::WrapNew<std::vector<Models::Reward>>(callbacks);
    redeemed->AddSuccessWithResultHandler(
        [callbacks](std::vector<Models::Reward> rewards) {
            ConsumeRewards(rewards);
            if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
                player->PendingNotifications =
                    player->PendingNotifications & ~Models::PendingPlayerNotifications::MarketplaceCredit;
            CallbacksExtensions::Succeed(callbacks);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::RedeemMarketplaceCredit()), redeemed);
}

Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> MainMenuScene::ShowTipOfTheDayIfNeeded(
    EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) {
    BaseMenuScene::TriggerAppearingContentSettledIn();
    co_return;
}

void MainMenuScene::BackClick() {
    // While the tutorial runs, it asks its own question.
    if (Battlefield::Tutorial::Singleton()) {
        Battlefield::Tutorial::AskToQuit();
        return;
    }
    vx::ObjectRef<MainMenuScene> self(this);
    ::Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "Sure you wanna quit Vexlings?", "Quit game", "Yeah", "Nope", [](::Ostrel::MessageBoxAction answer) {
            if (answer == ::Ostrel::MessageBoxAction::Proceed) {
                ExecutionFlow::QuitApplication(1);
                return;
            }
            if (Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(IslandSections::WholeIsland);
        });
}

void MainMenuScene::ProcessDeepLink(DeepLink& deepLink) {
    const auto section = deepLink.GetSection<IslandSections>(1);
    Island* island = Island::Singleton();
    island->SetCurrentSection(section);
    if (section == IslandSections::Local) island->ShowPlayLocalPanel();
}

void MainMenuScene::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _serialExecutionQueue.reset();
}

} // namespace Vexlings::Game::Menu
