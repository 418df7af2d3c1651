#pragma once
// The time a player on this device has to act in a turn: counts each turn of a locally operated
// side in real time (half as fast while the top banner is pulled down), shows a growing countdown
// for the last seconds and, when the time is out, skips the turn for the side with a failure
// sound. Matches with an invited friend have no time limit: the timer removes itself there.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class AudioClip;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class Match;
}

namespace Vexlings::Game::Battlefield::GUI {

class TurnTimer : public Engine::ComponentBase<TurnTimer> {
public:
    // Seconds a turn may last, and the remaining seconds below which the countdown shows.
    float _timerDuration = 15.0f;
    float _remainingSecondsToDisplayTimer = 10.0f;
    vx::ObjectRef<Core::Match> _match;
    vx::ObjectRef<Engine::RichText> _remainingSecondsText;
    vx::ObjectRef<Engine::AudioClip> _failureClip;

    // The timer's object under `parent`, following the match.
    static vx::ObjectRef<TurnTimer> Create(Engine::SceneObject* parent, Core::Match& match);

    void StartTimer(std::int16_t turnId);
    void StopTimer(std::int16_t turnId);
    void Reset();
    float RemainingTime() const noexcept { return _timerDuration - _elapsedTime; }
    bool IsRunning() const { return !IsDestroyed() && _turnId.has_value(); }
    bool IsVisible() const noexcept { return _visible; }
    // The number the countdown shows; 0 before it shows.
    int NumberDisplayed() const noexcept { return _numberDisplayed; }
    std::optional<std::int16_t> TurnId() const noexcept { return _turnId; }

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void Subscribe(bool subscribe);
    void OnMatchReady();
    void OnStartingTurnCameraFocused();
    void OnTimerElapsed();
    void LogError(const std::string& error) const;
    void SetVisible(bool value);
    void SetNumberDisplayed(int value);

    float _elapsedTime = 0.0f;
    float _maxFontSize = 0.0f;
    std::optional<std::int16_t> _turnId;
    bool _visible = false;
    int _numberDisplayed = 0;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
