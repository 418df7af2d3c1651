/*
 * Sets up the hub scene and leads the player through its start-up steps. RegisterScene builds the
 * canvas content around an inactive controller and then wakes it; InitializeOnAwake decides from
 * the previous scene whether this is a first arrival, which shows the logo and adds a few checks.
 * StaticDataReady brings the top banner, starts the logo's fade and, once the tutorial is
 * finished, queues the pop-ups one after another. The steps report through the callbacks they are
 * handed or end as coroutines. Three static flags keep the news, invitation and store checks from
 * repeating on later visits in the same run.
 */
#include "menus/mainmenu/MainMenuScene.h"

#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/DeepLink.h"
#include "menus/framework/widgets/AnimationDelayer.h"
#include "menus/mainmenu/EmailValidationCheck.h"
#include "menus/mainmenu/FreeRacesPopup.h"
#include "menus/mainmenu/InvalidFortressesPanel.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/IslandCustomizations.h"
#include "menus/mainmenu/MainMenuMissionRecap.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/MissionAssignmentPanel.h"
#include "menus/mainmenu/NewsPopup.h"
#include "menus/mainmenu/StoreRatingsPrompt.h"
#include "menus/framework/widgets/UrlBasedImage.h"
#include "menus/mainmenu/news/NewContent.h"
#include "menus/mainmenu/news/NewRelease.h"
#include "menus/mainmenu/news/PlayerColoredNews.h"
#include "menus/mainmenu/news/SpecialOfferNews.h"
#include "menus/mainmenu/news/NewsPanel.h"
#include "menus/players/PlayerBannerSprite.h"
#include "menus/matchmaking/MatchStartingPanel.h"
#include "menus/startup/LoadingTip.h"

#include "assets/PlaceholderArt.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/PushNotificationsReceiver.h"
#include "backend/VexlingsIapStore.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "battle/presentation/Tutorial.h"
#include "models/economy/Crates.h"
#include "models/economy/Reward.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/CallbacksExecutionQueue.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::CallbacksExecutionQueue;
using Utils::CallbacksExtensions;
using Utils::ExecutionFlow;
using Utils::Scene;

// The comma expression registers the hook while static variables are initialized and then yields
// true, so no caller has to remember to do it.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] { MainMenuScene::ResetForNewRun(); }), true);

