#include "lobby/MatchSetup.h"

#include "lobby/ChatManager.h"

#include "battle/core/Match.h"
#include "runtime/BattleHooks.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "runtime/callbacks/Callbacks.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <utility>

namespace Vexlings::Game::ApiProxy {

namespace {
// Main thread only.
std::shared_ptr<MatchSetup>& CurrentSlot() {
    static std::shared_ptr<MatchSetup> current;
    return current;
}
} // namespace

MatchSetup::MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer)
    : _leftPlayer(std::move(leftPlayer)), _rightPlayer(std::move(rightPlayer)) {}

MatchSetup::MatchSetup(std::shared_ptr<Models::Match> match) {
    if (!match) throw vx::ArgumentNullException("match");
    SetMatch(std::move(match));
}

void MatchSetup::SetMatch(std::shared_ptr<Models::Match> match) {
    _match = std::move(match);
    if (_match) {
        MatchId = _match->Id();
        _leftPlayer = _match->LeftPlayer;
        _rightPlayer = _match->RightPlayer;
    }
}

std::shared_ptr<MatchSetup> MatchSetup::Current() { return CurrentSlot(); }

MatchSetup::~MatchSetup() = default;

ChatManager* MatchSetup::Chat() {
    const auto& current = CurrentSlot();
    if (!current) return nullptr;
    if (!current->_chat && ChatManager::IsAllowed(Status())) current->_chat = std::make_unique<ChatManager>();
    return current->_chat.get();
}


Vexlings::Models::OpponentType MatchSetup::OpponentType() {
    const auto& current = CurrentSlot();
    return current && current->_match ? current->_match->OpponentType : Vexlings::Models::OpponentType::Invalid;
}

Vexlings::Models::MatchType MatchSetup::MatchType() {
    const auto& current = CurrentSlot();
    return current && current->_match ? current->_match->MatchType : Vexlings::Models::MatchType::Invalid;
}

std::uint16_t MatchSetup::ReSyncCount() {
    const auto& current = CurrentSlot();
    return current ? current->_reSyncCount : 0;
}

void MatchSetup::ResetReSyncCount() {
    const auto& current = CurrentSlot();
    if (!current || current->_reSyncCount == 0) return;
    Engine::Debug::Log(vx::Format("Resync count reset from {0} to 0.", current->_reSyncCount));
    current->_reSyncCount = 0;
}

void MatchSetup::ReplayMatch(std::shared_ptr<Models::Match> match, bool isResync) {
    if (!match) throw vx::ArgumentNullException("match");
    const auto previous = CurrentSlot();
    if (previous && previous->_match && previous->_match->Id() != match->Id())
        throw vx::InvalidOperationException(
            vx::Format("Cannot replay match {0} while match {1} is being played", match->Id(), previous->_match->Id()));
    auto setup = std::make_shared<MatchSetup>(match);
    if (isResync) {
        setup->_reSyncCount = static_cast<std::uint16_t>((previous ? previous->_reSyncCount : 0) + 1);
        Engine::Debug::LogWarning(vx::Format("Current resync count is {0}.", setup->_reSyncCount));
    }
    SetCurrent(std::move(setup));
    Utils::Coroutines::Async::Call(0.05f, Utils::Coroutines::Async::Action([] {
        Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
    }));
    if (Game::Battlefield::Core::Match::IsCurrentlyInstanced()) Game::Battlefield::Core::Match::Singleton()->EnableMainCamera(true);
}

Utils::Coroutines::StepSequence<bool> MatchSetup::ReloadMatchDataFromServer(std::shared_ptr<MatchSetup> self) {
    if (!self) throw vx::ArgumentNullException("self");
    if (!self->MatchId) throw vx::InvalidOperationException("The match set-up has no match id to reload");
    // A set of its own: the shared cache may hold the record as it was when the match was set up.
    auto matches = std::make_shared<Data::AsyncCachedApiSet<Models::Match>>(true);
    // The failure is this routine's to report: its caller asks the player what to do.
    using Loaded = Battlefield::GUI::Callbacks<std::shared_ptr<Models::Match>>;
    const auto load = matches->Get(*self->MatchId, std::make_shared<Loaded>(Loaded::ResultAction([](std::shared_ptr<Models::Match>) {}),
                                                                            Loaded::FailureAction([](std::string, std::exception_ptr) {})));
    co_yield load;
    self->SetMatch(load->Result());
    co_yield true;
}

void MatchSetup::SetCurrent(std::shared_ptr<MatchSetup> setup) { CurrentSlot() = std::move(setup); }

std::optional<std::int32_t> MatchSetup::Id() {
    const auto& current = CurrentSlot();
    return current ? current->MatchId : std::nullopt;
}

MatchSetupStatus MatchSetup::Status() {
    using Game::Battlefield::Core::Match;
    const bool current = CurrentSlot() != nullptr;
    if (Match::IsCurrentlyInstanced()) {
        if (Utils::BattleHooks::ReplayIsActive()) return MatchSetupStatus::Replay;
        if (!current) return MatchSetupStatus::NotPlaying;
        return Match::Singleton()->IsGameEnded() ? MatchSetupStatus::Ended : MatchSetupStatus::Playing;
    }
    return current ? MatchSetupStatus::Configuring : MatchSetupStatus::NotPlaying;
}

bool MatchSetup::CanStartNewMatch() { return CurrentSlot() == nullptr; }

std::shared_ptr<Models::Player> MatchSetup::LeftPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_leftPlayer : nullptr;
}

std::shared_ptr<Models::Player> MatchSetup::RightPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_rightPlayer : nullptr;
}

std::shared_ptr<Models::Player> MatchSetup::LocalAiPlayer() const {
    if (!LocalAiSide) return nullptr;
    return *LocalAiSide == Models::ScreenSide::LeftSide ? _leftPlayer : _rightPlayer;
}

} // namespace Vexlings::Game::ApiProxy
