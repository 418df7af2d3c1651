/*
 * Drives one mode button through its lock and its statuses. ApplyGameMode writes the rules text
 * and settles the lock from the logged-in player's level, and SetStatus reads that lock when it
 * sets the icon's material, the text's strength and whether the button can be pressed. SetStatus
 * also stores the start time from which Update moves the bar and the clock while the status is
 * Processing. Scene parts are checked before use, so a missing label or icon is passed over.
 */
#include "menus/arena/GameModeControl.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/rules/Rule.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/mainmenu/Island.h"
#include "models/match/MatchPresetParameters.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::GuiExtensions;

// Starts from the text's current colour and replaces only the alpha, so a fade keeps the tint.
void FadeText(const vx::ObjectRef<Engine::RichText>& text, float alpha, float time) {
    if (!text.alive()) return;
    Engine::Color target = text->color();
    target.a = alpha;
    GuiExtensions::ChangeColorOvertime(text.get(), time, target, std::nullopt);
}

// With no Island instanced this gives an empty reference, which the callers hand to SetMaterial as
// it is.
vx::ObjectRef<Engine::UiMaterial> DisabledZoneMaterial() {
    return Island::IsCurrentlyInstanced() ? Island::Singleton()->DisabledZoneMaterial : vx::ObjectRef<Engine::UiMaterial>{};
}

} // namespace

// Minutes are not carried into hours: 75 gives "01:15" and 3700 gives "61:40".
std::string GameModeControl::SecondsToText(std::int32_t seconds) {
    return vx::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

std::string GameModeControl::RulesText(Models::MatchType mode) {
    std::string text;
    // Each label goes in front, so modifiers listed as A, B, C read C, B, A.
    for (const auto& [modifier, amount] : Models::MatchPresetParameters::GetPreset(mode).RuleModifiers())
        text = Scripts::Battlefield::Rule::Create(modifier, amount)->Label() + text;
    return text;
}

std::int32_t GameModeControl::MinLevelRequired() {
    // The largest integer means "not looked up yet"; the first call replaces it and later calls
    // reuse the answer.
    if (_minLevelRequired == std::numeric_limits<std::int32_t>::max())
        _minLevelRequired = AssetsDatabase::ResourceManager::Singleton()->GetFeatureMinLevel(_feature);
    return _minLevelRequired;
}

Battlefield::GUI::VexlingsButton* GameModeControl::Callbacks() const { return _buttonComponent.get(); }

vx::ObjectRef<Engine::Sprite> GameModeControl::Sprite() const {
    return _gameModeIcon.alive() ? _gameModeIcon->sprite() : vx::ObjectRef<Engine::Sprite>{};
}

void GameModeControl::ApplyGameMode() {
    if (_descriptionLabel.alive()) _descriptionLabel->SetText(RulesText(_gameMode));
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // Reaching the level is enough: with a minimum of 5, level 4 is locked and level 5 is not.
    // With nobody logged in the mode counts as unlocked.
    _locked = player && player->Level() < MinLevelRequired();
    if (_lockedIcon.alive()) _lockedIcon->SetActive(_locked);
    if (!_locked) return;
    if (_lockedCaption.alive()) _lockedCaption->SetText(vx::Format(_lockedCaption->text(), MinLevelRequired()));
    if (_buttonComponent.alive()) _buttonComponent->SetInteractable(false);
    FadeText(_descriptionLabel, 0.5f, 0.1f);
    FadeText(_nameLabel, 0.5f, 0.1f);
    if (_gameModeIcon.alive()) _gameModeIcon->SetMaterial(DisabledZoneMaterial());
}

void GameModeControl::ApplyIconMaterial() {
    if (!_gameModeIcon.alive()) return;
    // The lock is tested first, so a locked mode keeps its own material even while hidden.
    if (_locked) _gameModeIcon->SetMaterial(DisabledZoneMaterial());
    else if (_status == GameModeControlStatus::Hidden)
        _gameModeIcon->SetMaterial(AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial);
    else _gameModeIcon->SetMaterial({});
}

void GameModeControl::SetStatus(GameModeControlStatus value) {
    // Setting the same status again must not restart the wait clock or empty the bar.
    if (value == _status) return;
    _status = value;
    // A status without an offset leaves the button where it stands.
    if (const auto offset = _offsets.find(value); offset != _offsets.end())
        GuiExtensions::MoveUiY(gameObject().get(), offset->second, 0.7f);
    const bool processing = value == GameModeControlStatus::Processing;
    if (_progressGameObject.alive()) _progressGameObject->SetActive(processing);
    if (_progressBar.alive()) _progressBar->SetFillAmount(0.0f);
    if (processing) {
        // Unscaled time keeps the wait in real seconds whatever the game's time scale; Update must
        // read the same clock.
        _timerStartTime = Engine::Time::unscaledTime();
        _elapsedSeconds = 0;
        if (_timerLabel.alive()) _timerLabel->SetText("00:00");
        if (_averageWaitTimeLabel.alive()) _averageWaitTimeLabel->SetText("average wait time " + SecondsToText(AverageWaitTime));
    }
    if (_gameModeIcon.alive()) _gameModeIcon->SetColor(processing ? _cancelColor : Engine::Color::white());
    SetDescriptionVisible(value == GameModeControlStatus::Interactable);
    if (_buttonComponent.alive()) _buttonComponent->SetInteractable(value == GameModeControlStatus::Interactable && !_locked);
    ApplyIconMaterial();
}

void GameModeControl::SetDescriptionVisible(bool value) {
    if (value == _descriptionVisible) return;
    _descriptionVisible = value;
    // A locked mode comes back at half strength, matching the fade in ApplyGameMode.
    FadeText(_descriptionLabel, value ? (_locked ? 0.5f : 1.0f) : 0.0f, 0.75f);
}

void GameModeControl::Update() {
    if (_status != GameModeControlStatus::Processing) return;
    const float elapsed = Engine::Time::unscaledTime() - _timerStartTime;
    // After 12 of the 30 seconds the bar stands at 0.4; from 30 on it stays full.
    if (_progressBar.alive()) _progressBar->SetFillAmount(std::clamp(elapsed / AverageWaitTime, 0.0f, 1.0f));
    const auto whole = static_cast<std::int32_t>(elapsed);
    const bool searching =
        ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch();
    // The label is rewritten at most once per whole second, and it stops when the session no
    // longer looks for a match, although the bar goes on.
    if (whole > _elapsedSeconds && searching) {
        _elapsedSeconds = whole;
        if (_timerLabel.alive()) _timerLabel->SetText(SecondsToText(whole));
    }
}

} // namespace Vexlings::Game::Menu
