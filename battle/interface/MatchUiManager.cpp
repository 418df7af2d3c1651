/*
 * Owns the battle's on-screen interface and drives it from the events of the match on the same
 * scene object. Awake subscribes to the match; the ready event shows the battle canvas, the end
 * hides it and raises the banner on a second canvas, and leaving shrinks that banner away. Parts
 * are built on first use and kept as object references, which are tested with alive() before use
 * because the scene can destroy the objects behind them. Building the battle canvas also connects
 * damage and taunts to their displays, so those events show nothing until the canvas exists.
 */
#include "battle/interface/MatchUiManager.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/BattleDisplays.h"
#include "battle/core/Match.h"
#include "base/errors/Exception.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/chat/BattleChatControls.h"
#include "battle/interface/DeathFromAboveOverlay.h"
#include "battle/interface/HitDamageVisualization.h"
#include "battle/interface/debug/DebugLabels.h"
#include "battle/interface/debug/HP.h"
#include "battle/interface/debug/Hit.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/interface/TauntOverlay.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/interface/missions/HitDamageBubbleManager.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/Powerbar.h"
#include "battle/interface/ShootTrajectory.h"
#include "battle/interface/TurnTimer.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "battle/core/tweens/FrameBasedFixedUpdateTweens.h"
#include "assets/PlaceholderArt.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"
#include "runtime/routines/Async.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

using Models::ScreenSide;

// Finds the manager on the match's object before adding one, so repeated calls share one manager
// and its canvas.
MatchUiManager& MatchUiManager::Of(Core::Match& match) {
    auto manager = match.gameObjectPtr()->GetComponent<MatchUiManager>();
    if (!manager) manager = match.gameObjectPtr()->AddComponent<MatchUiManager>();
    return *manager;
}

DeathFromAboveOverlay& MatchUiManager::Overlay(ScreenSide side) {
    // The enum value itself is the index here, unlike the other per-side arrays, which test for
    // RightSide. The two sides therefore have to be 0 and 1 to stay within the array.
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
        // The image sits on an inactive child, so the tint is hidden while the overlay component
        // on the parent stays active and can switch it on.
        auto tint = Engine::SceneObject::Create("Tint", object.get());
        tint->SetActive(false);
        _battlefieldOverlay->Image = tint->AddComponent<Engine::Image>();
    }
    return *_battlefieldOverlay;
}

// Returns the living canvas or builds it with all its layers. The member is set only near the end,
// so nothing created on the way may call this method: it would find no canvas and start building a
// second one.
Engine::Canvas& MatchUiManager::BattleCanvas() {
    if (_battleCanvas.alive()) return *_battleCanvas;
    auto root = Engine::SceneObject::Create("BattleCanvas");
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(10);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    // Matching by height alone fixes the canvas at 1080 units high and lets the width follow the
    // screen. A 2560 by 1440 screen is scaled by 4/3 and is 1920 units wide; a 1440 by 1080 one is
    // 1440 units wide.
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    // Makes a layer that fills the canvas: the anchors are at the parent's corners and the offsets
    // are zero, so it follows each change of size.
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
    // On an object without a match the canvas keeps only the two layers above; the getters for
    // bubbles, missions and taunts then return null.
    if (const auto match = gameObjectPtr()->GetComponent<Core::Match>(); match.alive()) {
        auto timer = TurnTimer::Create(root.get(), *match);
        timer->_failureClip = AssetsDatabase::PlaceholderArt::Tone("Turn lost", 220.0f, 0.4f);
        // The bubbles over the battlefield, and the local player's missions they feed.
        auto bubbles = stretched("HitDamageBubbles");
        // The panel has to exist before the loop, which hands it to both bubble managers. The
        // bubble layer is made earlier still, which puts it before the panel among the canvas's
        // children.
        _missionPanel = IngameMissionPanel::Create(root.get());
        for (const ScreenSide side : {ScreenSide::LeftSide, ScreenSide::RightSide}) {
            auto manager = HitDamageBubbleManager::Create(bubbles.get(), side);
            manager->Initialize(_missionPanel.get());
            _hitDamageManagers[side == ScreenSide::RightSide ? 1 : 0] = manager;
        }
        _hitDamageVisualization = HitDamageVisualization::Create(root.get());
        // Remembered so that OnDestroy can take the handler off the very match it was added to.
        _subscribedMatch = match;
        match->DamageDone.Subscribe(VX_BIND(this, &MatchUiManager::HandleDamageDone));
        // The turn's feats, shown as the taunts manager shows them.
        _tauntOverlay = TauntOverlay::Create(root.get(), _missionPanel.get());
        // Looked up once, while the canvas is built: a taunts manager added to the object
        // afterwards is not connected.
        if (auto taunts = gameObjectPtr()->GetComponent<Core::TauntsManager>(); taunts.alive()) {
            taunts->TauntShown.Add(VX_BIND(this, &MatchUiManager::HandleTauntShown));
            _subscribedTaunts = taunts;
        }
        // Live matches only: a replay has nobody to talk to.
        if (!Battlefield::ReplayManager::IsActive()) Controls::BattleChatControls::Create(root.get());
    }
    _battleCanvas = canvas;
    // Canvas positions in the battle are measured on this canvas.
    Utils::Geometry2dExtensions::SetCurrentCanvas(canvas);
    Utils::Geometry2dExtensions::ForgetDefaultCanvasSize();
    return *canvas;
}

