/*
 * Fills one thumbnail of the strip from a played turn and animates a grey overlay that shrinks as
 * the re-simulation nears that turn. Initialize comes first: it stores the turn and the film's
 * normal colour, which later status changes rely on. The overlay's fill is then driven either by
 * explicit ratios or by a timed fill that Update advances, and setting a ratio stops the timed
 * one. The duration of the last load is shared by all thumbnails, so LoadOvertime and
 * NotifyTurnLoaded work as a pair, one starting the clock and the other reading it.
 */
#include "battle/presentation/replay/ReplayTurn.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "models/player/Player.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "lobby/codec/IPlayerInput.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/staticdata/Weapon.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

const Engine::Color kOverlayGrey{0.5283f, 0.5283f, 0.5283f, 1.0f};

// Falls back to white while no resource manager is instanced, so a thumbnail can still be tinted
// then.
Engine::Color SelectedFilmColor() {
    return AssetsDatabase::ResourceManager::IsCurrentlyInstanced() ? AssetsDatabase::ResourceManager::Singleton()->DefaultSelectedButtonColor
                                                                    : Engine::Color::white();
}

} // namespace

// The null check precedes any change, so a rejected call leaves the thumbnail as it was. Without a
// living attacker, the name and side keep their previous values and the caption and arrow are not
// touched.
void ReplayTurn::Initialize(std::shared_ptr<Core::TurnDetails> turnDetails) {
    if (!turnDetails) throw vx::ArgumentNullException("turnDetails");
    _turnDetails = std::move(turnDetails);
    if (const auto& attacker = _turnDetails->AttackingPlayer; attacker.alive()) {
        _attackerName = (attacker->PlayerInfo ? attacker->PlayerInfo->Name().value_or(std::string()) : std::string());
        _rightSide = attacker->Side == Models::ScreenSide::RightSide;
        const Engine::Color color =
            Utils::ExtensionMethods::ToColor(attacker->PlayerInfo ? attacker->PlayerInfo->SecondaryColor : 0, 255);
        if (Parts.AttackerName.alive()) {
            Parts.AttackerName->SetText(_attackerName);
            // Readable on the film whatever the player's colour.
            Parts.AttackerName->SetColor(Utils::ExtensionMethods::EnsureEnoughContrast(color, Parts.CaptionBackground, 0.4f));
            Parts.AttackerName->SetAlignment(_rightSide ? Engine::TextAnchor::MiddleRight : Engine::TextAnchor::MiddleLeft);
        }
        if (Parts.Arrow.alive()) {
            Parts.Arrow->SetColor(color);
            // A negative x scale mirrors the arrow, so one picture serves both sides.
            Parts.Arrow->transform().SetLocalScale({_rightSide ? -1.0f : 1.0f, 1.0f, 1.0f});
        }
    }
    SetActionIcon();
    const auto path = ReplayManager::GetTurnImagePath(_turnDetails->TurnNumber);
    // A throwing load skips the assignment, so the picture reference stays unset on a first call
    // and the rest of the setup still runs.
    try {
        _screenshot = Engine::Texture2D::LoadFromFile(path.string());
        _screenshot->name = vx::Format("Turn {0} screenshot", _turnDetails->TurnNumber);
        _screenshot->filterMode = Engine::FilterMode::Point;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(vx::Format("Unable to load Replay Turn image at {0}. {1}", path.string(), e.what()));
    }
    if (_screenshot.alive() && Parts.Screenshot.alive()) {
        const auto sprite = Engine::Sprite::Create(
            _screenshot, Engine::Rect(0.0f, 0.0f, static_cast<float>(_screenshot->width()), static_cast<float>(_screenshot->height())),
            {0.5f, 0.5f}, 100.0f);
        Parts.Screenshot->SetSprite(sprite);
        // The overlay uses the same sprite as the picture beneath it, so a partial fill greys out
        // matching parts of the image.
        if (Parts.GrayedOutScreenshot.alive()) Parts.GrayedOutScreenshot->SetSprite(sprite);
    }
    if (Parts.Screenshot.alive()) Parts.Screenshot->SetEnabled(_screenshot.alive());
    if (Parts.Loading.alive()) Parts.Loading->SetActive(false);
    // Has to be read before a status tints the film, because NotSelected restores this colour.
    if (Parts.Film.alive()) _defaultFilmColor = Parts.Film->color();
    ShowOverlay(_overlayShown);
}

// The order of the checks decides the icon: a skipped turn has none, a special move takes
// precedence over a weapon, and a turn with neither keeps the template's sprite.
void ReplayTurn::SetActionIcon() {
    if (!Parts.Action.alive() || !_turnDetails) return;
    const auto& action = _turnDetails->ActionPerformed;
    if (std::dynamic_pointer_cast<Models::Proxy::BinaryMessages::SkipTurnMessage>(action)) {
        Engine::Destroy(Parts.Action->gameObject());
        // Clearing the reference makes later calls stop at the first check.
        Parts.Action = nullptr;
        return;
    }
    if (_turnDetails->SpecialMoveUsed()) {
        if (const auto& attacker = _turnDetails->AttackingPlayer; attacker.alive() && attacker->RaceAssets)
            attacker->RaceAssets->SetSpecialMoveIcon(Parts.Action);
        return;
    }
    if (const auto weapon = _turnDetails->WeaponUsed())
        Parts.Action->SetSprite(AssetsDatabase::ResourceManager::WeaponIcons().Get(weapon->Id(), this, false));
}

