// The battle controller's ways out of a battle: the quit, leave and surrender prompts, the
// resignation of a match and the exit to the scene the match returns to.

#include "battle/core/Match.h"

#include "assets/ResourceManager.h"
#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/presentation/ReplayManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"
#include "base/types/Enum.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Vexlings::Game::Battlefield::Core {

using Ostrel::MessageBoxAction;
using Ostrel::PopupManager;
using Utils::ExecutionFlow;
using Utils::Coroutines::Async;

namespace {

const char* const kSurrenderText =
    "You are about to surrender.<small>This match will be lost, and you will receive <color=highlight>no rewards</color>.\n\n"
    "Are you sure you want to abandon this game?</small>";

// A prompt that follows another opens once the answered one has closed: opened from its answer,
// it would be closed with it.
void OpenAfterThisPrompt(vx::ObjectRef<Match> match, void (Match::*open)()) {
    Async::Call(
        0.0f,
        [match, open] {
            if (match.alive()) (match.get()->*open)();
        },
        Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::LateUpdate);
}

} // namespace

void Match::OpenQuitPrompt() {
    const MatchStatuses status = Status()->Current();
    if (status != MatchStatuses::Error) {
        if (PopupManager::ShouldBlockBackButton()) return;
        // After the end, the end-of-match banner leads out; until it shows its last step the back
        // key waits.
        if (status == MatchStatuses::GameEnded && !IsLastEndgameBannerStepShown) return;
        if (status != MatchStatuses::GameEnded) {
            ShowQuitPrompt(status);
            return;
        }
    }
    GoBackToMainMenu();
}

void Match::ShowQuitPrompt(MatchStatuses status) {
    auto* popups = PopupManager::Singleton();
    const vx::ObjectRef<Match> self(this);
    if (status <= MatchStatuses::WaitingForLoadingAnimation) {
        popups->ShowPopupWithButtons(
            "Are you sure you want to surrender this match?", "Surrender game", "Yeah", "Just kiddin'",
            [self](MessageBoxAction answer) {
                if (!self.alive() || answer != MessageBoxAction::Proceed) return;
                if (self->Hotseat()) self->GoBackToMainMenu();
                else self->ResignMatch(PopupManager::Singleton()->AwaitCallbacksToClosePopup(answer, false, true));
            },
            Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, MessageBoxAction::Cancel);
        return;
    }
    // Drawn above everything else of the battle.
    if (auto* object = popups->gameObjectPtr(); object != nullptr && object->parentPtr() != nullptr)
        object->SetSiblingIndex(object->parentPtr()->childCount() - 1);
    if (Hotseat()) {
        popups->ShowPopupWithButtons("Are you sure you want to leave this game?", "Quit game", "Yeah", "Just kiddin'",
                                     [self](MessageBoxAction answer) {
                                         if (self.alive() && answer == MessageBoxAction::Proceed) self->GoBackToMainMenu();
                                     });
        return;
    }
    if (ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::FriendUponInvite) {
        const auto remote = GetRemoteOpponent();
        const std::string name = remote.alive() && remote->PlayerInfo ? remote->PlayerInfo->Name().value_or(std::string()) : std::string();
        popups->ShowPopupWithButtons("Do you want to leave this game?<small>" + name + " will be waiting for you.</small>", "Quit game",
                                     "Surrender", "Nope", "I'll be back", [self](MessageBoxAction answer) {
                                         if (!self.alive()) return;
                                         if (answer == MessageBoxAction::ThirdOption) OpenAfterThisPrompt(self, &Match::OpenLeavePrompt);
                                         else if (answer == MessageBoxAction::Proceed) OpenAfterThisPrompt(self, &Match::OpenSurrenderPrompt);
                                     });
        return;
    }
    popups->ShowPopupWithButtons(kSurrenderText, "Surrender", "Yep", "Err, no", [self](MessageBoxAction answer) {
        if (self.alive() && answer == MessageBoxAction::Proceed) OpenAfterThisPrompt(self, &Match::OpenSurrenderPrompt);
    });
}