Powerbar& MatchUiManager::GetPowerbar(ScreenSide side) {
    // A reference into the array, so assigning the new bar below fills the side's slot. Asking for
    // a bar also builds the battle canvas if there is none yet.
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
        // The ids are compared, not the objects, so two separate objects of the same player still
        // match. Only a local player on the right moves the overlay to the left; a missing match,
        // login or player leaves it on the right.
        if (loggedIn && right.alive() && right->PlayerInfo && right->PlayerInfo->Id() == loggedIn->Id()) side = ScreenSide::LeftSide;
    }
    return &Overlay(side);
}

Engine::Color MatchUiManager::GetHealthbarColor(int damageStep) {
    // Steps count from 1 (unhurt): green, then orange and red, and grey for the dead.
    static constexpr std::array<Engine::Color, 5> steps{Engine::Color(0.35f, 0.8f, 0.2f), Engine::Color(0.35f, 0.8f, 0.2f),
                                                        Engine::Color(0.95f, 0.5f, 0.1f), Engine::Color(0.9f, 0.15f, 0.1f),
                                                        Engine::Color(0.45f, 0.45f, 0.45f)};
    // Entry 0 repeats the green of step 1, so a step below the range looks unhurt: -2 and 0 give
    // green, 3 gives red, and 4 or 7 give grey.
    return steps[static_cast<std::size_t>(std::clamp(damageStep, 0, static_cast<int>(steps.size()) - 1))];
}

// Unlike GetPowerbar this builds nothing: before the canvas exists, or once the manager is
// destroyed, the result is null and callers have to expect it.
HitDamageBubbleManager* MatchUiManager::GetHitDamageManager(ScreenSide side) const {
    const auto& manager = _hitDamageManagers[side == ScreenSide::RightSide ? 1 : 0];
    return manager.alive() ? manager.get() : nullptr;
}

HitDamageVisualization* MatchUiManager::HitDamageDisplay() const {
    return _hitDamageVisualization.alive() ? _hitDamageVisualization.get() : nullptr;
}

IngameMissionPanel* MatchUiManager::MissionPanel() const { return _missionPanel.alive() ? _missionPanel.get() : nullptr; }

// Finds the side that was hit by walking up from the damaged transform to a fortress or an animal,
// then hands the hit to that side's bubbles. A hit without a living owner ends here without a
// bubble.
void MatchUiManager::HandleDamageDone(Engine::Transform* transform, Core::Damage damage, Models::DamageTarget target) {
    if (transform == nullptr) return;
    if (DebugLabels::Shown) {
        // Done before the owner is looked up, so the debugging label also appears on bodies that
        // belong to no side. A hit outside a damageable body passes a maximum of 0.
        const auto body = transform->gameObject().GetComponentInParent<Core::DamageableEntity>();
        Hit::AddLabel(transform->position(), damage.Amount, DebugLabels::HIT_LABEL_DURATION, body.alive() ? body->MaxDurability : 0.0f);
    }
    // The side's animals stand beside its fortress rather than under it: they count for their side.
    vx::ObjectRef<Core::Opponent> owner;
    if (const auto fortress = transform->gameObject().GetComponentInParent<Core::Fortress>(); fortress.alive()) owner = fortress->Owner;
    else if (const auto animal = transform->gameObject().GetComponentInParent<Core::Animal>(); animal.alive()) owner = animal->Owner();
    if (!owner.alive()) return;
    if (HitDamageBubbleManager* manager = GetHitDamageManager(owner->Side)) {
        const Engine::Vector3 at = transform->position();
        // The bubbles work in the plane of the battlefield, so the depth of the hit is dropped.
        manager->AddDamage({at.x, at.y}, damage, target);
    }
}