void ReplayTurn::OnPointerClick(Engine::PointerEventData&) { LoadTurn(); }

void ReplayTurn::ShowOverlay(bool shown) {
    _overlayShown = shown;
    if (Parts.GrayedOutScreenshot.alive()) Parts.GrayedOutScreenshot->gameObjectPtr()->SetActive(shown);
}

void ReplayTurn::SetFill(float fill) {
    _grayedOutFill = fill;
    if (Parts.GrayedOutScreenshot.alive()) Parts.GrayedOutScreenshot->SetFillAmount(fill);
}

void ReplayTurn::Update() {
    // With a starting fill of 1, half the estimated time gives t = 0.5, eased = 0.5 and a fill of
    // 0.5; a quarter gives eased of about 0.15 and a fill of about 0.85. The 0.001 floor avoids
    // dividing by zero when the last load took no measurable time.
    if (!_filling) return;
    // Ease in-out sine towards an empty overlay, whatever the time scale.
    const float t = std::clamp((Engine::Time::unscaledTime() - _loadingStart) / std::max(_fillSeconds, 0.001f), 0.0f, 1.0f);
    const float eased = -(std::cos(3.14159265f * t) - 1.0f) / 2.0f;
    SetFill(_fillFrom * (1.0f - eased));
    // Only the animation ends here. If loading outlasts the estimate, the overlay stays active
    // with an empty fill until NotifyTurnLoaded or SetLoadingRatio hides it.
    if (t >= 1.0f) _filling = false;
}

void ReplayTurn::ReleaseReferences() {
    Parts = {};
    _screenshot = nullptr;
    Engine::ComponentBase<ReplayTurn>::ReleaseReferences();
}

std::int16_t ReplayTurn::TurnNumber() const { return _turnDetails ? _turnDetails->TurnNumber : std::int16_t{0}; }

// With the match at turn 5, thumbnail 3 is uncovered and NotSelected, 5 is uncovered and Loaded,
// and 7 is fully covered and NotSelected.
void ReplayTurn::Refresh() {
    const std::int16_t current = Core::Match::CurrentTurnNumber();
    SetLoadingRatio(current < TurnNumber() ? 0.0f : 1.0f);
    SetLoadingStatus(current == TurnNumber() ? ReplayTurnStatus::Loaded : ReplayTurnStatus::NotSelected);
}

void ReplayTurn::LoadTurn() { ReplayManager::LoadTurn(TurnNumber()); }

void ReplayTurn::SetLoadingStatus(ReplayTurnStatus status) {
    // Repeating a status changes nothing, so selecting a turn again does not refill an overlay
    // that is already shrinking.
    if (status == _loadingStatus) return;
    auto* overlay = Parts.GrayedOutScreenshot.alive() ? Parts.GrayedOutScreenshot.get() : nullptr;
    if (overlay) overlay->SetColor(kOverlayGrey);
    switch (status) {
    case ReplayTurnStatus::Loaded:
        if (Parts.Film.alive()) Parts.Film->SetColor(SelectedFilmColor());
        break;
    case ReplayTurnStatus::NotSelected:
        if (Parts.Film.alive()) Parts.Film->SetColor(_defaultFilmColor);
        break;
    case ReplayTurnStatus::SelectedForLoading: {
        const Engine::Color selected = SelectedFilmColor();
        if (Parts.Film.alive()) Parts.Film->SetColor({selected.r - 0.5f, selected.g - 0.5f, selected.b - 0.5f, selected.a});
        if (overlay) overlay->SetColor({kOverlayGrey.r, kOverlayGrey.g, kOverlayGrey.b, 0.7f});
        // A running fill has to stop first, or the next Update would overwrite the full overlay.
        // This case sets fill and colour but does not activate the overlay.
        _filling = false;
        SetFill(1.0f);
        break;
    }
    default:
        throw vx::NotSupportedException(vx::Format("Replay turn status {0} is not supported", static_cast<int>(status)));
    }
    _loadingStatus = status;
    if (Parts.Loading.alive()) Parts.Loading->SetActive(status == ReplayTurnStatus::SelectedForLoading);
}

// A value of 0.25 leaves a fill of 0.75 with the overlay shown; 1 empties and hides it. The value
// is not clamped.
void ReplayTurn::SetLoadingRatio(float value) {
    _filling = false;
    SetFill(1.0f - value);
    ShowOverlay(value < 1.0f);
}

// Relies on LoadOvertime having set the start time on this thumbnail. The measured duration
// becomes the estimate for whichever thumbnail loads next.
void ReplayTurn::NotifyTurnLoaded() {
    _filling = false;
    ShowOverlay(false);
    _lastTurnLoadingTime = Engine::Time::unscaledTime() - _loadingStart;
}

void ReplayTurn::LoadOvertime() {
    _loadingStart = Engine::Time::unscaledTime();
    ShowOverlay(true);
    // The time the previous turn took to load is this one's estimate.
    _fillFrom = _grayedOutFill;
    // Starting from the current fill avoids a visible jump: from 0.8 with an estimate of 2
    // seconds, the fill is 0.4 after one second.
    _fillSeconds = _lastTurnLoadingTime;
    _filling = true;
}

} // namespace Vexlings::Game::Battlefield
