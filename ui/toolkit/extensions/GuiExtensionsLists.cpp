/*
 * Carries the untyped steps of a list refresh and puts mission progress icons under an entity's
 * container. The list templates call the helpers in a fixed order: names to keep, the clearing,
 * the search for a selection collection, then either the empty-list step or, after the last item,
 * the finishing step. For missions, the entity's type name picks the conditions to test, the
 * player's open missions are tested against the entity, and a match gets the icon stored at the
 * mission's own index, its ring filled by progress.
 */
#include "ui/toolkit/extensions/GuiExtensionsLists.h"

#include "assets/ResourceLoaderExtensions.h"
#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "lobby/MatchSetup.h"
#include "assets/looks/MissionsResources.h"
#include "ui/toolkit/visuals/LockedIcon.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Weapon.h"
#include "ui/toolkit/scroll/SnappingScrollable.h"

#include "base/text/InvariantText.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

namespace list_detail {

// Built before the routine has checked anything, so a null or destroyed container is accepted and
// gives the bare prefix. The id rests on the object's name alone: two containers with the same
// name share one lock id.
std::string LockId(const Engine::Component* container) {
    const Engine::SceneObject* object = container && !container->IsDestroyed() ? container->gameObjectPtr() : nullptr;
    return "RefreshListAsync_Lock_" + (object ? object->name() : std::string());
}

// Cuts at each comma without trimming the parts. "Header,Footer" finds the comma at 6, stores
// "Header", restarts at 7 and stores the rest, "Footer". A trailing comma leaves an empty last
// name.
std::vector<std::string> SplitKeptNames(const std::optional<std::string>& keep) {
    std::vector<std::string> names;
    if (!keep || vx::TrimWhiteSpace(*keep).empty()) return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = keep->find(',', start);
        names.push_back(keep->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

std::vector<std::string> KeptName(const std::optional<std::string>& keep) {
    if (!keep || vx::TrimWhiteSpace(*keep).empty()) return {};
    return {*keep};
}

// Climbs from the container's object through its parents and stops at a destroyed one. The cast
// goes from component to interface, so any component type that implements the interface qualifies.
// The result is a plain pointer that owns nothing; code that waits between uses has to track the
// component behind it.
ISelectableUiCollection* FindCollection(const Engine::Component* container) {
    for (Engine::SceneObject* object = container->gameObjectPtr(); object && !object->IsDestroyed();
         object = object->parentPtr())
        for (const auto& component : object->components())
            if (!component->IsDestroyed())
                if (auto* collection = dynamic_cast<ISelectableUiCollection*>(component.get())) return collection;
    return nullptr;
}

// Without a collection the container keeps its active state. Callers return right after this, so
// an empty list doesn't reach FinishList and isn't shown by it.
void HandleEmptyList(const Engine::Component* container, ISelectableUiCollection* collection) {
    if (collection && collection->CheckForPlaceholderNeed()) container->gameObjectPtr()->SetActive(false);
}

// Called once the last item exists, so that the scroll view measures the full list. The final
// activation also undoes the hiding that HandleEmptyList did on an earlier, empty refresh.
void FinishList(const Engine::Component* container) {
    Engine::SceneObject* object = container->gameObjectPtr();
    if (const auto carousel = object->GetComponentInParent<SnappingScrollable>(true)) {
        carousel->UpdateAfterCollectionChanged();
    } else if (const auto scroll = object->GetComponentInParent<Engine::ScrollRect>(true)) {
        if (const auto rect = scroll->gameObjectPtr()->GetComponent<Engine::RectTransform>())
            Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    object->SetActive(true);
}

// Logs instead of throwing, so an item with nowhere to attach its click is still made and shown.
void LogMissingClickTarget(const std::string& viewTypeName) {
    Engine::Debug::LogException(vx::Exception(vx::Format(
        "Unable to assign a clicking delegate, since {0} is not of type IClickableEntityRelatedUiElement", viewTypeName)));
}

} // namespace list_detail

// Maps progress onto the fill range 0.29 to 0.74. With 10 of 40 reached the share is 0.25 and the
// fill 0.29 + 0.25 * 0.45 = 0.4025; 60 of 40 is clamped to 0.74. An unlock amount of zero counts
// as complete, which also avoids the division. A custom progress replaces the mission's current
// amount.
void GuiExtensions::AdjustProgressOnReferenceIcon(const Models::Mission* mission, Engine::Image* progressImage,
                                                  std::optional<float> customProgress) {
    if (!progressImage || progressImage->IsDestroyed() || !mission) return;
    const float progress = customProgress.value_or(mission->CurrentAmount());
    const float share = mission->UnlockAmount != 0.0f ? progress / mission->UnlockAmount : 1.0f;
    progressImage->SetFillAmount(std::lerp(0.29f, 0.74f, std::clamp(share, 0.0f, 1.0f)));
}

namespace {

// The mission conditions that can name an entity of each kind, in the order they are tried.
const std::map<std::string, std::vector<Models::MissionCondition>, std::less<>>& MissionTypeLink() {
    // The transparent comparator lets find take a string_view without building a string first.
    static const std::map<std::string, std::vector<Models::MissionCondition>, std::less<>> link = {
        {"Race", {Models::MissionCondition::Race}},
        {"Weapon", {Models::MissionCondition::Weapon, Models::MissionCondition::Element}},
    };
    return link;
}

// One matching condition is enough; conditions the mission lacks are passed over. An element
// condition matches a weapon that deals more than zero damage of that type, while the others
// compare the parameter with the entity's id, so parameter 7 matches entity 7.
bool Concerns(const Models::Mission& mission, const Models::VexlingsEntity& entity,
              const std::vector<Models::MissionCondition>& conditions) {
    for (Models::MissionCondition condition : conditions) {
        Models::MissionConditionAssignment assignment;
        if (!mission.TryGetCondition(condition, assignment)) continue;
        const std::optional<std::int32_t> parameter = assignment.Parameter();
        if (condition == Models::MissionCondition::Element) {
            const auto* weapon = dynamic_cast<const Models::Weapon*>(&entity);
            if (weapon && parameter && weapon->Damage[static_cast<Models::DamageType>(*parameter)] > 0.0f) return true;
        } else if (parameter && *parameter == entity.Id()) {
            return true;
        }
    }
    return false;
}

} // namespace

void GuiExtensions::AddMissionReferencesOf(const Engine::Component* container, const Models::VexlingsEntity& entity,
                                           std::string_view typeName) {
    if (!container || container->IsDestroyed()) throw vx::ArgumentNullException("container");
    if (ApiProxy::MatchSetup::Current() && vx::HasFlag(ApiProxy::MatchSetup::MatchType(), Models::MatchType::Tutorial))
        return;
    // The old icons go before the type name and the login are looked at. During a tutorial match
    // the method has returned by now and they stay.
    RemoveAllChildren(container);
    const auto link = MissionTypeLink().find(typeName);
    if (link == MissionTypeLink().end())
        throw vx::NotSupportedException(vx::Format("{0} type is not supported in AddMissionReferences", typeName));
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return;
    const Menu::MissionsResources* resources = AssetsDatabase::ResourceManager::Singleton()->MissionsResources.get();
    for (std::size_t i = 0; i < player->ActiveMissions.size(); ++i) {
        // The index ties a mission to its icon, so skipped missions still use up theirs: with
        // mission 0 completed, mission 1 keeps icon 1.
        const auto& mission = player->ActiveMissions[i];
        if (!mission || mission->IsCompleted() || mission->IsElapsed() || !Concerns(*mission, entity, link->second)) continue;
        if (!resources || i >= resources->MissionReferences.size() || !resources->MissionReferences[i].alive()) {
            Engine::Debug::LogError(vx::Format("No mission reference icon for the active mission at {0}", i));
            continue;
        }
        auto icon = Utils::ResourceLoaderExtensions::CreateCopy(resources->MissionReferences[i].get(), container->gameObjectPtr());
        // The ring is the icon's first child and the filled image the ring's first child. An icon
        // without them is still added, just without progress.
        if (icon->childCount() > 0) {
            auto ring = icon->GetChild(0);
            ring->SetActive(true);
            if (ring->childCount() > 0)
                AdjustProgressOnReferenceIcon(mission.get(), ring->GetChild(0)->GetComponent<Engine::Image>().get());
        }
        // Reached only when an icon was made; with no match the container's active state is left
        // alone.
        container->gameObjectPtr()->SetActive(true);
    }
}

// Accepts a missing container silently, where AddMissionReferencesOf throws.
void GuiExtensions::RefreshLockProgress(const Engine::Component* container) {
    if (!container || container->IsDestroyed()) return;
    for (const auto& icon : container->gameObjectPtr()->GetComponentsInChildren<Menu::LockedIcon>(true))
        if (icon.alive()) icon->Refresh();
}

} // namespace Vexlings::Game::Battlefield::GUI
