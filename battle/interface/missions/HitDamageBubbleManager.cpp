/*
 * Routes each hit from AddDamage through GetBubble into the open bubble of its damage type,
 * creating that bubble on demand. Setup that needs the match waits for a hit, because the owner
 * and the widened margin depend on the Match singleton. AvoidOverlapping reads the same map of
 * bubbles to place one bubble against the others, while PlaySound and
 * TriggerMissionProgressAddition leave the map alone. Owner, panel and bubbles are held as
 * ObjectRefs and tested with alive() before use, since their objects can go first.
 */
#include "battle/interface/missions/HitDamageBubbleManager.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/player/Player.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Vector2;

struct Box {
    Vector2 min, max;
};

// Half of 0.6 of the size goes to either side of the centre: a bubble of 100 by 50 counts as a box
// of 60 by 30, so the outer edges of two bubbles may cross before they push each other.
Box BoxAround(Vector2 centre, Vector2 size) {
    const Vector2 extents = size * (0.5f * HitDamageBubble::TextAreaPercentSize);
    return {centre - extents, centre + extents};
}

} // namespace

vx::ObjectRef<HitDamageBubbleManager> HitDamageBubbleManager::Create(Engine::SceneObject* parent, Models::ScreenSide side) {
    auto object = Engine::SceneObject::Create("HitDamageBubbles " + ToString(side), parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto manager = object->AddComponent<HitDamageBubbleManager>();
    // Must be set before the first hit: EnsureInitialized picks the owner and the margin to widen
    // from it, and does so once.
    manager->_side = side;
    return manager;
}

void HitDamageBubbleManager::Initialize(IngameMissionPanel* missionsPanel) { _missionsPanel = vx::ObjectRef<IngameMissionPanel>(missionsPanel); }

IngameMissionPanel* HitDamageBubbleManager::MissionsPanel() const { return _missionsPanel.alive() ? _missionsPanel.get() : nullptr; }

bool HitDamageBubbleManager::IsActive() const { return !ReplayManager::IsActive(); }

void HitDamageBubbleManager::EnsureInitialized() {
    // Without a match the flag stays unset, so the next hit tries again. Once set, it keeps the
    // panel's width from being added to the margin a second time.
    if (_initialized || !Core::Match::IsCurrentlyInstanced()) return;
    _initialized = true;
    Core::Match& match = *Core::Match::Singleton();
    _owner = _side == Models::ScreenSide::LeftSide ? match.LeftOpponent() : match.RightOpponent();
    // The mission panel stands on the logged-in player's side: the bubbles keep clear of it.
    if (_owner.alive() && _owner->PlayerInfo && Utils::ExtensionMethods::IsLoggedInUser(_owner->PlayerInfo.get()) &&
        ApiProxy::MatchSetup::MatchType() != Models::MatchType::Tutorial) {
        if (_side == Models::ScreenSide::LeftSide) Margins.Left += MissionRecapWidth;
        else Margins.Right += MissionRecapWidth;
    }
}

void HitDamageBubbleManager::AddDamage(Vector2 worldPosition, Core::Damage damage, Models::DamageTarget target) {
    if (!IsActive()) return;
    EnsureInitialized();
    // A zero amount stops here, before GetBubble could open a bubble for it.
    if (Engine::Mathf::Approximately(damage.Amount, 0.0f)) return;
    if (HitDamageBubble* bubble = GetBubble(damage.Type)) bubble->AddDamage(worldPosition, damage.Amount, target);
}

HitDamageBubble* HitDamageBubbleManager::GetBubble(Models::DamageType type) {
    if (const auto found = _activeBubbles.find(type); found != _activeBubbles.end() && found->second.alive() && found->second->CanBeIncreased)
        return found->second.get();
    // The preference is tested after the lookup, so a bubble already open goes on collecting when
    // the rows' details are switched off. Without a living panel the preference is not asked at
    // all.
    if (MissionsPanel() != nullptr && !IngameMissionPanel::IsDetailedContentVisible()) return nullptr;
    auto bubble = HitDamageBubble::Create(*this, type);
    // Replaces the entry of a closed bubble of this type, which then drops out of the overlap
    // test.
    _activeBubbles[type] = bubble;
    return bubble.get();
}

// Swapping the two bubbles swaps the sign, so a pair moves in opposite directions. At equal
// centres the damage type decides, which works because the map holds one bubble per type.
float HitDamageBubbleManager::GetPushDirection(float a, float b, Models::DamageType typeA, Models::DamageType typeB) {
    if (a > b) return 1.0f;
    if (a < b) return -1.0f;
    return static_cast<int>(typeA) > static_cast<int>(typeB) ? 1.0f : -1.0f;
}

// Works from the projected target, not from where the bubble stands now, and sums half of each
// overlap. Example: boxes overlapping by 20 in x and 30 in y, with this bubble on the left and
// above, give a push of (-10, 15); its length of about 18 exceeds 5, so it is scaled to about
// (-2.8, 4.2).
Vector2 HitDamageBubbleManager::AvoidOverlapping(const HitDamageBubble& bubble) {
    const Vector2 start = Utils::Geometry2dExtensions::WorldToCanvas(bubble.TargetWorldPosition(), {}, Margins);
    const Box own = BoxAround(start, bubble.CurrentSize());
    Vector2 push;
    for (const auto& [type, other] : _activeBubbles) {
        if (!other.alive() || other.get() == &bubble || !other->IsShown() || !other->CanBeIncreased || other->CanvasPosition() == nullptr)
            continue;
        const Box box = BoxAround(other->CanvasPosition()->anchoredPosition(), other->CurrentSize());
        const Vector2 min(std::max(own.min.x, box.min.x), std::max(own.min.y, box.min.y));
        const Vector2 max(std::min(own.max.x, box.max.x), std::min(own.max.y, box.max.y));
        if (max.x < min.x || max.y < min.y) continue;
        const Vector2 ownCentre = (own.min + own.max) * 0.5f, otherCentre = (box.min + box.max) * 0.5f;
        if (max.x - min.x > 0.0f)
            push.x += (max.x - min.x) * 0.5f * GetPushDirection(ownCentre.x, otherCentre.x, bubble.DamageType, other->DamageType);
        if (max.y - min.y > 0.0f)
            push.y += (max.y - min.y) * 0.5f * GetPushDirection(ownCentre.y, otherCentre.y, bubble.DamageType, other->DamageType);
    }
    if (push.x == 0.0f && push.y == 0.0f) return start;
    if (push.sqrMagnitude() > OverlapAdjustSpeed * OverlapAdjustSpeed) push = push.normalized() * OverlapAdjustSpeed;
    // The push can carry the bubble past the margins, so the moved position is constrained once
    // more.
    return Margins.ConstrainInsideCanvasMargins(start + push, Utils::Geometry2dExtensions::DefaultCanvasSize());
}

void HitDamageBubbleManager::PlaySound(float totalDamage) { PlayYell(DamageYells, totalDamage); }

void HitDamageBubbleManager::PlayYell(const std::map<float, vx::ObjectRef<Engine::AudioClip>, std::greater<float>>& yells,
                                      float totalDamage) {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    const Core::Match& match = *Core::Match::Singleton();
    const auto inTurn = match.PlayerInTurn();
    // Another player's turn is silent. With no living opponent in turn this test passes, and the
    // action check below decides.
    if (inTurn.alive() && !(inTurn->PlayerInfo && Utils::ExtensionMethods::IsLoggedInUser(inTurn->PlayerInfo.get()))) return;
    const auto turn = match.CurrentTurn();
    if (!turn || !std::dynamic_pointer_cast<Models::Proxy::BinaryMessages::ShootMessage>(turn->ActionPerformed)) return;
    // The step is taken before the test, so the highest threshold plays at 1.0. With thresholds
    // 1000, 500 and 100, a total of 600 skips the first and plays the second at 0.85; a total of
    // 50 plays nothing.
    float volume = 1.15f;
    for (const auto& [threshold, clip] : yells) {
        volume -= 0.15f;
        if (threshold > totalDamage) continue;
        Utils::AudioPlayer::Play(clip, std::nullopt, volume, 10, 1.0f);
        return;
    }
}

void HitDamageBubbleManager::TriggerMissionProgressAddition(HitDamageBubble& bubble) {
    if (IngameMissionPanel* panel = MissionsPanel()) panel->TriggerProgressAddition(bubble);
}

void HitDamageBubbleManager::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_owner);
    drop.Remap(_missionsPanel);
    for (auto& [type, bubble] : _activeBubbles) drop.Remap(bubble);
}

} // namespace Vexlings::Game::Battlefield::GUI
