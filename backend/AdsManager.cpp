/*
 * Plays one rewarded video at a time and reports its outcome to the caller's handler. ShowAd
 * records the placement, handler and start time in g_ad and pauses the time scale; the SDK's
 * callback, or a video that is not ready, leads to HandleResult, which resumes time and takes the
 * handler back out. A finished video goes on to the server for its rewards, while a failed or
 * skipped one opens a message box whose answer completes the handler. Initialising the SDK is a
 * separate step guarded by its own flag.
 */
#include "backend/AdsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/BuildSettings.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"
#include "models/economy/Reward.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include <atomic>
#include <mutex>

namespace Vexlings::Game::ApiProxy {
namespace {

// Atomic so that exchange can test and set it in one step when two threads start up together.
std::atomic<bool> g_monetizationInitialized{false};

} // namespace

void AdsManager::InitializeMonetization() {
    // Once per engine run, like the rest of the start-up: the next run (a restart, the next test)
    // may use another SDK instance, which has to be initialised again.
    static std::once_flag resetHooked;
    // Registered once per process, since a hook added by each call would pile up; clearing the
    // flag is what lets the next run through.
    std::call_once(resetHooked, [] { Engine::Loop::AddResetHook([] { g_monetizationInitialized = false; }); });
    if (g_monetizationInitialized.exchange(true)) return;
    Engine::AdsSdk::Instance()->Initialize(Engine::BuildSettings::Get("AdsGameId"), Engine::Application::isEditor());
}

} // namespace Vexlings::Game::ApiProxy

namespace Vexlings::Game::ApiProxy {

namespace {

using Utils::CallbacksExtensions;
using Utils::ExecutionFlow;
using Utils::InterfaceHooks;
using BoxAnswer = Utils::InterfaceHooks::BoxAnswer;

// State of the one video in progress. The SDK's callback captures nothing and finds the caller
// through this, so two videos must not overlap.
struct AdInProgress {
    bool watching = false;
    std::string placement;
    std::shared_ptr<Battlefield::GUI::Callbacks<Engine::AdShowResult>> callbacks;
    vx::DateTime startTime;
};
AdInProgress g_ad;

// The flag and the time scale change together, so a call with true must be followed by one with
// false or the game stays paused.
void SetWatching(bool watching) {
    g_ad.watching = watching;
    if (watching) ExecutionFlow::PauseTimeScale();
    else ExecutionFlow::ResumeTimeScale();
}

// The handler completes when the box is answered, whichever answer it was. A failed video thus
// reaches the caller as a success carrying Failed, not as a failure.
void ShowBox(std::string title, std::string text, Engine::AdShowResult result,
             std::shared_ptr<Battlefield::GUI::Callbacks<Engine::AdShowResult>> callbacks) {
    InterfaceHooks::MessageBox box;
    box.Title = std::move(title);
    box.Text = std::move(text);
    box.OnAnswer = [callbacks, result](BoxAnswer) { CallbacksExtensions::SucceedWithResult(callbacks, result); };
    InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

// The rewards go through ConsumeReward before the caller hears Finished. If the request fails, the
// caller gets that failure and AdComplete is not logged.
void Redeem(const std::shared_ptr<Battlefield::GUI::Callbacks<Engine::AdShowResult>>& callbacks, const std::string& placement) {
    auto rewards = std::make_shared<Battlefield::GUI::Callbacks<std::vector<Models::Reward>>>();
    rewards->AddSuccessWithResultHandler([callbacks, placement](std::vector<Models::Reward> answer) {
        for (Models::Reward& reward : answer) AuthenticationManager::ConsumeReward(&reward);
        CallbacksExtensions::SucceedWithResult(callbacks, Engine::AdShowResult::Finished);
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::AdComplete, placement);
    });
    rewards->AddFailureHandler(
        [callbacks](std::string message, std::exception_ptr error) { CallbacksExtensions::Fail(callbacks, message, error); });
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
        std::make_shared<RequestParameters>(ApiConfig::Urls::RedeemManualAdRewards()), rewards);
}

void HandleResult(const std::string& placement, Engine::AdShowResult result) {
    SetWatching(false);
    // Taken out of g_ad before any box or request, so a handler that starts another video can
    // store its own without losing this one.
    auto callbacks = std::move(g_ad.callbacks);
    Engine::Debug::Log(vx::Format("Video ad terminated: {0}", static_cast<int>(result)));
    const double seconds = (vx::DateTime::UtcNow() - g_ad.startTime).TotalSeconds();
    try {
        // The comparison is strict: a skip reported after 31 seconds counts as Finished, one at
        // exactly 30 stays Skipped. Failed is not promoted, so it does not matter that startTime
        // is not set for a video that was not ready.
        if (result == Engine::AdShowResult::Skipped && seconds > AdsManager::kFullVideoSeconds) {
            Engine::Debug::LogWarning(vx::Format("Video ad reported as skipped after {0} seconds. Giving rewards anyway.", seconds));
            result = Engine::AdShowResult::Finished;
        }
        switch (result) {
        case Engine::AdShowResult::Failed:
            Engine::Debug::LogWarning("There has been a problem with video ads visualization!");
            ShowBox("No videos to show", "Sorry, there are no available videos at the moment. :(", result, callbacks);
            break;
        case Engine::AdShowResult::Skipped:
            // Nothing is asked of the server: a video left before its end earns nothing.
            Engine::Debug::Log("Ad skipped. No rewards");
            ShowBox("Video skipped",
                    "Hey, you skipped the video!\nNo extra <style=Coins>coins</style> for hasty Vexlings.<small>Please ensure you "
                    "wait the full 30 seconds for the ad to be completed: some are quite tricky and seems to be completed, while "
                    "they're not. Usually there's a bar in the bottom that tracks the overall progress.</small>",
                    result, callbacks);
            Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::AdSkip, placement);
            break;
        case Engine::AdShowResult::Finished:
            Engine::Debug::Log("Ad Finished: rewarding player.");
            Redeem(callbacks, placement);
            break;
        }
    } catch (...) {
        // The handler was copied, not moved, into the box or request, so it is still usable here.
        CallbacksExtensions::Fail(callbacks, "Unable to properly handle completed ad", std::current_exception());
    }
}

} // namespace

bool AdsManager::IsWatchingAd() { return g_ad.watching; }

void AdsManager::ShowAd(std::shared_ptr<Battlefield::GUI::Callbacks<Engine::AdShowResult>> callbacks, std::string placementId) {
    // Started before the check, so a refused caller sees a start followed by a failure.
    CallbacksExtensions::Start(callbacks);
    if (g_ad.watching) {
        CallbacksExtensions::Fail(callbacks, "User is already watching a video ad",
                                  std::make_exception_ptr(vx::InvalidOperationException("User is already watching a video ad")));
        return;
    }
    SetWatching(true);
    g_ad.placement = placementId.empty() ? ENDGAME_BOOST_PLACEMENT : std::move(placementId);
    g_ad.callbacks = std::move(callbacks);
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::AdStart, g_ad.placement);
    auto sdk = Engine::AdsSdk::Instance();
    if (!sdk->IsReady(g_ad.placement)) {
        Engine::Debug::LogError("Unable to show video ad: ad is not ready");
        HandleResult(g_ad.placement, Engine::AdShowResult::Failed);
        return;
    }
    Engine::Debug::Log("Video ad ready: " + g_ad.placement);
    g_ad.startTime = vx::DateTime::UtcNow();
    sdk->Show(g_ad.placement, [](std::string placement, Engine::AdShowResult result) { HandleResult(placement, result); });
}

} // namespace Vexlings::Game::ApiProxy