// The rewards the server granted reach the player's record one by one; one that cannot be taken
// is logged and the others still count.
void ConsumeRewards(std::vector<Models::Reward>& rewards) {
    for (auto& reward : rewards) {
        // The try block sits inside the loop so that an exception costs one reward and not those
        // after it. Nothing is thrown on to the callers, which go on to report success.
        try {
            ApiProxy::AuthenticationManager::ConsumeReward(&reward);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

// The crates icon in the hub's lower left corner, out of sight until the count pops it in; the
// count sits on a badge at its corner.
vx::ObjectRef<Engine::RichText> BuildCratesIcon() {
    // The returned label is the handle the scene keeps for the whole icon. The code that shows or
    // hides it climbs two parents, from label to badge to icon, so another level in this hierarchy
    // would make it animate the wrong object.
    const vx::ObjectRef<Engine::SceneObject> canvas = Engine::SceneObject::Find("MenuCanvas");
    if (!canvas.alive()) return {};
    namespace Parts = Battlefield::GUI::TemplateParts;
    namespace Art = AssetsDatabase::PlaceholderArt;
    auto icon = Parts::Placed("UnlockableCrates", canvas.get(), {120.0f, 120.0f}, {0.0f, 0.0f});
    icon->SetAnchorMin({0.0f, 0.0f});
    icon->SetAnchorMax({0.0f, 0.0f});
    icon->SetAnchoredPosition({90.0f, 90.0f});
    Parts::ImageOn(*icon, Art::RoundedPanel(Engine::Color32(176, 118, 60, 255), Engine::Color32(92, 58, 26, 255), 18))->SetRaycastTarget(false);
    // The icon reaches 60 from its centre and the badge spans 16 to 72 on both axes, so it sticks
    // out by 12 at the upper right corner.
    auto badge = Parts::Placed("Badge", icon->gameObjectPtr(), {56.0f, 56.0f}, {44.0f, 44.0f});
    Parts::ImageOn(*badge, Art::RoundedPanel(Engine::Color32(214, 60, 50, 255), Engine::Color32(120, 30, 24, 255), 28))->SetRaycastTarget(false);
    auto label = Parts::Placed("Count", badge->gameObjectPtr(), {56.0f, 56.0f}, {})->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(30.0f);
    label->SetFontStyle(Engine::FontStyle::Bold);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    // It stays inactive until ShowUnlockableCratesIconIfNeeded finds at least one crate to count;
    // HideUnlockableCratesCount also reads this state to skip an icon that is already hidden.
    icon->gameObject()->SetActive(false);
    return label;
}

// The first arrival's logo over the hub, and under it the full-screen image that holds touches
// while the logo shows; the logo starts hidden and the scene wakes it on the first arrival.
void BuildLogo(MainMenuScene& scene) {
    const vx::ObjectRef<Engine::SceneObject> canvas = Engine::SceneObject::Find("MenuCanvas");
    if (!canvas.alive()) return;
    namespace Parts = Battlefield::GUI::TemplateParts;
    namespace Art = AssetsDatabase::PlaceholderArt;
    auto background = Parts::Rect("CanvasBackground", canvas.get());
    Parts::Stretch(*background);
    // The image is fully transparent, so it is there to catch touches and not to be seen.
    // StaticDataReady turns its raycast target off on a later visit, and the end of the logo's
    // fade does so on a first arrival.
    scene._canvasBackground = Parts::ImageOn(*background, Art::Solid(Engine::Color32(0, 0, 0, 0)));
    auto logo = Parts::Placed("Logo", canvas.get(), {900.0f, 300.0f}, {0.0f, 120.0f});
    // The group lets the logo and its name fade together through one alpha value, and it keeps
    // both out of raycasts.
    logo->gameObject()->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Parts::ImageOn(*logo, Art::RoundedPanel(Engine::Color32(247, 178, 62, 255), Engine::Color32(110, 70, 30, 255), 40))->SetRaycastTarget(false);
    auto name = Parts::Placed("Name", logo->gameObjectPtr(), {860.0f, 260.0f}, {})->gameObject()->AddComponent<Engine::RichText>();
    name->SetText("Vexlings");
    name->SetFontSize(150.0f);
    name->SetFontStyle(Engine::FontStyle::Bold);
    name->SetAlignment(Engine::TextAnchor::MiddleCenter);
    name->SetRaycastTarget(false);
    logo->gameObject()->SetActive(false);
    scene._logo = vx::ObjectRef<Engine::SceneObject>(logo->gameObjectPtr());
    // The build's version in the lower right corner.
    auto version = Parts::Placed("Version", canvas.get(), {700.0f, 40.0f}, {0.0f, 0.0f});
    version->SetAnchorMin({1.0f, 0.0f});
    version->SetAnchorMax({1.0f, 0.0f});
    // With a width of 700 the centre at -360 puts the right edge 10 from the screen's side, and
    // the right-aligned text ends there.
    version->SetAnchoredPosition({-360.0f, 28.0f});
    scene._versionText = version->gameObject()->AddComponent<Engine::RichText>();
    scene._versionText->SetFontSize(24.0f);
    scene._versionText->SetAlignment(Engine::TextAnchor::MiddleRight);
    scene._versionText->SetRaycastTarget(false);
}

} // namespace

// The flags are static and outlive the scene object, which is why returning to the hub does not
// repeat their checks; clearing them here makes the next run start with all three again.
void MainMenuScene::ResetForNewRun() noexcept {
    _alreadyCheckedForNews = false;
    _alreadyCreditedStorePurchases = false;
    _alreadyCheckedForInvitationRewards = false;
}

void MainMenuScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::MainMenu), [](Engine::Scene) {
        // The canvas comes first because the builders below look up MenuCanvas by name and build
        // nothing when it is not found.
        CreateMenuCanvas();
        // The controller wakes once its scene data are in place.
        auto object = Engine::SceneObject::Create("MainMenuScene");
        // InitializeOnAwake reads _logo and _versionText. If the controller woke before BuildLogo
        // had filled them, it would return at the missing logo and never show it, and the version
        // text would stay empty.
        object->SetActive(false);
        object->AddComponent<IslandCustomizations>();
        auto scene = object->AddComponent<MainMenuScene>();
        scene->_unlockableCratesCount = BuildCratesIcon();
        MainMenuMissionRecap::Create(Engine::SceneObject::Find("MenuCanvas").get());
        BuildLogo(*scene);
        object->SetActive(true);
    });
}