TauntOverlay* MatchUiManager::GetTauntOverlay() const { return _tauntOverlay.alive() ? _tauntOverlay.get() : nullptr; }

void MatchUiManager::HandleTauntShown(std::shared_ptr<Core::EnqueuedTaunt> taunt) {
    if (_tauntOverlay.alive()) _tauntOverlay->Play(std::move(taunt));
}

// Undoes the two subscriptions made while the canvas was built, so that neither event calls into a
// destroyed manager. If no canvas was ever built both references are empty and nothing happens.
void MatchUiManager::OnDestroy() {
    if (_subscribedMatch.alive()) _subscribedMatch->DamageDone.Unsubscribe(VX_BIND(this, &MatchUiManager::HandleDamageDone));
    if (_subscribedTaunts.alive()) _subscribedTaunts->TauntShown.Remove(VX_BIND(this, &MatchUiManager::HandleTauntShown));
}

// Without a match on the object nothing is subscribed, and the manager reacts only to direct
// calls. In a replay the end of the game is left out, so that event neither hides the interface
// nor raises the banner there.
void MatchUiManager::Awake() {
    auto match = gameObjectPtr()->GetComponent<Core::Match>();
    if (!match.alive()) return;
    match->MatchReady.Subscribe(VX_BIND(this, &MatchUiManager::HandleMatchReady));
    if (!Battlefield::ReplayManager::IsActive()) match->GameEnded.Subscribe(VX_BIND(this, &MatchUiManager::HandleGameEnded));
    match->ExitingToMainMenu.Subscribe(VX_BIND(this, &MatchUiManager::HandleExitingToMainMenu));
}

void MatchUiManager::HandleMatchReady() {
    // Comes before the check for debugging labels, because the interface has to appear whether or
    // not they are on.
    ShowUi();
    if (!DebugLabels::Shown) return;
    if (const auto match = gameObjectPtr()->GetComponent<Core::Match>(); match.alive())
        for (const auto& side : {match->LeftOpponent(), match->RightOpponent()})
            if (side.alive())
                for (const auto& [type, animal] : side->Animals)
                    if (animal.alive()) HP::AddLabel(*animal->gameObjectPtr());
}

// Makes the canvas visible through one CanvasGroup on its root, added on the first call, so the
// elements below keep their own active state and alpha. Calling it again only sets the same
// values.
void MatchUiManager::ShowUi() {
    // The display shows as a whole; the banner has a canvas of its own.
    auto& canvas = BattleCanvas();
    auto group = canvas.gameObjectPtr()->GetComponent<Engine::CanvasGroup>();
    if (!group) group = canvas.gameObjectPtr()->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    _uiVisible = true;
    // Stays true from here on: HideUi clears only _uiVisible, so this flag tells whether the
    // interface has ever been shown, and the other whether it is shown now.
    _isUiShown = true;
}

