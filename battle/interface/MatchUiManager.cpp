#include "battle/interface/MatchUiManager.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/DeathFromAboveOverlay.h"
#include "battle/interface/HitDamageBubbleManager.h"
#include "battle/interface/IngameMissionPanel.h"
#include "battle/interface/Powerbar.h"
#include "battle/interface/ShootTrajectory.h"
#include "battle/interface/TurnTimer.h"
#include "assets/PlaceholderArt.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "runtime/ReplayManager.h"
#include "utils/audio/AudioRecorder.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

using Models::ScreenSide;

MatchUiManager& MatchUiManager::Of(Core::Match& match) {
    auto manager = match.gameObjectPtr()->GetComponent<MatchUiManager>();
    if (!manager) manager = match.gameObjectPtr()->AddComponent<MatchUiManager>();
    return *manager;
}

DeathFromAboveOverlay& MatchUiManager::Overlay(ScreenSide side) {
    auto& overlay = _deathFromAboveOverlays[static_cast<std::size_t>(side)];
    if (!overlay.alive()) {
        auto object = Engine::SceneObject::Create("DeathFromAboveOverlay " + ToString(side), gameObjectPtr());
        overlay = object->AddComponent<DeathFromAboveOverlay>();
        overlay->Title = Engine::SceneObject::Create("Title", object.get())->AddComponent<Engine::Text>();
        overlay->Multiplier = Engine::SceneObject::Create("Multiplier", object.get())->AddComponent<Engine::Text>();
    }
    return *overlay;
}

BattlefieldOverlay& MatchUiManager::GetBattlefieldOverlay() {
    if (!_battlefieldOverlay.alive()) {
        auto object = Engine::SceneObject::Create("BattlefieldOverlay", gameObjectPtr());
        _battlefieldOverlay = object->AddComponent<BattlefieldOverlay>();
        auto tint = Engine::SceneObject::Create("Tint", object.get());
        tint->SetActive(false);
        _battlefieldOverlay->Image = tint->AddComponent<Engine::Image>();
    }
    return *_battlefieldOverlay;
}

Engine::Canvas& MatchUiManager::BattleCanvas() {
    if (_battleCanvas.alive()) return *_battleCanvas;
    auto root = Engine::SceneObject::Create("BattleCanvas");
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(10);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    const auto stretched = [&root](const char* name) {
        auto object = Engine::SceneObject::Create(name, root.get());
        auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        return object;
    };
    // The preview under the icons.
    ShootTrajectory::CreateElement(stretched("TrajectoryLayer").get());
    stretched("ShootingInterfaces");
    if (const auto match = gameObjectPtr()->GetComponent<Core::Match>(); match.alive()) {
        auto timer = TurnTimer::Create(root.get(), *match);
        timer->_failureClip = AssetsDatabase::PlaceholderArt::Tone("Turn lost", 220.0f, 0.4f);
        // The bubbles over the battlefield, and the local player's missions they feed.
        auto bubbles = stretched("HitDamageBubbles");
        _missionPanel = IngameMissionPanel::Create(root.get());
        for (const ScreenSide side : {ScreenSide::LeftSide, ScreenSide::RightSide}) {
            auto manager = HitDamageBubbleManager::Create(bubbles.get(), side);
            manager->Initialize(_missionPanel.get());
            _hitDamageManagers[side == ScreenSide::RightSide ? 1 : 0] = manager;
        }
        _subscribedMatch = match;
        match->DamageDone.Subscribe(VX_BIND(this, &MatchUiManager::HandleDamageDone));
    }
    _battleCanvas = canvas;
    // Canvas positions in the battle are measured on this canvas.
    Utils::Geometry2dExtensions::SetCurrentCanvas(canvas);
    Utils::Geometry2dExtensions::ForgetDefaultCanvasSize();
    return *canvas;
}

Powerbar& MatchUiManager::GetPowerbar(ScreenSide side) {
    auto& bar = _powerbars[side == ScreenSide::RightSide ? 1 : 0];
    if (!bar.alive()) bar = Powerbar::Create(BattleCanvas().gameObjectPtr(), side);
    return *bar;
}

