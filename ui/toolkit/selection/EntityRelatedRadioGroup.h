#pragma once
// The single pick of a list of entity cards (races, skins, fortresses, friends, matches): the group
// owns the list of its elements, holds the selected one, selects by entity or by id (also by an id
// whose element appears later, retrying while the list loads), removes and sorts elements, and shows
// a placeholder instead of an empty list. Selection events run old before new: the old element
// hears of its deselection, then the new one of its selection, then the group's listeners.

#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/controls/ListItemControl.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "models/VexlingsEntity.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class EntityRelatedRadioGroup final : public Engine::ComponentBase<EntityRelatedRadioGroup>,
                                      public IManipulableSelectableUiCollection {
public:
    // Shown instead of an empty list (optional, set on the template).
    vx::ObjectRef<Engine::SceneObject> _emptyCollectionPlaceholder;
    // Enabling the group clears its selection.
    bool ClearSelectionOnComponentEnabled = false;

    template <class V>
    static void Fields(V& v) {
        v.Link("EmptyCollectionPlaceholder", &EntityRelatedRadioGroup::_emptyCollectionPlaceholder);
        v.Value("ClearSelectionOnComponentEnabled", &EntityRelatedRadioGroup::ClearSelectionOnComponentEnabled);
    }

    EntityRelatedRadioGroup() = default;

    vx::Event<std::shared_ptr<Models::VexlingsEntity>>& SelectedEntityChanged() { return _selectedEntityChanged; }
    vx::Event<Engine::RectTransform*>& SelectionChanged() override { return _selectionChanged; }

    ISelectableEntityRelatedUiElement* SelectedButton() const override;
    void SetSelectedButton(ISelectableEntityRelatedUiElement* value) override;
    Engine::RectTransform* SelectedElement() const override;
    // None clears the selection; otherwise the element on that object (none when it has none).
    void SetSelectedElement(Engine::RectTransform* value) override;
    std::shared_ptr<Models::VexlingsEntity> SelectedEntity() const override;
    // An entity without an element changes nothing and is logged.
    void SetSelectedEntity(std::shared_ptr<Models::VexlingsEntity> value) override;
    std::optional<std::int32_t> SelectedId() const;
    // An id without an element is an InvalidOperationException.
    void SetSelectedId(std::optional<std::int32_t> id);
    // No value clears the selection; false (nothing changed) when no element has the id.
    bool TrySelectId(std::optional<std::int32_t> id);
    // Selects the id once its element is there: retried every real second, 10 attempts at most;
    // succeeds with whether the id was selected (false also when the selection changed meanwhile).
    void SafeSelectById(std::optional<std::int32_t> id, std::shared_ptr<Callbacks<bool>> callbacks);

    // The first element whose entity is the same entity (same type and id).
    ISelectableEntityRelatedUiElement* GetButton(const std::shared_ptr<Models::VexlingsEntity>& relatedEntity,
                                                 bool throwExceptionIfNotFound) const;
    // The first element whose entity, of any type, has the id.
    ISelectableEntityRelatedUiElement* GetButton(std::int32_t id, bool throwExceptionIfNotFound) const;
    bool IsSelected(const std::shared_ptr<Models::VexlingsEntity>& entity) const;

    void AddButton(ISelectableEntityRelatedUiElement* element) override;
    // Removing the selected element from an enabled group clears the selection.
    void RemoveButton(ISelectableEntityRelatedUiElement* element) override;
    void RemoveButton(const std::shared_ptr<Models::VexlingsEntity>& relatedEntity, bool throwExceptionIfNotFound,
                      bool destroyButton);
    // Removes and destroys the TElem members (views of T) whose entity satisfies the predicate,
    // walking from the last member back to the first member of another kind.
    template <class TElem, class T>
    void RemoveElements(const std::function<bool(const std::shared_ptr<T>&)>& predicate);
    // Moves the members showing a T to consecutive places from `startingIndex` on, in the order
    // the ordering function gives their entities.
    template <class T>
    void SortElements(const std::function<std::vector<std::shared_ptr<T>>(std::vector<std::shared_ptr<T>>)>& ordering,
                      int startingIndex);

    // Shows the placeholder (with `message` in its label when given) instead of the group.
    void ShowPlaceholder(const std::string& message);
    bool CheckForPlaceholderNeed() override;
    int ButtonsCount() const;
    bool IsActive() const override;

    void OnEnable() override;
    void ReleaseReferences() override;

private:
    struct Member {
        ISelectableEntityRelatedUiElement* element = nullptr;
        // The component behind the element, when it is one: a destroyed one is no member any more.
        vx::ObjectRef<Engine::Component> owner;
        // An element whose object is going (cleared from its list this frame) is no member any more.
        bool Alive() const {
            return element && (!owner.has_value() || (owner.alive() && owner->gameObjectPtr() &&
                                                      !owner->gameObjectPtr()->IsDestroyed()));
        }
    };
    static Member MakeMember(ISelectableEntityRelatedUiElement* element);
    std::vector<Member> LiveMembers() const;
    static Engine::SceneObject* ObjectOf(const Member& member);
    bool IsMember(ISelectableEntityRelatedUiElement* element) const;

    vx::Event<std::shared_ptr<Models::VexlingsEntity>> _selectedEntityChanged;
    vx::Event<Engine::RectTransform*> _selectionChanged;
    Member _selectedButton;
    std::vector<Member> _buttons;
};

template <class TElem, class T>
void EntityRelatedRadioGroup::RemoveElements(const std::function<bool(const std::shared_ptr<T>&)>& predicate) {
    for (std::size_t i = _buttons.size(); i-- > 0;) {
        if (i >= _buttons.size()) continue;
        Member member = _buttons[i];
        auto* view = dynamic_cast<TElem*>(member.element);
        Engine::SceneObject* object = ObjectOf(member);
        if (!view || !member.Alive() || !object || object->IsDestroyed()) break;
        if (predicate && predicate(view->RelatedEntity())) {
            RemoveButton(member.element);
            Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(object));
        }
    }
}

template <class T>
void EntityRelatedRadioGroup::SortElements(
    const std::function<std::vector<std::shared_ptr<T>>(std::vector<std::shared_ptr<T>>)>& ordering, int startingIndex) {
    if (!ordering || !gameObjectPtr()) return;
    std::vector<std::shared_ptr<T>> entities;
    for (const Member& member : LiveMembers())
        if (auto entity = std::dynamic_pointer_cast<T>(member.element->RelatedVexlingsEntity())) entities.push_back(std::move(entity));
    const std::vector<std::shared_ptr<T>> sorted = ordering(std::move(entities));
    const int childCount = gameObjectPtr()->childCount();
    int target = std::min(startingIndex, childCount - static_cast<int>(sorted.size()));
    for (const auto& entity : sorted) {
        if (!entity) continue;
        ISelectableEntityRelatedUiElement* element = GetButton(entity, false);
        if (!element) continue;
        Engine::SceneObject* object = ObjectOf(MakeMember(element));
        if (!object) continue;
        object->SetSiblingIndex(std::max(0, std::min(target, childCount - 1)));
        ++target;
        if (auto* row = dynamic_cast<ListItemControl<T>*>(element)) row->SetCorrectAlternatingBackground();
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
