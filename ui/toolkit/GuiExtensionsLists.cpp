/*
 * Prepares a list container around a refill and sets a mission icon's progress fill. The list
 * helpers name the container's loading lock, read which children to keep, look up the collection
 * the container belongs to, and finally hide the container or update the scrolling around it and
 * show it. They keep no state of their own, so the order of calls is up to the caller.
 */
#include "ui/toolkit/GuiExtensionsLists.h"

#include "ui/toolkit/scroll/SnappingScrollable.h"

#include "base/InvariantText.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "models/missions/Mission.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace list_detail {

std::string LockId(const Engine::Component* container) {
    // A null or destroyed container yields the bare prefix. The id rests on the object's name
    // alone, so containers of the same name share one lock.
    const Engine::SceneObject* object = container && !container->IsDestroyed() ? container->gameObjectPtr() : nullptr;
    return "RefreshListAsync_Lock_" + (object ? object->name() : std::string());
}

std::vector<std::string> SplitKeptNames(const std::optional<std::string>& keep) {
    std::vector<std::string> names;
    // Blank text keeps nothing. Otherwise parts are taken as written, neither trimmed nor dropped:
    // "A,,B" gives "A", "" and "B", and "A, B" gives "A" and " B".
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

ISelectableUiCollection* FindCollection(const Engine::Component* container) {
    // Searches from the container's own object upwards, so the nearest collection wins. The
    // container itself is not checked and must not be null.
    for (Engine::SceneObject* object = container->gameObjectPtr(); object && !object->IsDestroyed();
         object = object->parentPtr())
        for (const auto& component : object->components())
            if (!component->IsDestroyed())
                if (auto* collection = dynamic_cast<ISelectableUiCollection*>(component.get())) return collection;
    return nullptr;
}

void HandleEmptyList(const Engine::Component* container, ISelectableUiCollection* collection) {
    if (collection && collection->CheckForPlaceholderNeed()) container->gameObjectPtr()->SetActive(false);
}

void FinishList(const Engine::Component* container) {
    Engine::SceneObject* object = container->gameObjectPtr();
    // A carousel takes precedence: the scroll view's layout is marked only when no carousel is
    // found.
    if (const auto carousel = object->GetComponentInParent<SnappingScrollable>(true)) {
        carousel->UpdateAfterCollectionChanged();
    } else if (const auto scroll = object->GetComponentInParent<Engine::ScrollRect>(true)) {
        if (const auto rect = scroll->gameObjectPtr()->GetComponent<Engine::RectTransform>())
            Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    // Also undoes the hiding done by HandleEmptyList, so calling this after it shows an empty
    // container again.
    object->SetActive(true);
}

void LogMissingClickTarget(const std::string& viewTypeName) {
    Engine::Debug::LogException(vx::Exception(vx::Format(
        "Unable to assign a clicking delegate, since {0} is not of type IClickableEntityRelatedUiElement", viewTypeName)));
}

} // namespace list_detail

void GuiExtensions::AdjustProgressOnReferenceIcon(const Models::Mission* mission, Engine::Image* progressImage,
                                                  std::optional<float> customProgress) {
    if (!progressImage || progressImage->IsDestroyed() || !mission) return;
    const float progress = customProgress.value_or(mission->CurrentAmount());
    // A mission that needs nothing counts as complete, which also avoids dividing by zero. The
    // fill moves only between 0.29 and 0.74: 5 of 20 is a share of 0.25 and fills 0.4025, and
    // progress beyond the goal stays at 0.74.
    const float share = mission->UnlockAmount != 0.0f ? progress / mission->UnlockAmount : 1.0f;
    progressImage->SetFillAmount(std::lerp(0.29f, 0.74f, std::clamp(share, 0.0f, 1.0f)));
}

} // namespace Vexlings::Game::Battlefield::GUI
