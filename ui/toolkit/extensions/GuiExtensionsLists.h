/*
 * Defines the list templates that were declared on GuiExtensions, in one synchronous form and one
 * that spreads the work over frames. Both make their items through CreateNewUiItem and share the
 * helpers of list_detail, so they agree on clearing, selection and finishing. The asynchronous
 * overloads funnel into the one that takes a handler, which packs its arguments into a shared
 * parameter object and starts RefreshListRoutine. Because the scene can change whenever that
 * routine is suspended, it tests its container and its collection again after resuming, which the
 * synchronous form has no need to do.
 */
#pragma once
// How the game's entity lists are filled: the container is cleared, then one entity view is made
// per entity from the list template, bound to its entity and to the list's selection collection,
// given its click action, and the list's scroll view is brought up to date. At once (RefreshList,
// for short lists) or as a routine under the container's lock that makes one item per frame and
// reports progress (RefreshListAsync). Views are never reused. Include this header to call them.

#include "assets/ResourceLoaderExtensions.h"
#include "assets/ResourceManager.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/StepSequence.h"
#include "ui/toolkit/controls/EntityMappedControl.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vexlings::Models {
class Mission;
} // namespace Vexlings::Models

namespace Engine {
class Image;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

namespace list_detail {
// Logged as a warning by both forms, which then end without touching anything.
inline constexpr const char* kMissingContainerWarning = "Provided container is null (is scene changed in the meantime?)";
// "RefreshListAsync_Lock_" and the container's object name.
std::string LockId(const Engine::Component* container);
// The names a routine keeps while clearing: the parts of `keep` between commas; none for none or blanks.
std::vector<std::string> SplitKeptNames(const std::optional<std::string>& keep);
// The name the synchronous form keeps: `keep` whole, commas included; none for none or blanks.
std::vector<std::string> KeptName(const std::optional<std::string>& keep);
// The container's own selection collection, else the first on its ancestors, else none.
ISelectableUiCollection* FindCollection(const Engine::Component* container);
// An empty list: a collection that shows its placeholder hides the container.
void HandleEmptyList(const Engine::Component* container, ISelectableUiCollection* collection);
// The snapping scroll view on the container or an ancestor is told the collection changed; else the
// scroll view above it rebuilds its layout. Then the container shows.
void FinishList(const Engine::Component* container);
void LogMissingClickTarget(const std::string& viewTypeName);
} // namespace list_detail

// Everything the routine needs, held by value. The routine runs on after the call that started it
// has returned, so references to the caller's arguments would dangle.
template <class TEntity, class TControl>
struct GuiExtensions::RefreshListParameters {
    RefreshListParameters(vx::ObjectRef<Engine::Component> container, std::vector<std::shared_ptr<TEntity>> elements,
                          std::function<void(TControl*)> uiElementConfiguration,
                          std::function<void(TControl*)> onClickAction, std::optional<std::string> elementPrefabName,
                          std::optional<std::string> elementToKeepDuringClear, bool selectFirstIfNoneChosen)
        : Container(std::move(container)), Elements(std::move(elements)),
          UiElementConfiguration(std::move(uiElementConfiguration)), OnClickAction(std::move(onClickAction)),
          ElementPrefabName(std::move(elementPrefabName)), ElementToKeepDuringClear(std::move(elementToKeepDuringClear)),
          SelectFirstIfNoneChosen(selectFirstIfNoneChosen) {}

