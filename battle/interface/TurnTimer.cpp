/*
 * Runs a per-turn countdown driven by match events: the camera focus on a starting turn calls
 * StartTimer, which records the turn and activates the object, and Update then adds up time until
 * the turn ends or the limit is reached. _turnId is the running state: it is set while a count
 * runs and empty otherwise. Reset clears it and deactivates the object, so between turns the timer
 * waits for the next event. Running out goes through OnTimerElapsed, which stops the count before
 * it sends the skip message.
 */
#include "battle/interface/TurnTimer.h"

#include "battle/core/Match.h"
#include "battle/core/MatchPrompts.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/LocalOperator.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/match/OpponentType.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/audio/AudioPlayer.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The countdown's size and volume grow as the last five seconds run out: 0.5 at 5 seconds and
// more, up to 1 at 0.
float ZoomFactor(float remaining) { return 0.5f + 0.5f * std::clamp((5.0f - remaining) / 5.0f, 0.0f, 1.0f); }

} // namespace

vx::ObjectRef<TurnTimer> TurnTimer::Create(Engine::SceneObject* parent, Core::Match& match) {
    auto object = Engine::SceneObject::Create("TurnTimer", parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetSizeDelta({400.0f, 160.0f});
    rect->SetAnchoredPosition({0.0f, -140.0f});
    // The count on an object of its own: the time-out's floating copy copies it alone.
    auto textObject = Engine::SceneObject::Create("RemainingSeconds", object.get());
    auto textRect = textObject->AddComponent<Engine::RectTransform>();
    textRect->SetAnchorMin({0.0f, 0.0f});
    textRect->SetAnchorMax({1.0f, 1.0f});
    textRect->SetSizeDelta({});
    auto text = textObject->AddComponent<Engine::RichText>();
    text->SetFontSize(120.0f);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1.0f, 0.92f, 0.4f, 1.0f));
    auto timer = object->AddComponent<TurnTimer>();
    timer->_match = vx::ObjectRef<Core::Match>(&match);
    timer->_remainingSecondsText = text;
    // The creation size, 120, is the full size that the countdown later scales down from.
    timer->_maxFontSize = text->fontSize();
    timer->Subscribe(true);
    timer->Reset();
    return timer;
}

void TurnTimer::Subscribe(bool subscribe) {
    // Repeated calls change nothing, so a handler is not added twice, and OnDestroy may follow the
    // removal in OnMatchReady.
    if (subscribe == _subscribed || !_match.alive()) return;
    _subscribed = subscribe;
    const auto focused = VX_BIND(this, &TurnTimer::OnStartingTurnCameraFocused);
    const auto ready = VX_BIND(this, &TurnTimer::OnMatchReady);
    if (subscribe) {
        _match->StartingTurnCameraFocused.Subscribe(focused);
        _match->MatchReady.Subscribe(ready);
    } else {
        _match->StartingTurnCameraFocused.Unsubscribe(focused);
        _match->MatchReady.Unsubscribe(ready);
    }
}

void TurnTimer::OnMatchReady() {
    if (ApiProxy::MatchSetup::OpponentType() != Vexlings::Models::OpponentType::FriendUponInvite) return;
    Engine::Debug::Log("Turn Timer removed: not supported in current match", this);
    Subscribe(false);
    Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr()));
}

void TurnTimer::OnStartingTurnCameraFocused() {
    if (!_match.alive()) return;
    const auto side = _match->PlayerInTurn();
    // A side with another kind of operator, or with none, gets no count.
    if (!side.alive() || !std::dynamic_pointer_cast<Core::Operators::LocalOperator>(side->Operator)) return;
    StartTimer(Core::Match::CurrentTurnNumber());
}

void TurnTimer::StartTimer(std::int16_t turnId) {
    // A running count is kept and the new request only logged, so the old turn has to be stopped
    // first.
    if (IsRunning()) {
        LogError(vx::Format("Cannot start another timer for turn {0}: one is already running.", turnId));
        return;
    }
    _turnId = turnId;
    _elapsedTime = 0.0f;
    gameObjectPtr()->SetActive(true);
}

void TurnTimer::StopTimer(std::int16_t turnId) {
    if (!IsRunning()) return;
    if (_turnId == turnId) Reset();
    else LogError(vx::Format("Cannot stop current timer: different turn ID provided ({0}).", turnId));
}

