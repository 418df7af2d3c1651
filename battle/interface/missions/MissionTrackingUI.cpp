/*
 * Drives one in-match mission row: it builds a part for each condition it can serve, picks the
 * row's icon and feeds progress to the parts. Real progress arrives as an event, waits in a queue
 * until its delay has passed and no flying addition is left, and is then applied in order to the
 * ring and the parts. Flying additions take a shorter path through PreviewAddition and change only
 * what is previewed. Initialize must come first, since it binds the tracker and builds the parts
 * the rest works on.
 */
#include "battle/interface/missions/MissionTrackingUI.h"

#include "assets/ResourceManager.h"
#include "assets/looks/MissionsResources.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "models/missions/Mission.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "assets/ResourceLoaderExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Vexlings::Game::Battlefield::GUI {

using Models::MissionCondition;

namespace {

// The part of a condition kind that has no template of its own: "<kind>TrackingUI".
vx::ObjectRef<MissionTrackingUiComponent> AddPartFor(MissionCondition kind, Engine::SceneObject& row) {
    // Built once, on first use. A kind missing here gives an empty reference and BuildComponents
    // skips that condition, so a new part class needs an entry here or a template in the
    // resources.
    static const std::map<MissionCondition, std::function<vx::ObjectRef<MissionTrackingUiComponent>(Engine::SceneObject&)>> parts = {
        {MissionCondition::DamageCollection, [](Engine::SceneObject& o) { return o.AddComponent<DamageCollectionTrackingUI>(); }},
        {MissionCondition::AwardCollection, [](Engine::SceneObject& o) { return o.AddComponent<AwardCollectionTrackingUI>(); }},
        {MissionCondition::FortressHealth, [](Engine::SceneObject& o) { return o.AddComponent<FortressHealthTrackingUI>(); }},
        {MissionCondition::Element, [](Engine::SceneObject& o) { return o.AddComponent<ElementTrackingUI>(); }},
        {MissionCondition::SpecialMove, [](Engine::SceneObject& o) { return o.AddComponent<SpecialMoveTrackingUI>(); }},
        {MissionCondition::Weapon, [](Engine::SceneObject& o) { return o.AddComponent<WeaponTrackingUI>(); }},
        {MissionCondition::Win, [](Engine::SceneObject& o) { return o.AddComponent<WinTrackingUI>(); }},
        {MissionCondition::HitTarget, [](Engine::SceneObject& o) { return o.AddComponent<HitTargetTrackingUI>(); }},
    };
    const auto found = parts.find(kind);
    return found != parts.end() ? found->second(row) : vx::ObjectRef<MissionTrackingUiComponent>();
}

} // namespace

// Throws on a null row. A row without a live tracker gets zeroed records, no parts and no
// subscription.
void MissionTrackingUI::Initialize(IngameMissionRecap* missionUI) {
    if (missionUI == nullptr) throw vx::ArgumentNullException("missionUI");
    _missionUI = vx::ObjectRef<IngameMissionRecap>(missionUI);
    _tracking = vx::ObjectRef<Missions::MissionTracker>(missionUI->Tracking());
    _currentChangeApplied = _currentChangePreview = {0.0f, 0.0f, _tracking.get()};
    if (!_tracking.alive()) return;
    _tracking->ProgressChanged.Add(VX_BIND(this, &MissionTrackingUI::HandleProgressChanged));
    // The parts come first: ChooseIcon picks among them and shifts the icon when none needs the
    // bar.
    BuildComponents();
    ChooseIcon();
    // A resumed match already has progress of its own.
    if (_tracking->ProgressIncrease() > 0.0f) NotifyProgress(_tracking->ProgressIncrease(), false);
}