void MainMenuScene::RegisterAssetTypes() {
    // The static local runs the registrations on the first call alone; later calls find it
    // initialized and do nothing.
    static const bool registered = [] {
        Engine::AssetTypes::RegisterComponent<Island>("Island");
        Engine::AssetTypes::RegisterComponent<MainMenuZone>("MainMenuZone");
        Engine::AssetTypes::RegisterComponent<AnimationDelayer>("AnimationDelayer");
        Engine::AssetTypes::RegisterComponent<NewsPanel>("NewsPanel");
        Engine::AssetTypes::RegisterComponent<Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewRelease>("NewRelease");
        Engine::AssetTypes::RegisterComponent<Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewContent>("NewContent");
        Engine::AssetTypes::RegisterComponent<Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::PlayerColoredNews>("PlayerColoredNews");
        Engine::AssetTypes::RegisterComponent<Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::SpecialOfferNews>("SpecialOfferNews");
        Engine::AssetTypes::RegisterComponent<PlayerBannerSprite>("PlayerBannerSprite");
        Engine::AssetTypes::RegisterComponent<Engine::RectMask2D>("RectMask2D");
        return true;
    }();
    (void)registered;
}

// Coming from Loading or the splash counts as a first arrival; coming back from any other scene
// does not. The result also decides which start-up steps are queued, so it has to be settled
// before StaticDataReady runs.
void MainMenuScene::InitializeOnAwake() {
    const Scene previous = ExecutionFlow::PreviousScene();
    _previousScene = previous;
    _firstTimeShown = previous == Scene::Loading || previous == Scene::QuarnetSplashScreen;
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer(); player && _versionText.alive() && player->ClientVersion)
        _versionText->SetText(Utils::ExtensionMethods::GetVersionText(*player->ClientVersion, true));
    if (!_logo.alive()) return;
    if (!_firstTimeShown) {
        // Clearing the reference matters as much as destroying the object: ShowTipOfTheDayIfNeeded
        // waits for as long as _logo is alive.
        Engine::Destroy(_logo.get());
        _logo = {};
        return;
    }
    _logo->SetActive(true);
    _appearingTime = 1.5f;
    // Straight from the splash the logo comes in softly instead of cutting.
    if (previous == Scene::QuarnetSplashScreen)
        if (auto group = _logo->GetComponent<Engine::CanvasGroup>()) {
            // The alpha drops to 0 at once, and the fade to 1 starts 0.01 seconds later and takes
            // 0.2. The delayed call holds an object reference and checks it, since the logo may be
            // gone by then.
            group->SetAlpha(0.0f);
            vx::ObjectRef<Engine::CanvasGroup> fading = group;
            Engine::Tweens::DelayedCall(0.01f, [fading] {
                if (fading.alive()) Engine::Tweens::FadeTo(*fading, 1.0f, 0.2f)->SetUnscaled(true);
            }, Engine::TweenClock::Unscaled);
        }
}

// After the hold, the logo fades out and grows to three times its size over the same kLogoFade, on
// unscaled time so that a changed time scale cannot stretch it. On a later visit there is no logo
// and nothing to do.
void MainMenuScene::FadeInitialOverlay() {
    if (!_firstTimeShown) return;
    vx::ObjectRef<MainMenuScene> self(this);
    Engine::Tweens::DelayedCall(kLogoHold, [self] {
        if (!self.alive() || !self->_logo.alive()) return;
        Engine::SceneObject& logo = *self->_logo;
        if (auto group = logo.GetComponent<Engine::CanvasGroup>()) Engine::Tweens::FadeTo(*group, 0.0f, kLogoFade)->SetUnscaled(true);
        Engine::Tweens::ScaleTo(logo, Engine::Vector3{3.0f, 3.0f, 1.0f}, kLogoFade)
            ->SetEase(Engine::Ease::InOutSine)
            .SetUnscaled(true)
            .OnComplete([self] {
                if (!self.alive()) return;
                // Touches reach the hub from here on. Emptying _logo afterwards is the signal that
                // lets the tip step go on.
                if (self->_canvasBackground.alive()) self->_canvasBackground->SetRaycastTarget(false);
                if (self->_logo.alive()) Engine::Destroy(self->_logo.get());
                self->_logo = {};
            });
    }, Engine::TweenClock::Unscaled);
}

