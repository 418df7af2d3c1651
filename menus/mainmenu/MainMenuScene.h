#pragma once
// The controller of the MainMenu scene, the island hub the player returns to between matches and
// menus: on top of the scenes' start-up contract it runs the start-up pop-ups one after another
// (each waits until the one before has been dismissed), none of them while the tutorial is
// unfinished and none after a push notification has been handled; it asks before quitting on the
// back key, and deep links zoom on an island section. On the first arrival of a run the game's
// logo stands over the hub, holding touches, until it fades away.

#include "menus/framework/BaseMenuScene.h"

#include "runtime/routines/StepSequence.h"
#include "runtime/GameScene.h"
#include "runtime/exceptions/EmptyArgument.h"

#include "base/time/DateTime.h"
#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class Image;
class RichText;
class SceneObject;
}

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Battlefield::GUI {
class CallbacksExecutionQueue;
}

namespace Vexlings::Game::Menu {

class MainMenuScene final : public Engine::ComponentBase<MainMenuScene, BaseMenuScene> {
public:
    // Builds the MainMenu scene (its canvas and this controller) whenever it is loaded.
    static void RegisterScene();
    // The hub's classes that the content holds (the island's, the staggered animations of its
    // decorations), registered once before the first bundle is read.
    static void RegisterAssetTypes();

    // Whether the hub was reached from start-up (the splash or Loading) rather than from a menu or
    // a match; fixed when the scene wakes.
    bool FirstTimeShown() const noexcept { return _firstTimeShown; }

    // The once-a-run checks have run (kept for the whole process).
    static bool AlreadyCheckedForNews() noexcept { return _alreadyCheckedForNews; }
    static bool AlreadyCheckedForInvitationRewards() noexcept { return _alreadyCheckedForInvitationRewards; }
    static bool AlreadyCreditedStorePurchases() noexcept { return _alreadyCreditedStorePurchases; }
    static void ResetForNewRun() noexcept;

    // The local day the last tip of the day was shown (the minimum date before the first).
    static vx::DateTime LastTipOfTheDayDate();
    static void SetLastTipOfTheDayDate(vx::DateTime value);

    // The start-up queue's last step: the count of crates the player's keys open, on the crates
    // icon, which pops in (and leaves when a match starts) or out; the handler always succeeds.
    void ShowUnlockableCratesIconIfNeeded(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HideUnlockableCratesCount();
    // The crates the player could open now: those of the kinds whose key cost the keys cover.
    static int UnlockableCratesCount(const Models::PlayerFull& player);

    // Scene data: the label of the count; the icon that pops is its grandparent.
    vx::ObjectRef<Engine::RichText> _unlockableCratesCount;
    // Scene data: the logo of the first arrival, the full-screen image that holds touches while it
    // shows, and the label of the running build's version.
    vx::ObjectRef<Engine::SceneObject> _logo;
    vx::ObjectRef<Engine::Image> _canvasBackground;
    vx::ObjectRef<Engine::RichText> _versionText;

    // How long the logo waits before it fades, and how long it fades and grows, in real seconds.
    static constexpr float kLogoHold = 0.5f;
    static constexpr float kLogoFade = 1.0f;

    void ReleaseReferences() override;

    // Asks the server for the rewards of friends who joined through the player's invitations and
    // hands them to the player; also run when a new friendship is announced.
    static void CheckForInvitationRewards(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    // Released by the queue's tip-of-the-day step instead, once the start-up has shown its pop-ups.
    void TriggerAppearingContentSettledIn() override {}
    void BackClick() override;
    void ProcessDeepLink(DeepLink& deepLink) override;

private:
    using EmptyArgument = Utils::Coroutines::EmptyArgument;
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    void QueueStartUpSteps();
    // The logo fades and grows away, then lets touches through; only on the first arrival.
    void FadeInitialOverlay();
    Utils::Coroutines::StepSequence<EmptyArgument> WaitForPushNotificationsHandling(
        EmptyArgument, std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>> callbacks);
    static void CreditPendingStorePurchases(Handler callbacks);
    static void HandlePendingNotifications(Handler callbacks);
    static void RedeemMarketplaceCredit(Handler callbacks);
    Utils::Coroutines::StepSequence<EmptyArgument> ShowTipOfTheDayIfNeeded(
        EmptyArgument, std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>> callbacks);

    bool _firstTimeShown = false;
    Utils::Scene _previousScene = Utils::Scene::Invalid;
    vx::Delegate<void()> _hideCratesOnMatchStart;
    std::unique_ptr<Battlefield::GUI::CallbacksExecutionQueue> _serialExecutionQueue;

    static inline bool _alreadyCheckedForNews = false;
    static inline bool _alreadyCheckedForInvitationRewards = false;
    static inline bool _alreadyCreditedStorePurchases = false;
};

} // namespace Vexlings::Game::Menu