void TurnTimer::LogError(const std::string& error) const {
    Engine::Debug::LogError(vx::Format("{0} Current turn: {1}, Remaining time: {2}", error,
                                       _turnId ? std::to_string(*_turnId) : std::string(), RemainingTime()),
                            this);
}

void TurnTimer::Reset() {
    _turnId.reset();
    SetVisible(false);
    _elapsedTime = 0.0f;
    if (_remainingSecondsText.alive()) {
        _remainingSecondsText->SetText("");
        // Disabled directly as well, since SetVisible returns early when the timer already counts
        // as hidden, as it does on the call from Create.
        _remainingSecondsText->SetEnabled(false);
    }
    _numberDisplayed = 0;
    gameObjectPtr()->SetActive(false);
}

void TurnTimer::SetVisible(bool value) {
    if (value == _visible) return;
    _visible = value;
    if (_remainingSecondsText.alive()) _remainingSecondsText->SetEnabled(value);
}

void TurnTimer::SetNumberDisplayed(int value) {
    if (value == _numberDisplayed) return;
    _numberDisplayed = value;
    if (!_remainingSecondsText.alive()) return;
    if (value < 1) {
        _remainingSecondsText->SetText("Turn lost!");
        // The copy floats up from beside the timer and stays while the timer resets at once.
        if (auto floating = GuiExtensions::CreateFloatingTextEffect(_remainingSecondsText.get(), {}, 1, gameObjectPtr()->parentPtr())) {
            floating->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
            floating->SetFontSize(_maxFontSize * 2.0f / 3.0f);
        }
    } else {
        _remainingSecondsText->SetText(std::to_string(value));
    }
    // With a full size of 120, the number 10 is drawn at 60, 3 at 0.7 times 120 = 84, and 0 at
    // 120.
    _remainingSecondsText->SetFontSize(ZoomFactor(static_cast<float>(value)) * _maxFontSize);
}

void TurnTimer::Update() {
    if (!_match.alive() || !IsRunning()) return;
    const auto turn = _match->CurrentTurn();
    if (_match->Status() == nullptr || _match->Status()->Current() != Core::MatchStatuses::Turn || !turn ||
        turn->TurnNumber != *_turnId || turn->ActionPerformed) {
        // An action, a change of turn or of status ends the count.
        StopTimer(*_turnId);
        return;
    }
    const float delta = Engine::Time::unscaledDeltaTime();
    // While the banner is visible, 2 real seconds count as 1, so the limit stretches instead of
    // pausing.
    _elapsedTime += Core::MatchPrompts::IsTopBannerVisible() ? delta * 0.5f : delta;
    // With the default 15 and 10 seconds, the countdown appears once more than 5 seconds have been
    // counted; at exactly 5 it is still hidden.
    SetVisible(_timerDuration - _elapsedTime < _remainingSecondsToDisplayTimer);
    if (!_visible) return;
    // Rounding up makes 9.2 seconds left show as 10 and 0.4 as 1, so a number below 1 is reached
    // only when the time is used up.
    SetNumberDisplayed(static_cast<int>(std::ceil(_timerDuration - _elapsedTime)));
    // Comes after the number is updated, because stopping the timer clears the text that the
    // floating copy is made from.
    if (_elapsedTime >= _timerDuration) OnTimerElapsed();
}

void TurnTimer::OnTimerElapsed() {
    const auto matchId = ApiProxy::MatchSetup::Id();
    // Copied first, because StopTimer empties _turnId and the message still needs the number.
    const std::int16_t turn = *_turnId;
    StopTimer(turn);
    const auto side = _match.alive() ? _match->PlayerInTurn() : vx::ObjectRef<Core::Opponent>();
    // Without a match id or a living side no skip is sent, yet the failure clip below still plays
    // if there is one.
    if (matchId && side.alive()) side->NotifyInput(std::make_shared<Models::Proxy::BinaryMessages::SkipTurnMessage>(*matchId, turn));
    if (_failureClip.alive()) Utils::AudioPlayer::Play(_failureClip, std::nullopt, 1.0f, 2);
}

void TurnTimer::OnDestroy() { Subscribe(false); }

void TurnTimer::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_match);
    drop.Remap(_remainingSecondsText);
    drop.Remap(_failureClip);
}

} // namespace Vexlings::Game::Battlefield::GUI