// Bringing the top banner comes before the queue because the mission summary cannot initialize
// until RecapMenu is instanced, and the tip step refreshes that summary. With an unfinished
// tutorial the queue is not built at all, so the crates icon and that refresh are left out along
// with the pop-ups.
void MainMenuScene::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    // The top banner, with the player's profile, hangs over the hub from here on.
    if (ApiProxy::AuthenticationManager::IsLoggedIn()) RecapMenu::Bring();
    if (!_firstTimeShown) {
        if (_canvasBackground.alive()) _canvasBackground->SetRaycastTarget(false);
        if (Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(IslandSections::WholeIsland);
    }
    vx::ObjectRef<MainMenuScene> self(this);
    // On a first arrival the logo therefore starts to leave 0.2 seconds plus kLogoHold after this
    // point.
    Utils::Coroutines::Async::Call(0.2f, Utils::Coroutines::Async::Action::FromCallable("MainMenuScene.FadeInitialOverlay", [self] {
                                       if (self.alive()) self->FadeInitialOverlay();
                                   }),
                                   Utils::Coroutines::Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    // No start-up pop-up runs while the tutorial is not finished.
    if (!Battlefield::Tutorial::CheckForCompletion()) return;
    QueueStartUpSteps();
}

// Each step gets callbacks to answer when it is done, and the order of the calls below is the
// order the player meets the steps in. The push notification step stands first because it can
// abort all the others.
void MainMenuScene::QueueStartUpSteps() {
    _serialExecutionQueue = std::make_unique<CallbacksExecutionQueue>(Scene::MainMenu);
    CallbacksExecutionQueue& queue = *_serialExecutionQueue;
    vx::ObjectRef<MainMenuScene> self(this);
    queue.StartAfterPrevious(CallbacksExecutionQueue::RoutineStep(
        vx::Delegate<Utils::Coroutines::StepSequence<EmptyArgument>(EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>)>(
            [self](EmptyArgument argument, std::shared_ptr<Callbacks<EmptyArgument>> callbacks) {
                return self->WaitForPushNotificationsHandling(argument, std::move(callbacks));
            })));
    // The three run flags are tested while queuing but set inside the step. If the queue is
    // aborted before a step runs, its flag stays false and the next visit queues it again.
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
    if (!_alreadyCreditedStorePurchases)
        queue.StartAfterPrevious([](Handler callbacks) {
            // This flag is set before the call, unlike the two above, so even a call that throws
            // is not tried again in this run.
            _alreadyCreditedStorePurchases = true;
            CreditPendingStorePurchases(std::move(callbacks));
        });
    queue.StartAfterPrevious([](Handler callbacks) { HandlePendingNotifications(std::move(callbacks)); });
    // These two checks, like the mission assignment further down, belong to a first arrival; a
    // player coming back from a match does not meet them again.
    if (_firstTimeShown) {
        queue.StartAfterPrevious([](Handler callbacks) { InvalidFortressesPanel::ShowIfNeeded(std::move(callbacks)); });
        queue.StartAfterPrevious([](Handler callbacks) { EmailValidationCheck::CheckEmailValidity(std::move(callbacks)); });
    }
    queue.StartAfterPrevious([](Handler callbacks) { ApiProxy::AuthenticationManager::CheckAccountStrength(std::move(callbacks)); });
    queue.StartAfterPrevious([](Handler callbacks) { FreeRacesPopup::ShowIfNeeded(std::move(callbacks)); });
    if (_firstTimeShown)
        queue.StartAfterPrevious([](Handler callbacks) { MissionAssignmentPanel::ShowIfNeeded(std::move(callbacks)); });
    queue.StartAfterPrevious([](Handler callbacks) { StoreRatingsPrompt::ShowIfNeeded(std::move(callbacks)); });
    queue.StartAfterPrevious(CallbacksExecutionQueue::RoutineStep(
        vx::Delegate<Utils::Coroutines::StepSequence<EmptyArgument>(EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>)>(
            [self](EmptyArgument argument, std::shared_ptr<Callbacks<EmptyArgument>> callbacks) {
                return self->ShowTipOfTheDayIfNeeded(argument, std::move(callbacks));
            })));
    // The icon pops in last, after the pop-ups before it have been dealt with.
    queue.StartAfterPrevious([self](Handler callbacks) {
        if (self.alive()) self->ShowUnlockableCratesIconIfNeeded(std::move(callbacks));
    });
}

// Each crate type is held against the player's whole key balance, and a type that passes adds all
// its crates. With 5 keys, two crates at 3 keys and one at 5 give a count of 3, while crates at 6
// keys add nothing.
int MainMenuScene::UnlockableCratesCount(const Models::PlayerFull& player) {
    if (!player.AvailableCrates) return 0;
    int count = 0;
    for (const auto& [type, keys] : Models::Extensions::ExtensionMethods::CrateUnlockAmounts())
        if (keys <= player.Keys) count += (*player.AvailableCrates)[type];
    return count;
}

// The callbacks are answered on both ways out, so a failure here cannot leave the queue waiting,
// and the exception still travels on afterwards. The success call stands outside the try block, so
// an exception from it does not lead to a second answer.
void MainMenuScene::ShowUnlockableCratesIconIfNeeded(Handler callbacks) {
    try {
        const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
        const int count = player ? UnlockableCratesCount(*player) : 0;
        if (_unlockableCratesCount.alive()) {
            if (count < 1) {
                // An icon left from an earlier count has to go when the crates or keys have been
                // used up; without a player the count is 0 and ends here too.
                HideUnlockableCratesCount();
            } else {
                _unlockableCratesCount->SetText(std::to_string(count));
                const vx::ObjectRef<Engine::SceneObject> badge = _unlockableCratesCount->gameObjectPtr()->parent();
                const vx::ObjectRef<Engine::SceneObject> icon = badge.alive() ? badge->parent() : vx::ObjectRef<Engine::SceneObject>();
                if (icon.alive()) Battlefield::GUI::GuiExtensions::PopIn(icon.get(), 0.3f);
                vx::ObjectRef<MainMenuScene> self(this);
                // The icon must not stay up behind the match starting panel. The handler checks
                // its reference because the event belongs to another class and may be raised after
                // this scene is gone.
                _hideCratesOnMatchStart = vx::Delegate<void()>::FromCallable("MainMenuScene.HideUnlockableCratesCount", [self] {
                    if (self.alive()) self->HideUnlockableCratesCount();
                });
                MatchStartingPanel::Shown().Subscribe(_hideCratesOnMatchStart, true);
            }
        }
    } catch (...) {
        CallbacksExtensions::Succeed(callbacks);
        throw;
    }
    CallbacksExtensions::Succeed(callbacks);
}

// Safe to call at any time is not assumed by the callers, so each link of the hierarchy is
// checked, and an inactive icon is left alone instead of playing its pop-out.
void MainMenuScene::HideUnlockableCratesCount() {
    if (!_unlockableCratesCount.alive()) return;
    const vx::ObjectRef<Engine::SceneObject> badge = _unlockableCratesCount->gameObjectPtr()->parent();
    if (!badge.alive()) return;
    const vx::ObjectRef<Engine::SceneObject> icon = badge->parent();
    if (icon.alive() && icon->activeSelf()) Battlefield::GUI::GuiExtensions::PopOut(icon.get(), Battlefield::GUI::PopOutAction::None, 0.3f);
}

Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> MainMenuScene::WaitForPushNotificationsHandling(
    EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) {
    // Leaving here is what keeps the queue going on an ordinary visit, because everything after
    // the wait assumes that a notification was handled and aborts the remaining steps.
    if (!ApiProxy::PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications()) co_return;
    while (ApiProxy::PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications()) co_yield Utils::Coroutines::NextStep{};
    // The notification led somewhere: nothing else pops up on this visit.
    if (_serialExecutionQueue) _serialExecutionQueue->Abort();
    // The extra second is measured on the unscaled clock, so it passes even while the time scale
    // is 0.
    const double until = Engine::Time::unscaledTimeAsDouble() + 1.0;
    while (Engine::Time::unscaledTimeAsDouble() < until) co_yield Utils::Coroutines::NextStep{};
}

// The rewards are consumed before success is reported, so the next step already sees them in the
// player's record.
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

void MainMenuScene::CreditPendingStorePurchases(Handler callbacks) {
    // A gem purchase paid in the store but not credited before the app stopped is still pending in
    // the store: the backend credits it now, and only then is it confirmed with the store. A device
    // without a purchase store, or a credit that fails, holds nothing up (the store keeps the
    // purchase for the next run).
    auto credited = CallbacksExtensions::WrapNew(callbacks);
    credited->AddFailureHandler(
        [callbacks](std::string message, std::exception_ptr error) {
            Engine::Debug::LogWarning("The pending store purchases are not credited yet: " + message);
            CallbacksExtensions::Succeed(callbacks);
        },
        true);
    // Both kinds of failure meet in the handler above: a store that cannot initialize is passed to
    // credited as a failure, and ProcessPendingPurchases gets the same callbacks. The handler logs
    // the message and reports success to the queue, so the start-up goes on.
    auto initialized = std::make_shared<Callbacks<void>>(
        [credited] { ApiProxy::VexlingsIapStore::Singleton().ProcessPendingPurchases(credited); },
        [credited](std::string message, std::exception_ptr error) { CallbacksExtensions::Fail(credited, message, error); });
    ApiProxy::VexlingsIapStore::Singleton().EnsureInitialized(initialized);
}

// A step with nothing to redeem, or no player, reports success at once. The return after
// RedeemMarketplaceCredit is needed because the callbacks have been moved away and are answered
// when the request ends.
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
            // The player is fetched again because the answer arrives later and the login may have
            // changed. Clearing just this bit keeps other pending notifications and stops the next
            // visit from redeeming again; when the request fails the bit stays set, and a later
            // visit asks once more.
            if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
                player->PendingNotifications =
                    player->PendingNotifications & ~Models::PendingPlayerNotifications::MarketplaceCredit;
            CallbacksExtensions::Succeed(callbacks);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::RedeemMarketplaceCredit()), redeemed);
}