    // A tracked reference rather than a raw pointer, so the routine can tell that the container
    // was destroyed while it waited.
    vx::ObjectRef<Engine::Component> Container;
    // A copy of the caller's list: later changes to that list don't reach a running refresh, and
    // the shared pointers keep the entities alive until it ends.
    std::vector<std::shared_ptr<TEntity>> Elements;
    // Optional; runs on a view that already has its entity and collection, before the view is
    // activated.
    std::function<void(TControl*)> UiElementConfiguration;
    // Optional; an empty function means that no click listener is added.
    std::function<void(TControl*)> OnClickAction;
    // Without a value the template name is derived from the entity type.
    std::optional<std::string> ElementPrefabName;
    // "*" skips the clearing altogether. Otherwise the routine reads this as comma-separated
    // names, while the synchronous form takes it as one name.
    std::optional<std::string> ElementToKeepDuringClear;
    // Applies only if a collection was found and it has no selected entity once the items are
    // made.
    bool SelectFirstIfNoneChosen = false;
};

// A short type name of Weapon gives "ListTemplates/WeaponTemplate". The name comes from the list's
// declared entity type, not from the single elements, so elements of derived types use the same
// template.
template <class TEntity>
std::string GuiExtensions::GetDefaultTemplateName() {
    return vx::Format("ListTemplates/{0}Template", vx::ShortTypeName(typeid(TEntity)));
}

// Copies the template under the container and wires the copy up in a fixed order: entity,
// collection, configuration, click, activation. It returns null when the template or the container
// is missing, and for the view base. A prefab without the expected component throws; RefreshList
// doesn't catch that, so the remaining items are not made.
template <class TEntity, class TControl>
TControl* GuiExtensions::CreateNewUiItem(const Engine::Component* container, const std::shared_ptr<TEntity>& element,
                                         const Engine::SceneObject* itemTemplate,
                                         const std::function<void(TControl*)>& uiElementConfiguration,
                                         const std::function<void(TControl*)>& onClickAction,
                                         ISelectableUiCollection* radioGroup) {
    if (!itemTemplate || itemTemplate->IsDestroyed() || !container || container->IsDestroyed()) return nullptr;
    const vx::ObjectRef<Engine::SceneObject> copy =
        Utils::ResourceLoaderExtensions::CreateCopy(itemTemplate, container->gameObjectPtr());
    // The view base stands for no view of its own (the short form of RefreshList): the copy stays
    // as made, neither bound nor activated.
    if constexpr (std::is_abstract_v<TControl> || std::is_same_v<TControl, EntityMappedControl<TEntity>>) {
        return nullptr;
    } else {
        const vx::ObjectRef<TControl> view = copy->template GetComponent<TControl>();
        if (!view)
            throw vx::InvalidOperationException(
                vx::Format("Cannot create a proper UI item because {0} prefab does not contain any {1} component.",
                           itemTemplate->name(), vx::ShortTypeName(typeid(TControl))));
        // Entity and collection are set first so that the configuration below can already read
        // them from the view.
        view->SetRelatedEntity(element);
        view->SetRadioGroup(radioGroup);
        if (uiElementConfiguration) {
            // A failing configuration costs the item its settings, not the list its items.
            try {
                uiElementConfiguration(view.get());
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        if (onClickAction) {
            // The listener outlives this call, so it copies the action instead of keeping the
            // reference parameter. The view is held as a tracked reference: a click that arrives
            // after the view was destroyed does nothing.
            auto call = [onClickAction, target = vx::ObjectRef<TControl>(view)] {
                if (target.alive()) onClickAction(target.get());
            };
            // Whether the view type has a click event of its own is settled at compile time. Other
            // types fall back to a button on the copy's root object, and without one the problem
            // is logged while the item carries on.
            if constexpr (std::is_base_of_v<IClickableEntityRelatedUiElement<TEntity>, TControl>) {
                static_cast<IClickableEntityRelatedUiElement<TEntity>*>(view.get())->Click().AddListener(std::move(call));
            } else if (const auto button = copy->template GetComponent<Engine::Button>()) {
                button->onClick().AddListener(std::move(call));
            } else {
                list_detail::LogMissingClickTarget(vx::ShortTypeName(typeid(TControl)));
            }
        }
        // Comes last, so the item isn't activated before it is bound, configured and clickable.
        copy->SetActive(true);
        return view.get();
    }
}

// Does the whole refresh within the call: clear, find the collection, load the template once, make
// the items, select, finish. A missing container only gives a warning. An empty list ends after
// the clearing, before a template is asked for.
template <class TEntity, class TControl>
void GuiExtensions::RefreshList(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                const std::function<void(TControl*)>& uiElementConfiguration,
                                const std::function<void(TControl*)>& onClickAction,
                                const std::optional<std::string>& elementPrefabName,
                                const std::optional<std::string>& elementToKeepDuringClear, bool selectFirstIfNoneChosen) {
    if (!container || container->IsDestroyed()) {
        Engine::Debug::LogWarning(list_detail::kMissingContainerWarning);
        return;
    }
    // An absent value also differs from "*", so by default the clearing runs and keeps nothing.
    if (elementToKeepDuringClear != "*") RemoveAllChildren(container, list_detail::KeptName(elementToKeepDuringClear));
    ISelectableUiCollection* collection = list_detail::FindCollection(container);
    if (elements.empty()) {
        list_detail::HandleEmptyList(container, collection);
        return;
    }
    const std::string name = elementPrefabName.value_or(GetDefaultTemplateName<TEntity>());
    const vx::ObjectRef<Engine::SceneObject> itemTemplate = AssetsDatabase::ResourceManager::GetGuiElement(name, nullptr, true);
    // A null template makes CreateNewUiItem return at once for each element; the selection and
    // finishing steps below still run.
    for (const auto& element : elements)
        CreateNewUiItem<TEntity, TControl>(container, element, itemTemplate.get(), uiElementConfiguration, onClickAction,
                                           collection);
    // Waits until the items exist, and leaves a selection that is already there alone.
    if (selectFirstIfNoneChosen && collection && !collection->SelectedEntity())
        collection->SetSelectedEntity(elements.front());
    list_detail::FinishList(container);
}

// Passes the view base as the control type, with no configuration and no click action. The copies
// therefore stay unbound, but clearing, first selection and finishing work as in the long form.
template <class TEntity>
void GuiExtensions::RefreshList(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                const std::optional<std::string>& elementPrefabName,
                                const std::optional<std::string>& elementToKeepDuringClear, bool selectFirstIfNoneChosen) {
    RefreshList<TEntity, EntityMappedControl<TEntity>>(container, elements, {}, {}, elementPrefabName,
                                                       elementToKeepDuringClear, selectFirstIfNoneChosen);
}

// The coroutine behind RefreshListAsync. Both arguments are shared pointers taken by value, so
// they live in the coroutine's frame across suspensions; references would not be enough. It
// clears, waits for the template, makes one item per step and finishes. After a suspension nothing
// about the scene may be assumed, which is why the checks for the container and the collection are
// repeated.
template <class TEntity, class TControl>
Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> GuiExtensions::RefreshListRoutine(
    std::shared_ptr<RefreshListParameters<TEntity, TControl>> parameters,
    std::shared_ptr<Callbacks<Utils::Coroutines::EmptyArgument>> callbacks) {
    const vx::ObjectRef<Engine::Component> container = parameters->Container;
    // A container whose object was destroyed is gone at once, before its components are.
    const auto gone = [&container] {
        return !container.alive() || !container->gameObjectPtr() || container->gameObjectPtr()->IsDestroyed();
    };
    if (gone()) {
        Engine::Debug::LogWarning(list_detail::kMissingContainerWarning);
        co_return;
    }
    // Happens when the routine runs, not necessarily when it was requested, so the old items can
    // stay visible until then.
    if (parameters->ElementToKeepDuringClear != "*")
        RemoveAllChildren(container.get(), list_detail::SplitKeptNames(parameters->ElementToKeepDuringClear));
    ISelectableUiCollection* collection = list_detail::FindCollection(container.get());
    // The interface pointer can't say whether its component still exists. This second reference to
    // the same object can, and it is consulted before each later use of the collection.
    vx::ObjectRef<Engine::Component> collectionOwner(dynamic_cast<Engine::Component*>(collection));
    const std::size_t count = parameters->Elements.size();
    if (count == 0) {
        list_detail::HandleEmptyList(container.get(), collection);
        co_return;
    }
    const std::string name = parameters->ElementPrefabName.value_or(GetDefaultTemplateName<TEntity>());
    // The optional tells "not delivered yet" from "delivered, but empty": an empty reference also
    // ends the wait below. It is shared with the callback so that a late delivery still has
    // somewhere to write, even if the routine has gone.
    auto delivered = std::make_shared<std::optional<vx::ObjectRef<Engine::SceneObject>>>();
    AssetsDatabase::ResourceManager::GetGuiElementAsync(
        name, vx::ObjectRef<vx::Object>(container.get()),
        [delivered](vx::ObjectRef<vx::Object>, vx::ObjectRef<Engine::SceneObject> loaded) { *delivered = std::move(loaded); });
    while (!delivered->has_value()) co_yield Utils::Coroutines::NextStep{};
    // The container may have vanished during the wait; the first pass of the loop below tests for
    // that before making anything.
    const vx::ObjectRef<Engine::SceneObject> itemTemplate = **delivered;

    std::size_t made = 0;
    for (const auto& element : parameters->Elements) {
        // The screen went away: what was made stays, nothing more is done.
        if (gone()) co_return;
        // If the collection was destroyed while the container lives on, the remaining items are
        // made without one instead of receiving a dangling pointer.
        const bool collectionAlive = !collection || collectionOwner.alive();
        CreateNewUiItem<TEntity, TControl>(container.get(), element, itemTemplate.get(), parameters->UiElementConfiguration,
                                           parameters->OnClickAction, collectionAlive ? collection : nullptr);
        // Counts elements handled, not views returned, so progress reaches 1 even when
        // CreateNewUiItem gives null. Four elements report 0.25, 0.5, 0.75 and 1. The last report
        // comes before the selection and finishing steps.
        ++made;
        Utils::CallbacksExtensions::NotifyProgress(callbacks, static_cast<float>(made) / static_cast<float>(count));
        co_yield Utils::Coroutines::NextStep{};
    }
    // The loop suspends once more after the last item, so the container has to be tested again
    // before it is finished.
    if (gone()) co_return;
    // Same reason as for the container: a collection lost during that last suspension must not be
    // asked for its selection.
    if (collection && !collectionOwner.alive()) collection = nullptr;
    if (parameters->SelectFirstIfNoneChosen && collection && !collection->SelectedEntity())
        collection->SetSelectedEntity(parameters->Elements.front());
    list_detail::FinishList(container.get());
}

// The overload that does the work; the other two forward here. It checks neither the container nor
// the list, because the routine does both when it runs.
template <class TEntity, class TControl>
void GuiExtensions::RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                     std::shared_ptr<ISuccessFailureHandler<>> callbacks,
                                     std::function<void(TControl*)> uiElementConfiguration,
                                     std::function<void(TControl*)> onClickAction,
                                     std::optional<std::string> elementPrefabName,
                                     std::optional<std::string> elementToKeepDuringClear, bool selectFirstIfNoneChosen) {
    auto parameters = std::make_shared<RefreshListParameters<TEntity, TControl>>(
        vx::ObjectRef<Engine::Component>(const_cast<Engine::Component*>(container)), elements,
        std::move(uiElementConfiguration), std::move(onClickAction), std::move(elementPrefabName),
        std::move(elementToKeepDuringClear), selectFirstIfNoneChosen);
    const std::shared_ptr<Callbacks<void>> handler = Utils::CallbacksExtensions::WrapNew(std::move(callbacks), true);
    // The lambda captures nothing; all state travels through the two shared pointers, so nothing
    // depends on the lambda object staying alive while the routine is suspended.
    Utils::Coroutines::Async::Start(
        [](std::shared_ptr<RefreshListParameters<TEntity, TControl>> p,
           std::shared_ptr<Callbacks<Utils::Coroutines::EmptyArgument>> h) {
            return RefreshListRoutine<TEntity, TControl>(std::move(p), std::move(h));
        },
        std::move(parameters), handler, list_detail::LockId(container));
}

// Wraps a plain success action in a handler. An empty action leaves the handler null, the same as
// calling the overload without callbacks.
template <class TEntity, class TControl>
void GuiExtensions::RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                     std::function<void()> successAction,
                                     std::function<void(TControl*)> uiElementConfiguration,
                                     std::function<void(TControl*)> onClickAction,
                                     std::optional<std::string> elementPrefabName,
                                     std::optional<std::string> elementToKeepDuringClear, bool selectFirstIfNoneChosen) {
    std::shared_ptr<ISuccessFailureHandler<>> handler;
    if (successAction) handler = std::make_shared<Callbacks<void>>(std::move(successAction));
    RefreshListAsync<TEntity, TControl>(container, elements, std::move(handler), std::move(uiElementConfiguration),
                                        std::move(onClickAction), std::move(elementPrefabName),
                                        std::move(elementToKeepDuringClear), selectFirstIfNoneChosen);
}

template <class TEntity, class TControl>
void GuiExtensions::RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                     std::function<void(TControl*)> uiElementConfiguration,
                                     std::function<void(TControl*)> onClickAction,
                                     std::optional<std::string> elementPrefabName,
                                     std::optional<std::string> elementToKeepDuringClear, bool selectFirstIfNoneChosen) {
    // The null handler is spelled with its full type because a bare nullptr would fit both the
    // handler and the success action overloads and make the call ambiguous.
    RefreshListAsync<TEntity, TControl>(container, elements, std::shared_ptr<ISuccessFailureHandler<>>(),
                                        std::move(uiElementConfiguration), std::move(onClickAction),
                                        std::move(elementPrefabName), std::move(elementToKeepDuringClear),
                                        selectFirstIfNoneChosen);
}

} // namespace Vexlings::Game::Battlefield::GUI