DeathFromAboveOverlay* MatchUiManager::GetDeathFromAboveBoost(ScreenSide /*attackingSide*/) {
    // The boost is shown on the opponent's side of the screen: the one not played on this device.
    ScreenSide side = ScreenSide::RightSide;
    if (Core::Match::IsCurrentlyInstanced()) {
        const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
        const auto right = Core::Match::Singleton()->RightOpponent();
        if (loggedIn && right.alive() && right->PlayerInfo && right->PlayerInfo->Id() == loggedIn->Id()) side = ScreenSide::LeftSide;
    }
    return &Overlay(side);
}

Engine::Color MatchUiManager::GetHealthbarColor(int damageStep) {
    // Steps count from 1 (unhurt): green, then orange and red, and grey for the dead.
    static constexpr std::array<Engine::Color, 5> steps{Engine::Color(0.35f, 0.8f, 0.2f), Engine::Color(0.35f, 0.8f, 0.2f),
                                                        Engine::Color(0.95f, 0.5f, 0.1f), Engine::Color(0.9f, 0.15f, 0.1f),
                                                        Engine::Color(0.45f, 0.45f, 0.45f)};
    return steps[static_cast<std::size_t>(std::clamp(damageStep, 0, static_cast<int>(steps.size()) - 1))];
}

HitDamageBubbleManager* MatchUiManager::GetHitDamageManager(ScreenSide side) const {
    const auto& manager = _hitDamageManagers[side == ScreenSide::RightSide ? 1 : 0];
    return manager.alive() ? manager.get() : nullptr;
}

IngameMissionPanel* MatchUiManager::MissionPanel() const { return _missionPanel.alive() ? _missionPanel.get() : nullptr; }

void MatchUiManager::HandleDamageDone(Engine::Transform* transform, Core::Damage damage, Models::DamageTarget target) {
    if (transform == nullptr) return;
    // The side's animals stand beside its fortress rather than under it: they count for their side.
    vx::ObjectRef<Core::Opponent> owner;
    if (const auto fortress = transform->gameObject().GetComponentInParent<Core::Fortress>(); fortress.alive()) owner = fortress->Owner;
    else if (const auto animal = transform->gameObject().GetComponentInParent<Core::Animal>(); animal.alive()) owner = animal->Owner();
    if (!owner.alive()) return;
    if (HitDamageBubbleManager* manager = GetHitDamageManager(owner->Side)) {
        const Engine::Vector3 at = transform->position();
        manager->AddDamage({at.x, at.y}, damage, target);
    }
}

void MatchUiManager::OnDestroy() {
    if (_subscribedMatch.alive()) _subscribedMatch->DamageDone.Unsubscribe(VX_BIND(this, &MatchUiManager::HandleDamageDone));
    // A recording held while the battle closes is dropped, not sent.
    if (_recordingVocalMessage)
        if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat()) chat->StopRecordingVocalMessage(true);
    _recordingVocalMessage = false;
}

void MatchUiManager::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    for (auto& overlay : _deathFromAboveOverlays) drop.Remap(overlay);
    drop.Remap(_battlefieldOverlay);
    drop.Remap(_battleCanvas);
    for (auto& bar : _powerbars) drop.Remap(bar);
    for (auto& manager : _hitDamageManagers) drop.Remap(manager);
    drop.Remap(_missionPanel);
    drop.Remap(_subscribedMatch);
}

void MatchUiManager::Update() {
    // Live matches only: a replay has nobody to talk to.
    if (Battlefield::ReplayManager::IsActive()) return;
    if (!_recordingVocalMessage) {
        if (!Engine::Input::GetKeyDown(kVocalMessageKey)) return;
        if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat()) {
            chat->StartRecordingVocalMessage();
            _recordingVocalMessage = true;
            _vocalMessageStartedAt = Engine::Time::unscaledTimeAsDouble();
        }
        return;
    }
    const bool cancelled = Engine::Input::GetKeyDown(Engine::KeyCode::Escape);
    const bool full = Engine::Time::unscaledTimeAsDouble() - _vocalMessageStartedAt >= Utils::AudioRecorder::MAX_RECORDING_LENGTH;
    if (!cancelled && !full && !Engine::Input::GetKeyUp(kVocalMessageKey)) return;
    _recordingVocalMessage = false;
    if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat()) chat->StopRecordingVocalMessage(cancelled);
}

} // namespace Vexlings::Game::Battlefield::GUI