void Match::OpenSurrenderPrompt() {
    const vx::ObjectRef<Match> self(this);
    PopupManager::Singleton()->ShowPopupWithButtons(
        kSurrenderText, "Surrender", "Yes", "Err, no",
        [self](MessageBoxAction answer) {
            if (self.alive() && answer == MessageBoxAction::Proceed)
                self->ResignMatch(PopupManager::Singleton()->AwaitCallbacksToClosePopup(answer, false, true));
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, MessageBoxAction::Cancel);
}

void Match::OpenLeavePrompt() {
    const vx::ObjectRef<Match> self(this);
    PopupManager::Singleton()->ShowPopupWithButtons(
        "Are you sure you want to leave this game?<small>When playing against a friend, you will have up to 24 hours to resume it "
        "and play your next move.</small>",
        "Leave match", "Yep!", "Err, no", [self](MessageBoxAction answer) {
            if (self.alive() && answer == MessageBoxAction::Proceed) self->GoBackToMainMenu();
        });
}

void Match::ResignMatch(std::shared_ptr<GUI::ISuccessFailureHandler<void>> callbacks) {
    using Vexlings::Models::OpponentType;
    const OpponentType type = ApiProxy::MatchSetup::OpponentType();
    // A match played on this device only: each kind by all of its flags, since the flag "against
    // the computer" alone is the online bot's too, and the server must hear of that surrender.
    const bool local = vx::HasFlag(type, OpponentType::TutorialLocalAi) || vx::HasFlag(type, OpponentType::LocalAi) ||
                       vx::HasFlag(type, OpponentType::LocalHuman);
    if (local || ReplayManager::IsActive()) {
        // Nothing to tell a server: the match is left, and the handler that waits hears that it
        // is done, so a prompt kept open for the answer closes.
        Utils::CallbacksExtensions::Succeed(callbacks);
        GoBackToMainMenu();
        return;
    }
    auto wrapped = Utils::CallbacksExtensions::WrapNew(std::move(callbacks));
    const vx::ObjectRef<Match> self(this);
    wrapped->AddFinallyHandler([self] {
        if (self.alive()) self->GoBackToMainMenu();
    });
    Utils::ExtensionMethods::CallAsync(std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::SurrenderMatch()), wrapped);
}

void Match::GoBackToMainMenu() {
    if (_leaving) return;
    _leaving = true;
    // A failing handler is logged and the exit goes on.
    RaiseIsolated(ExitingToMainMenu, this);
    const bool rematched = _rematched;
    // The scene changes once, whichever of the fade and its fallback comes first.
    auto left = std::make_shared<bool>(false);
    const auto leave = [left, rematched] {
        if (*left) return;
        *left = true;
        GoBackToProperScene(rematched);
    };
    const auto camera = AssetsDatabase::ResourceManager::MainCamera();
    if (camera.alive()) {
        // The effects camera is looks only: without one the exit goes on.
        const auto effects = camera->gameObjectPtr()->FindChild("LightIndependentEffectsCamera");
        if (!effects) {
            Engine::Debug::LogWarning("The main camera has no LightIndependentEffectsCamera child", this);
        } else if (const auto effectsCamera = effects->GetComponent<Engine::Camera>()) {
            effectsCamera->SetEnabled(false);
        }
        // The fade to black lasts a second of real time; the scene changes when it ends, and a
        // fallback timer makes sure it does even when no fade runs.
        Async::Call(EXIT_FADE_SECONDS, leave, Async::AsyncTimeMode::UnscaledTime);
        Async::Call(EXIT_FADE_SECONDS + EXIT_FADE_FALLBACK_SECONDS, leave, Async::AsyncTimeMode::UnscaledTime);
    } else {
        leave();
    }
    if (const auto logger = Utils::MatchLogger::Singleton()) logger->DisposeLogger();
}

void Match::GoBackToProperScene(bool isRematch) {
    Utils::MatchLogger::Log(vx::Format("MATCH -> GoBackToMainMenu() (TimeScale was: {0})", Engine::Time::timeScale()));
    ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(
        Utils::AutoUnsubscribingEvent<>::Handler([] { ExecutionFlow::SetTimeScale(1.0f); }), true);
    if (isRematch) return;
    SubsequentMatches().Reset(true);
    const bool ranked = vx::HasFlag(ApiProxy::MatchSetup::OpponentType(), Vexlings::Models::OpponentType::RankedOpponent);
    ExecutionFlow::Load(ranked ? Utils::Scene::Ranked : Utils::Scene::MainMenu, false);
}

} // namespace Vexlings::Game::Battlefield::Core
