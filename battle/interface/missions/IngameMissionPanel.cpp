/*
 * Decides once, at Start, whether the panel has anything to show: it either destroys its own
 * object or places itself and builds one row per living mission tracker. Afterwards it works on
 * demand: a spawner handed to TriggerProgressAddition is asked about each open row, and a flying
 * addition is created for those it advances.
 */
#include "battle/interface/missions/IngameMissionPanel.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/interface/missions/IMissionProgressAdditionSpawner.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionProgressAddition.h"
#include "lobby/MatchSetup.h"
#include "models/missions/Mission.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

vx::ObjectRef<IngameMissionPanel> IngameMissionPanel::Create(Engine::SceneObject* parent) {
    auto rect = Engine::SceneObject::Create("IngameMissionPanel", parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({280.0f, 370.0f});
    return rect->gameObjectPtr()->AddComponent<IngameMissionPanel>();
}

bool IngameMissionPanel::IsDetailedContentVisible() {
    return Utils::Prefs::Get(Utils::PrefBool::Battlefield_ShowDetailedIngameMissionRecap, true);
}

void IngameMissionPanel::Start() {
    const auto destroy = [this] { Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr())); };
    const auto matchType = ApiProxy::MatchSetup::MatchType();
    // The match test must precede the use of the Match singleton below.
    if (!ApiProxy::AuthenticationManager::LoggedInPlayer() || !Core::Match::IsCurrentlyInstanced() ||
        matchType == Models::MatchType::Tutorial || matchType == Models::MatchType::Invalid || ReplayManager::IsActive())
        return destroy();
    const auto local = Core::Match::Singleton()->GetLoggedInOpponent();
    if (!local.alive() || !local->TrackedMissions) return destroy();
    // Starts true, so an empty list, or one whose trackers carry no mission, also removes the
    // panel.
    bool allCompleted = true;
    for (const auto& tracker : *local->TrackedMissions)
        if (tracker.alive() && tracker->Mission && !tracker->Mission->IsCompleted()) allCompleted = false;
    if (allCompleted) return destroy();

    // Beside the player's own side, below the health bars.
    const bool left = local->Side == Models::ScreenSide::LeftSide;
    auto rect = GetComponent<Engine::RectTransform>();
    rect->SetAnchorMin({left ? 0.0f : 1.0f, 0.5f});
    rect->SetAnchorMax({left ? 0.0f : 1.0f, 0.5f});
    rect->SetAnchoredPosition({left ? 160.0f : -160.0f, -40.0f});
    int index = 0;
    for (const auto& tracker : *local->TrackedMissions) {
        if (!tracker.alive()) continue;
        // The index grows for living trackers only, so a dead one leaves no gap between the rows.
        auto row = IngameMissionRecap::Create(gameObjectPtr(), index++);
        row->Initialize(tracker.get(), this);
        _missionControls.push_back(row);
    }
}

// The spawner answers for each row separately, so one event can send several additions with
// different amounts and icons. Rows without a mission are inactive and skipped here.
void IngameMissionPanel::TriggerProgressAddition(IMissionProgressAdditionSpawner& spawner) {
    if (!IsDetailedContentVisible()) return;
    for (const auto& row : _missionControls) {
        if (!row.alive() || !row->gameObjectPtr()->activeSelf() || row->IsCompleted()) continue;
        float amount = 0.0f;
        MissionProgressAdditionIcon icon = MissionProgressAdditionIcon::Impact;
        if (!spawner.TryGetAffectingAmount(*row, amount, icon)) continue;
        // Fetched only after the row is known to gain; a spawner whose rectangle is gone sends
        // nothing.
        Engine::RectTransform* from = spawner.CanvasPosition();
        if (from == nullptr) continue;
        MissionProgressAddition::Create(*from)->Show(row->TrackingUI(), icon, amount);
    }
}

// Dead rows may stay in the list as empty references, which is why TriggerProgressAddition tests
// alive() first.
void IngameMissionPanel::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    for (auto& row : _missionControls) drop.Remap(row);
}

} // namespace Vexlings::Game::Battlefield::GUI
