#include "battle/presentation/replay/ReplayTurn.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "models/player/Player.h"
#include "battle/presentation/replay/ReplayManager.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield {

void ReplayTurn::Initialize(std::shared_ptr<Core::TurnDetails> turnDetails) {
    if (!turnDetails) throw vx::ArgumentNullException("turnDetails");
    _turnDetails = std::move(turnDetails);
    if (const auto& attacker = _turnDetails->AttackingPlayer; attacker.alive()) {
        _attackerName = (attacker->PlayerInfo ? attacker->PlayerInfo->Name().value_or(std::string()) : std::string());
        _rightSide = attacker->Side == Models::ScreenSide::RightSide;
    }
    const auto path = ReplayManager::GetTurnImagePath(_turnDetails->TurnNumber);
    try {
        _screenshot = Engine::Texture2D::LoadFromFile(path.string());
        _screenshot->name = vx::Format("Turn {0} screenshot", _turnDetails->TurnNumber);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(vx::Format("Unable to load Replay Turn image at {0}. {1}", path.string(), e.what()));
    }
}

std::int16_t ReplayTurn::TurnNumber() const { return _turnDetails ? _turnDetails->TurnNumber : std::int16_t{0}; }

void ReplayTurn::Refresh() {
    const std::int16_t current = Core::Match::CurrentTurnNumber();
    SetLoadingRatio(current < TurnNumber() ? 0.0f : 1.0f);
    SetLoadingStatus(current == TurnNumber() ? ReplayTurnStatus::Loaded : ReplayTurnStatus::NotSelected);
}

void ReplayTurn::LoadTurn() { ReplayManager::LoadTurn(TurnNumber()); }

void ReplayTurn::SetLoadingStatus(ReplayTurnStatus status) {
    if (status == _loadingStatus) return;
    switch (status) {
    case ReplayTurnStatus::Loaded:
    case ReplayTurnStatus::NotSelected:
        break;
    case ReplayTurnStatus::SelectedForLoading:
        _grayedOutFill = 1.0f;
        break;
    default:
        throw vx::NotSupportedException(vx::Format("Replay turn status {0} is not supported", static_cast<int>(status)));
    }
    _loadingStatus = status;
}

void ReplayTurn::SetLoadingRatio(float value) {
    _grayedOutFill = 1.0f - value;
    _overlayShown = value < 1.0f;
}

void ReplayTurn::NotifyTurnLoaded() {
    _overlayShown = false;
    _lastTurnLoadingTime = Engine::Time::unscaledTime() - _loadingStart;
}

void ReplayTurn::LoadOvertime() {
    _loadingStart = Engine::Time::unscaledTime();
    _overlayShown = true;
}

} // namespace Vexlings::Game::Battlefield