// Does not build a canvas merely to hide it. The objects stay active, so their components keep
// running; they are just unseen and take no clicks.
void MatchUiManager::HideUi() {
    if (!_battleCanvas.alive()) return;
    if (auto group = _battleCanvas->gameObjectPtr()->GetComponent<Engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    _uiVisible = false;
}

// Relies on the banner sitting directly under its canvas object, as no separate reference to that
// canvas is kept. The call builds both when they are missing.
Engine::SceneObject* MatchUiManager::EndgameCanvasObject() { return GetEndgameBanner().gameObjectPtr()->parent().get(); }

EndgameBanner& MatchUiManager::GetEndgameBanner() {
    if (_endgameBanner.alive()) return *_endgameBanner;
    auto root = Engine::SceneObject::Create("EndgameCanvas");
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    // Above the battle canvas, which sorts at 10, so the banner covers whatever is left there.
    canvas->SetSortingOrder(20);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    _endgameBanner = EndgameBanner::Create(root.get());
    return *_endgameBanner;
}

bool MatchUiManager::IsLastEndgameBannerStepShown() const {
    return _endgameBanner.alive() && _endgameBanner->IsLastStepShown();
}

void MatchUiManager::HandleGameEnded() {
    HideUi();
    GetEndgameBanner().Show();
    const auto match = gameObjectPtr()->GetComponent<Core::Match>();
    // In a hotseat match the banner is all that comes: no players' banners and no chat event.
    if (!match.alive() || match->Hotseat()) return;
    // A second after the banner, the players' banners come and the bot's chat hears how the match
    // went for the player.
    const vx::ObjectRef<MatchUiManager> self(this);
    using Utils::Coroutines::Async;
    Async::Call(ENDGAME_BANNERS_DELAY, Async::Action([self] {
                    if (self.alive()) self->ShowEndgamePlayerBanners();
                }),
                Async::AsyncTimeMode::UnscaledTime);
}

void MatchUiManager::ShowEndgamePlayerBanners() {
    const auto match = gameObjectPtr()->GetComponent<Core::Match>();
    if (!match.alive()) return;
    // Both opponents have to exist by now: CreateBanner throws on null, which would also keep the
    // chat event from being sent.
    CreateBanner(match->LeftOpponent().get());
    CreateBanner(match->RightOpponent().get());
    ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat();
    if (chat == nullptr) return;
    const auto winner = match->Winner();
    // Won means a winner who is played on this device and is not a bot. Everything else is
    // reported as GameLost, including a match without a winner and one won by a bot that runs
    // locally.
    const bool won = winner.alive() && winner->IsLocallyOperated && winner->PlayerInfo && !Utils::ExtensionMethods::IsAi(winner->PlayerInfo.get());
    chat->NotifyChatEvent(won ? ApiProxy::ChatTriggeringEvent::GameWon : ApiProxy::ChatTriggeringEvent::GameLost);
}

// Does nothing on a destroyed manager and throws on a missing opponent, in that order. An opponent
// without player data simply gets no banner, and its slot stays empty.
void MatchUiManager::CreateBanner(Core::Opponent* opponent) {
    if (IsDestroyed()) return;
    if (opponent == nullptr) throw vx::ArgumentNullException("opponent");
    if (!opponent->PlayerInfo) return;
    // Over the end-of-match banner: the battle's own canvas is hidden by now.
    auto banner = Core::BattleDisplays::PlayerBanner(*EndgameCanvasObject(), opponent->PlayerInfo, opponent->Side);
    _banners[opponent->Side == ScreenSide::RightSide ? 1 : 0] = banner;
}

vx::ObjectRef<vx::Object> MatchUiManager::EndgamePlayerBanner(ScreenSide side) const {
    const auto& banner = _banners[side == ScreenSide::RightSide ? 1 : 0];
    return banner.alive() ? banner : vx::ObjectRef<vx::Object>();
}

void MatchUiManager::HandleExitingToMainMenu() {
    if (_exited) return;
    // Set before the work, so a repeated event can neither hide the banners twice nor restart the
    // shrinking.
    _exited = true;
    HideUi();
    for (const auto& banner : _banners)
        if (banner.alive()) Core::BattleDisplays::HidePlayerBanner(*banner);
    const auto match = gameObjectPtr()->GetComponent<Core::Match>();
    // Starts the countdown that Update runs. The value has to equal the divisor there, so that the
    // scale begins at 1; leaving before the game has ended starts nothing.
    if (match.alive() && match->IsGameEnded() && _endgameBanner.alive()) _bannerShrinkLeft = 0.5f;
}

Engine::CanvasGroup* MatchUiManager::FireSpreadingGroup() const { return _fireSpreading.alive() ? _fireSpreading.get() : nullptr; }

void MatchUiManager::ShowFireSpreading() {
    const auto match = gameObjectPtr()->GetComponent<Core::Match>();
    // A match that is still being set up gets no caption, so fire during initialisation is not
    // announced.
    if (!match.alive() || !match->FullyInitialized()) return;
    // The caption is built once and deactivated after use; later calls switch the same object on
    // again.
    if (!_fireSpreading.alive()) {
        auto object = Engine::SceneObject::Create("FireSpreading", BattleCanvas().gameObjectPtr());
        auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.5f, 0.75f});
        rect->SetAnchorMax({0.5f, 0.75f});
        rect->SetSizeDelta({900.0f, 120.0f});
        _fireSpreading = object->AddComponent<Engine::CanvasGroup>();
        _fireSpreadingText = object->AddComponent<Engine::Text>();
        _fireSpreadingText->SetText("Fire is spreading!");
        _fireSpreadingText->SetFontSize(64);
        _fireSpreadingText->SetAlignment(Engine::TextAnchor::MiddleCenter);
    }
    _fireSpreading->gameObjectPtr()->SetActive(true);
    // Starts fully clear, so the caption does not flash up before the first step of the fade.
    _fireSpreading->SetAlpha(0.0f);
    const vx::ObjectRef<Engine::CanvasGroup> group = _fireSpreading;
    const vx::ObjectRef<Engine::Text> caption = _fireSpreadingText;
    // Timed by physics steps, as the effects it announces are.
    auto* tweens = Core::FrameBasedFixedUpdateTweens::Singleton();
    // Three tweens share one timeline. The caption fades in from 0 to 0.5 seconds, holds, fades
    // out from 1.5 to 2 and is then deactivated. The lambdas hold object references and check
    // them, as the scene may be gone before the tweens end.
    tweens->StartTween<float>(0.0f, 1.0f, 0.5f, [group](float alpha) {
        if (group.alive()) group->SetAlpha(alpha);
    });
    tweens->StartTween<float>(1.0f, 0.0f, 0.5f, [group](float alpha) {
        if (group.alive()) group->SetAlpha(alpha);
    }, 1.5f, [group] {
        if (group.alive()) group->gameObjectPtr()->SetActive(false);
    });
    const Engine::Color yellow(1.0f, 0.92f, 0.016f, 1.0f);
    const Engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    // Runs from 0.5 to 2 seconds, so the colour starts to change once the caption is fully visible
    // and reaches red as it vanishes. Halfway, at t = 0.5, green is 0.92 - 0.46 = 0.46, an orange.
    tweens->StartTween<float>(0.0f, 1.0f, 1.5f, [caption, yellow, red](float t) {
        if (caption.alive()) caption->SetColor(Engine::Color(yellow.r + (red.r - yellow.r) * t, yellow.g + (red.g - yellow.g) * t,
                                                             yellow.b + (red.b - yellow.b) * t, 1.0f));
    }, 0.5f);
}

