/*
 * Shows the damage or healing of one type as a single growing number on the battle canvas, then
 * passes the total on to the mission rows. Hits add up in the bubble, which stays hidden until the
 * total reaches its threshold, and each hit extends the time it stays open. It closes once, either
 * when that time runs out while it is shown or when the match reports the end of the attack.
 * Closing hands the bubble to its manager, whose mission rows can ask how much of the damage
 * counts for them, and destroys it shortly after. Its timing runs on unscaled time, so slow motion
 * or a paused game does not hold it up.
 */
#include "battle/interface/missions/HitDamageBubble.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/interface/missions/HitDamageBubbleManager.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "battle/missions/MissionTracker.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

Engine::Color ColorOf(Models::DamageType type) {
    switch (type) {
    case Models::DamageType::Fire: return {1.0f, 0.45f, 0.1f};
    case Models::DamageType::Electric: return {0.4f, 0.75f, 1.0f};
    case Models::DamageType::Explosion: return {1.0f, 0.8f, 0.2f};
    case Models::DamageType::Heal: return {0.4f, 1.0f, 0.4f};
    default: return Engine::Color::white();
    }
}

} // namespace

vx::ObjectRef<HitDamageBubble> HitDamageBubble::Create(HitDamageBubbleManager& manager, Models::DamageType type) {
    auto object = Engine::SceneObject::Create("HitDamageBubble " + ToString(type), manager.gameObjectPtr());
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({260.0f, 110.0f});
    auto text = object->AddComponent<Engine::Text>();
    text->SetFontSize(96);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    // The number lies over the battle, so it must not catch clicks or touches meant for what is
    // beneath it.
    text->SetRaycastTarget(false);
    text->SetColor(ColorOf(type));
    auto bubble = object->AddComponent<HitDamageBubble>();
    bubble->_text = text;
    bubble->_rect = rect;
    // The object stays inactive until AddDamage reaches the threshold; small totals are collected
    // without being seen.
    object->SetActive(false);
    bubble->Initialize(type, manager);
    return bubble;
}

void HitDamageBubble::Initialize(Models::DamageType type, HitDamageBubbleManager& manager) {
    _manager = vx::ObjectRef<HitDamageBubbleManager>(&manager);
    DamageType = type;
    // The owner may already be gone, in which case the manager's own side is used.
    Damage = Core::TotalDamage(manager.Owner().alive() ? manager.Owner()->Side : manager.Side());
    CanBeIncreased = true;
    if (Core::Match::IsCurrentlyInstanced()) {
        Core::Match& match = *Core::Match::Singleton();
        // Turn and status are kept from the moment the bubble opens, because the missions are
        // asked only after it closes, when the match may have moved on.
        Turn = match.CurrentTurn();
        TurnStatus = match.Status()->Current();
        // A side's fire on its own fortress shows only when it is large.
        if (Turn && Turn->AttackingPlayer.alive() && Turn->AttackingPlayer == manager.Owner()) _minDamageThreshold = 150.0f;
    }
    SubscribeAttackEnded(true);
}

// The scale runs from 0.6 to 0.75 and stops growing at the top value. Healing reaches it far
// sooner: 50 healed and 2500 damage both give 0.675.
float HitDamageBubble::CurrentDamageScale() const {
    const float top = DamageType == Models::DamageType::Heal ? 100.0f : 5000.0f;
    return 0.6f + 0.15f * std::clamp(_currentTotalDamage / top, 0.0f, 1.0f);
}

Engine::Vector2 HitDamageBubble::CurrentSize() const {
    if (!_rect.alive()) return {};
    // Uses the scale of this moment, not the one the tween is heading for, so a bubble that is
    // still growing reports a smaller size.
    const float scale = gameObjectPtr()->transform().localScale().x;
    return _rect->sizeDelta() * scale;
}

// Takes the size of the hit whatever its sign and ignores a hit of about zero, which therefore
// does not extend the bubble's time either.
void HitDamageBubble::AddDamage(Engine::Vector2 worldPosition, float damage, Models::DamageTarget target) {
    const float amount = std::abs(damage);
    if (Engine::Mathf::Approximately(amount, 0.0f)) return;
    Damage.Set(target, DamageType, Damage.Get(target, DamageType) + amount);
    _currentTotalDamage = std::abs(Damage.TotalAmount());
    // Until the bubble shows, the largest single hit decides its place. With a threshold of 150,
    // hits of 40, 90 and 60 show it at 190, placed at the hit of 90. This runs before the
    // threshold test so that the hit that opens the bubble can still set the place.
    if (!_shown && amount > _highestReceivedDamage) {
        _highestReceivedDamage = amount;
        _targetWorldPosition = worldPosition + Engine::Vector2(0.0f, VerticalOffset);
    }
    if (_currentTotalDamage >= _minDamageThreshold) {
        if (!_shown) {
            _shown = true;
            // Starting from zero scale lets Refresh grow the number into view, and placing it
            // right away keeps it from appearing at an old position.
            gameObjectPtr()->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 1.0f));
            gameObjectPtr()->SetActive(true);
            Place();
        }
        Refresh();
    }
    // Hidden bubbles get their time extended too, but Update skips them, so only the end of the
    // attack closes them.
    _validityEnd = Engine::Time::unscaledTime() + (_manager.alive() ? _manager->SlidingExpirationTime : 3.0f);
}