vx::DateTime MainMenuScene::LastTipOfTheDayDate() {
    // Without a stored date the minimum value comes back, which differs from today, so a new
    // player gets a tip on the first suitable visit.
    return Utils::Prefs::Get(Utils::PrefDate::MainMenu_LastTipOfTheDayShown, vx::DateTime::MinValue);
}

void MainMenuScene::SetLastTipOfTheDayDate(vx::DateTime value) { Utils::Prefs::Set(Utils::PrefDate::MainMenu_LastTipOfTheDayShown, value); }

// Waits until the logo is gone, then announces that the hub has settled in, so the tip never
// appears under the logo. If Riruva already shows a hint, the step ends without storing a date,
// and the day's tip remains due.
Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> MainMenuScene::ShowTipOfTheDayIfNeeded(
    EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) {
    while (_logo.alive()) co_yield Utils::Coroutines::NextStep{};
    BaseMenuScene::TriggerAppearingContentSettledIn();
    if (Battlefield::GUI::Riruva::IsHintBeingShown()) co_return;
    // One tip a local day, on the visit that follows the splash directly.
    const vx::DateTime today = vx::DateTime::Today();
    // Dates are compared without their time: a tip shown at 23:50 does not hold back another at
    // 00:10, while a second start on the same day shows none.
    if (_previousScene == Scene::QuarnetSplashScreen && LastTipOfTheDayDate().Date() != today) {
        const auto& tips = LoadingTip::Hints();
        // The index relies on Range leaving out its upper bound, so ten tips give 0 to 9, and on
        // the list holding at least one tip.
        const std::string& tip = tips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(tips.size())))];
        Battlefield::GUI::Riruva::Show(tip, "Tip of the day", Battlefield::GUI::Hint::HintType::Info, false, nullptr, {});
        SetLastTipOfTheDayDate(today);
    }
    // This gives the mission summary a second chance if it started before the top banner was
    // there. Current returns null when the summary has already destroyed itself for lack of
    // running missions.
    if (auto* recap = MainMenuMissionRecap::Current()) recap->Refresh();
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
            // Any answer other than Proceed keeps the game running and takes the island back to
            // its whole view.
            if (Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(IslandSections::WholeIsland);
        });
}

// The island has to be instanced before a link is processed. The section is set first, and a link
// to Local then opens the play panel on top of it.
void MainMenuScene::ProcessDeepLink(DeepLink& deepLink) {
    const auto section = deepLink.GetSection<IslandSections>(1);
    Island* island = Island::Singleton();
    island->SetCurrentSection(section);
    if (section == IslandSections::Local) island->ShowPlayLocalPanel();
}

// Dropping the queue here is why WaitForPushNotificationsHandling tests the pointer before it
// aborts, and emptying the references makes the alive checks in delayed calls fail.
void MainMenuScene::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _serialExecutionQueue.reset();
    _hideCratesOnMatchStart = {};
    _logo = {};
    _canvasBackground = {};
    _versionText = {};
}

} // namespace Vexlings::Game::Menu
