// The battle controller's ways out of a battle: the quit, leave and surrender prompts, the
// resignation of a match and the exit to the scene the match returns to.

#include "battle/core/Match.h"

#include "battle/core/BattleDisplays.h"
#include "engine/input/Input.h"

#include "assets/ResourceManager.h"
#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/presentation/Tutorial.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "battle/core/MatchPrompts.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"
#include "base/types/Enum.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Vexlings::Game::Battlefield::Core {

using Utils::ExecutionFlow;
using Utils::Coroutines::Async;

namespace {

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

void Match::Update() {
    UpdateSlowMotionScale();
    if (Status() == nullptr) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        const MatchStatuses status = Status()->Current();
        if (ReplayManager::IsActive()) {
            // The replay booth leads out of a replay itself.
            ReplayManager::Singleton()->HandleBackButton();
        } else if (Tutorial::Singleton() != nullptr && !_isGameEnded && status != MatchStatuses::GameEnded) {
            // The newcomer's matches are not given up: the tutorial asks its own question instead.
            Tutorial::AskToQuit();
        } else if (status < MatchStatuses::MatchStarting && status != MatchStatuses::Error) {
            // The match has not started yet: leaving it now gives it up.
            OpenSurrenderPrompt();
        } else if (_isGameEnded || status == MatchStatuses::GameEnded || status == MatchStatuses::Error) {
            OpenQuitPrompt();
        } else if (!MatchPrompts::ToggleTopBanner()) {
            // Without a top banner to pull down, the back key asks to leave at once.
            OpenQuitPrompt();
        }
    }
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    for (const auto& touch : Engine::Input::touches()) pressed = pressed || touch.phase == Engine::TouchPhase::Began;
    if (pressed && _fullyInitialized && _playerInTurn.alive() && _playerInTurn->IsLocallyOperated && _playerInTurn->Ui)
        _playerInTurn->Ui->CancelAiming();
}

void Match::OpenQuitPrompt() {
    const MatchStatuses status = Status()->Current();
    if (status != MatchStatuses::Error) {
        if (MatchPrompts::HoldsBackKey()) return;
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
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    if (status <= MatchStatuses::WaitingForLoadingAnimation) {
        prompt.Prompt = MatchPrompt::SurrenderBeforeStart;
        prompt.OnAnswer = [self](PromptAnswer answer) {
            if (!self.alive() || answer != PromptAnswer::Proceed) return;
            if (self->Hotseat()) self->GoBackToMainMenu();
            else self->ResignMatch(MatchPrompts::KeepOpenUntilDone(answer, false, true));
        };
        MatchPrompts::Raise(std::move(prompt));
        return;
    }
    // Drawn above everything else of the battle.
    MatchPrompts::BringToFront();
    if (Hotseat()) {
        prompt.Prompt = MatchPrompt::LeaveHotseat;
        prompt.OnAnswer = [self](PromptAnswer answer) {
            if (self.alive() && answer == PromptAnswer::Proceed) self->GoBackToMainMenu();
        };
        MatchPrompts::Raise(std::move(prompt));
        return;
    }
    if (ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::FriendUponInvite) {
        const auto remote = GetRemoteOpponent();
        prompt.Prompt = MatchPrompt::LeaveFriendMatch;
        prompt.OpponentName = remote.alive() && remote->PlayerInfo ? remote->PlayerInfo->Name().value_or(std::string()) : std::string();
        prompt.OnAnswer = [self](PromptAnswer answer) {
            if (!self.alive()) return;
            if (answer == PromptAnswer::ThirdOption) OpenAfterThisPrompt(self, &Match::OpenLeavePrompt);
            else if (answer == PromptAnswer::Proceed) OpenAfterThisPrompt(self, &Match::OpenSurrenderPrompt);
        };
        MatchPrompts::Raise(std::move(prompt));
        return;
    }
    prompt.Prompt = MatchPrompt::Surrender;
    prompt.OnAnswer = [self](PromptAnswer answer) {
        if (self.alive() && answer == PromptAnswer::Proceed) OpenAfterThisPrompt(self, &Match::OpenSurrenderPrompt);
    };
    MatchPrompts::Raise(std::move(prompt));
}

void Match::OpenSurrenderPrompt() {
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    prompt.Prompt = MatchPrompt::ConfirmSurrender;
    prompt.OnAnswer = [self](PromptAnswer answer) {
        if (self.alive() && answer == PromptAnswer::Proceed) self->ResignMatch(MatchPrompts::KeepOpenUntilDone(answer, false, true));
    };
    MatchPrompts::Raise(std::move(prompt));
}

void Match::OpenLeavePrompt() {
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    prompt.Prompt = MatchPrompt::ConfirmLeaveForLater;
    prompt.OnAnswer = [self](PromptAnswer answer) {
        if (self.alive() && answer == PromptAnswer::Proceed) self->GoBackToMainMenu();
    };
    MatchPrompts::Raise(std::move(prompt));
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