void HitDamageBubble::Refresh() {
    if (_text.alive()) _text->SetText(std::to_string(static_cast<long>(std::lround(_currentTotalDamage))));
    const float scale = CurrentDamageScale();
    Engine::Tweens::ScaleTo(*gameObjectPtr(), Engine::Vector3(scale, scale, 1.0f), 0.5f)->SetEase(Engine::Ease::OutBack).SetUnscaled(true);
}

void HitDamageBubble::StopReceivingDamage() {
    // Moving the end to the present lets Close pass its time check at once.
    _validityEnd = Engine::Time::unscaledTime();
    // For a bubble that never showed, this is the call that gives it a canvas position before it
    // feeds the rows.
    Place();
    Close();
}

void HitDamageBubble::Update() {
    if (!_shown) return;
    Place();
    Close();
}

void HitDamageBubble::Place() {
    if (!_rect.alive() || !_manager.alive() || !Engine::Camera::main().alive()) return;
    const Engine::Vector2 point = _manager->AvoidOverlapping(*this);
    _rect->SetAnchoredPosition(point);
    // The anchor follows the shown place, so that pushes add up frame after frame.
    const Engine::Vector2 size = Utils::Geometry2dExtensions::DefaultCanvasSize();
    // The canvas point is measured from the centre, while the viewport runs from 0 to 1: on a
    // canvas 1000 wide, x = 250 becomes 0.75.
    const Engine::Vector3 world =
        Engine::Camera::main()->ViewportToWorldPoint({point.x / size.x + 0.5f, point.y / size.y + 0.5f, 0.0f});
    _targetWorldPosition = {world.x, world.y};
}

void HitDamageBubble::Close() {
    // CanBeIncreased also serves as the mark that closing has begun, so the feed, the sound and
    // the destruction happen only once.
    if (!CanBeIncreased || Engine::Time::unscaledTime() < _validityEnd) return;
    CanBeIncreased = false;
    SubscribeAttackEnded(false);
    // The tween callbacks run later, when the bubble may already be destroyed, so they hold a
    // reference they can test instead of the bare pointer.
    const vx::ObjectRef<HitDamageBubble> self(this);
    // A bubble that never showed still feeds the rows and yells at once.
    const auto feed = [self] {
        if (self.alive() && self->_manager.alive()) self->_manager->TriggerMissionProgressAddition(*self);
    };
    if (_shown) {
        Engine::Tweens::ScaleTo(*gameObjectPtr(), Engine::Vector3(0.0f, 0.0f, 1.0f), 0.5f)
            ->SetEase(Engine::Ease::InBack)
            .SetUnscaled(true)
            .OnComplete(feed);
    } else {
        feed();
    }
    if (_manager.alive()) _manager->PlaySound(_currentTotalDamage);
    // The delay must stay longer than the 0.5 seconds of shrinking: the feed runs at the end of
    // that tween and does nothing once the bubble is gone.
    Engine::Tweens::DelayedCall(1.5f, [self] {
        if (self.alive()) Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(self->gameObjectPtr()));
    }, Engine::TweenClock::Unscaled);
}

void HitDamageBubble::SubscribeAttackEnded(bool subscribe) {
    // Repeated calls change nothing, and without a match the flag keeps its value. That lets both
    // Close and OnDestroy unsubscribe.
    if (subscribe == _subscribed || !Core::Match::IsCurrentlyInstanced()) return;
    _subscribed = subscribe;
    const auto handler = VX_BIND(this, &HitDamageBubble::StopReceivingDamage);
    if (subscribe) Core::Match::Singleton()->AttackEnded.Subscribe(handler);
    else Core::Match::Singleton()->AttackEnded.Unsubscribe(handler);
}

Engine::RectTransform* HitDamageBubble::CanvasPosition() const { return _rect.alive() ? _rect.get() : nullptr; }

// Tells whether this bubble moves the given mission, and by how much. The mission must be tracking
// now, its conditions must fit the turn kept at creation, and its row must accept the icon of this
// damage type. The amount is what the tracker's filter leaves of the total, and a remainder of
// zero counts as no effect.
bool HitDamageBubble::TryGetAffectingAmount(const IngameMissionRecap& mission, float& amount, MissionProgressAdditionIcon& iconType) const {
    amount = 0.0f;
    iconType = MissionProgressAdditionIcon::Impact;
    const Missions::MissionTracker* tracker = mission.Tracking();
    if (tracker == nullptr || tracker->Status() != Missions::MissionTrackingStatus::CurrentlyTracking) return false;
    if (!Turn || !tracker->SatisfiesTurnConditions(*Turn, TurnStatus)) return false;
    const auto icon = AdditionIconOf(DamageType);
    if (!icon) return false;
    iconType = *icon;
    const MissionTrackingUI* ui = mission.TrackingUI();
    if (ui == nullptr || !ui->CanHandleProgressAddition(iconType)) return false;
    amount = tracker->FilterDamage(Damage).TotalAmount();
    return amount != 0.0f;
}

// Covers a bubble destroyed before it closed, whose handler the match would otherwise still call.
void HitDamageBubble::OnDestroy() { SubscribeAttackEnded(false); }

void HitDamageBubble::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_text);
    drop.Remap(_rect);
    drop.Remap(_manager);
}

} // namespace Vexlings::Game::Battlefield::GUI