void MissionTrackingUI::BuildComponents() {
    _uiComponents.clear();
    _needsBar = false;
    if (!_tracking->Mission) return;
    const auto* manager = AssetsDatabase::ResourceManager::Singleton();
    const auto* resources = manager != nullptr ? manager->MissionsResources.get() : nullptr;
    for (const auto& assignment : _tracking->Mission->Conditions) {
        vx::ObjectRef<MissionTrackingUiComponent> part;
        vx::ObjectRef<Engine::SceneObject> layout;
        if (resources != nullptr)
            if (const auto found = resources->TrackingUIs.find(assignment.Condition()); found != resources->TrackingUIs.end())
                layout = found->second;
        // A template is copied under the icon when there is one. If the copy fails the condition
        // gets no part, as AddPartFor serves only kinds without a live template.
        if (layout.alive()) {
            Engine::SceneObject* parent = Icon.alive() ? Icon->gameObjectPtr() : gameObjectPtr();
            if (auto copy = Utils::ResourceLoaderExtensions::CreateCopy(layout.get(), parent))
                part = copy->GetComponent<MissionTrackingUiComponent>();
        } else {
            part = AddPartFor(assignment.Condition(), *gameObjectPtr());
        }
        if (!part.alive()) continue;
        part->Initialize(this, assignment);
        // Listed once even if the same component comes back for two conditions, or it would be
        // told of each change twice.
        if (std::find(_uiComponents.begin(), _uiComponents.end(), part) == _uiComponents.end()) _uiComponents.push_back(part);
        if (part->NeedsBar()) _needsBar = true;
    }
}

void MissionTrackingUI::ChooseIcon() {
    IMissionConditionIconProvider* chosen = nullptr;
    // With a weapon listed before an element, both Intermediate, the weapon's icon is kept. Parts
    // that offer no icon, such as the hit target, are passed over.
    for (const auto& part : _uiComponents) {
        auto* provider = dynamic_cast<IMissionConditionIconProvider*>(part.get());
        if (provider == nullptr) continue;
        // Equal priorities keep the earlier part.
        if (chosen == nullptr || provider->IconPriority() > chosen->IconPriority()) chosen = provider;
    }
    if (chosen == nullptr || !Icon.alive()) return;
    // Called on the chosen part alone, because the win part's GetIcon changes the row's main icon.
    // An empty sprite ends the method and leaves the picture, scale and place as they were.
    const auto sprite = chosen->GetIcon();
    if (!sprite.alive()) return;
    Icon->SetSprite(sprite);
    if (const float scale = chosen->IconScale(); scale != 1.0f) Icon->gameObject()->transform().SetLocalScale({scale, scale, 1.0f});
    // The engine draws no outline effect: an icon keeps its plain edge whatever width its part asks.
    if (!_needsBar)
        if (auto rect = Icon->GetComponent<Engine::RectTransform>()) {
            auto position = rect->anchoredPosition();
            // A relative shift: running this twice would move the icon twice.
            position.x -= ICON_SHIFT_WITHOUT_BAR;
            rect->SetAnchoredPosition(position);
        }
    if (_missionUI.alive()) GuiExtensions::SetColorShader(Icon.get(), ColorShader::Tint, _missionUI->TypeColor());
}

bool MissionTrackingUI::CanHandleProgressAddition(MissionProgressAdditionIcon type) const {
    for (const auto& part : _uiComponents) {
        const auto* handler = dynamic_cast<const MissionTrackingUiComponent::IMissionAdditionHandler*>(part.get());
        if (handler == nullptr) continue;
        for (const auto& entry : handler->AdditionHandlers)
            if (vx::HasFlag(entry.CompatibleTypes, type)) return true;
    }
    return false;
}

void MissionTrackingUI::PreviewAddition(MissionProgressAdditionIcon type, float additionAmount) {
    for (const auto& part : _uiComponents) {
        auto* handler = dynamic_cast<MissionTrackingUiComponent::IMissionAdditionHandler*>(part.get());
        if (handler == nullptr) continue;
        const auto entry = std::find_if(handler->AdditionHandlers.begin(), handler->AdditionHandlers.end(),
                                        [&](const auto& h) { return vx::HasFlag(h.CompatibleTypes, type); });
        // A part that takes additions but not this type logs an error, and the parts after it
        // still get their turn.
        if (entry == handler->AdditionHandlers.end()) {
            Engine::Debug::LogError(vx::Format("Cannot trigger a proper addition handler for {0} on {1}", ToString(type),
                                               part->gameObjectPtr()->name()),
                                    this);
            continue;
        }
        entry->Handler(type, additionAmount);
    }
}