// Passes each object reference of the class through a map that drops those to destroyed objects. A
// new reference member has to be added here as well, or it would keep its destroyed object.
void MatchUiManager::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_endgameBanner);
    for (auto& banner : _banners) drop.Remap(banner);
    drop.Remap(_fireSpreading);
    drop.Remap(_fireSpreadingText);
    for (auto& overlay : _deathFromAboveOverlays) drop.Remap(overlay);
    drop.Remap(_battlefieldOverlay);
    drop.Remap(_battleCanvas);
    for (auto& bar : _powerbars) drop.Remap(bar);
    for (auto& manager : _hitDamageManagers) drop.Remap(manager);
    drop.Remap(_missionPanel);
    drop.Remap(_subscribedMatch);
    drop.Remap(_tauntOverlay);
    drop.Remap(_hitDamageVisualization);
    drop.Remap(_subscribedTaunts);
}

void MatchUiManager::Update() {
    // Leaving the battle: the banner shrinks away in half a second of real time.
    if (_bannerShrinkLeft > 0.0f && _endgameBanner.alive()) {
        // The countdown stops at exactly 0, so the last step sets the scale to 0 and the branch is
        // not entered again. With frames of 0.1 seconds the scale goes 0.8, 0.6, 0.4, 0.2, 0.
        _bannerShrinkLeft = std::max(0.0f, _bannerShrinkLeft - Engine::Time::unscaledDeltaTime());
        const float scale = _bannerShrinkLeft / 0.5f;
        _endgameBanner->transform().SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