// Holds back queued progress until the object is destroyed; deactivating it is not enough.
void MissionTrackingUI::WaitBeforeProceeding(const vx::ObjectRef<vx::Object>& object) {
    if (!object.alive()) return;
    if (std::none_of(_objectsToWaitFor.begin(), _objectsToWaitFor.end(), [&](const auto& o) { return o.get() == object.get(); }))
        _objectsToWaitFor.push_back(object);
}

// Prunes destroyed objects as it checks, so nothing has to unregister.
bool MissionTrackingUI::IsWaitingForOtherObjects() {
    std::erase_if(_objectsToWaitFor, [](const auto& o) { return !o.alive(); });
    return !_objectsToWaitFor.empty();
}

// Adds a delta to one of the two records and tells the parts. It leaves the ring and the queue
// alone, unlike Apply, which replaces the applied record with the tracker's.
void MissionTrackingUI::NotifyProgress(float delta, bool previewOnly) {
    auto& record = previewOnly ? _currentChangePreview : _currentChangeApplied;
    record.ApplyNewDelta(delta);
    for (const auto& part : _uiComponents)
        if (part.alive()) part->OnProgressChanged(record, previewOnly);
}

// Goes by applied progress, so a previewed gain that would reach the unlock amount does not
// complete the mission yet.
bool MissionTrackingUI::IsCompleted() const {
    if (!_tracking.alive() || !_tracking->Mission) return false;
    return _tracking->Mission->IsCompleted() || _currentChangeApplied.TotalMissionProgress() >= _tracking->Mission->UnlockAmount;
}

IngameMissionRecap* MissionTrackingUI::MissionUI() const { return _missionUI.alive() ? _missionUI.get() : nullptr; }

void MissionTrackingUI::HandleProgressChanged(Missions::MissionTracker::ProgressChange change) {
    // Once the mission is complete new changes are dropped, but those already queued still get
    // applied.
    if (IsCompleted()) return;
    _pendingChanges.push_back(change);
    _pendingSince.push_back(Engine::Time::unscaledTime());
}

void MissionTrackingUI::Update() {
    // Unscaled time keeps the delay independent of slowed or paused game time. Both lists are
    // trimmed together, since _pendingSince holds the arrival time of the change at the same
    // index, and the change is copied out before its entry is erased.
    while (!_pendingChanges.empty() && Engine::Time::unscaledTime() - _pendingSince.front() >= PROGRESS_UPDATE_DELAY &&
           !IsWaitingForOtherObjects()) {
        const auto change = _pendingChanges.front();
        _pendingChanges.erase(_pendingChanges.begin());
        _pendingSince.erase(_pendingSince.begin());
        Apply(change);
    }
}

void MissionTrackingUI::Apply(const Missions::MissionTracker::ProgressChange& change) {
    _currentChangeApplied = change;
    if (_missionUI.alive()) _missionUI->RefreshMissionProgress(change);
    for (const auto& part : _uiComponents)
        if (part.alive()) part->OnProgressChanged(change, false);
    // A preview that lags is raised to the applied value, one that leads is kept: 80 against 100
    // becomes 100, while 120 stays, as its real progress may still be on the way.
    if (_currentChangePreview.Current < _currentChangeApplied.Current) _currentChangePreview = _currentChangeApplied;
}

void MissionTrackingUI::OnDestroy() {
    // Without this, a tracker that outlives the controller would call into a destroyed object.
    if (_tracking.alive()) _tracking->ProgressChanged.Remove(VX_BIND(this, &MissionTrackingUI::HandleProgressChanged));
    if (Icon.alive()) Engine::Destroy(Icon->gameObjectPtr());
}

void MissionTrackingUI::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_missionUI);
    drop.Remap(_tracking);
    drop.Remap(Icon);
    // Dropped entries stay in both lists: the wait list is pruned at its next check, and loops
    // over the parts have to skip the dead ones.
    for (auto& object : _objectsToWaitFor) drop.Remap(object);
    for (auto& part : _uiComponents) drop.Remap(part);
}

} // namespace Vexlings::Game::Battlefield::GUI
