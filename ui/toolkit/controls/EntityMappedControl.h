#pragma once
// The base of every card, row, slot and detail panel that shows one model entity: it holds the
// entity, redraws from it through a table of mappings (and texts named after the entity's members),
// turns a tap into a click and, when asked, a selection in its collection, and tells its owner when
// it has redrawn. A redraw asked for before the view's first frame start waits for the late update
// after it, so that every component of the view has started.

#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/errors/Exception.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"
#include "models/VexlingsEntity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexlings::Models {
class TypeDescriptor;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {

namespace entity_view_detail {
// Runs one mapping in its own guard: a failure is logged as a failing handler and passes on.
void RunMapping(const std::function<void()>& mapping, const std::string& viewName);
// Writes the entity member named like each field's object into the field (plain or rich text;
// rich text shows it exactly as it is); another kind of field is a NotSupportedException.
void WriteAutomaticFields(const std::vector<vx::ObjectRef<Engine::Component>>& fields, const void* entity,
                          const Models::TypeDescriptor& descriptor);
// The next late update, after the other components' start code.
void CallAtNextLateUpdate(std::function<void()> action);
// The first selection collection on the object or its ancestors, with the component that is it.
ISelectableUiCollection* FindCollection(Engine::SceneObject* from, vx::ObjectRef<Engine::Component>& owner);
} // namespace entity_view_detail

template <class T>
class EntityMappedControl : public Engine::Component,
                            public IClickableEntityRelatedUiElement<T>,
                            public Engine::IPointerClickHandler,
                            public IHighlightable,
                            public ISelectableEntityRelatedUiElement,
                            public IInvalidable {
    static_assert(std::is_base_of_v<Models::VexlingsEntity, T>, "views show model entities");

public:
    // A click selects the element.
    bool SelectOnClick = false;
    // The scene object takes the entity's name.
    bool SetGameObjectNameAsEntityName = true;

    // A copy has its editor settings, not the entity, the mappings or the collection.
    template <class V>
    static void Fields(V& v) {
        v.Value("SelectOnClick", &EntityMappedControl::SelectOnClick);
        v.Value("SetGameObjectNameAsEntityName", &EntityMappedControl::SetGameObjectNameAsEntityName);
        v.Link("AutomaticallyAssignedFields", &EntityMappedControl::_automaticallyAssignedFields);
    }

    const std::shared_ptr<T>& RelatedEntity() const override { return _relatedEntity; }
    void SetRelatedEntity(std::shared_ptr<T> value) override;
    std::shared_ptr<Models::VexlingsEntity> RelatedVexlingsEntity() const override { return _relatedEntity; }
    void SetRelatedVexlingsEntity(std::shared_ptr<Models::VexlingsEntity> value) override {
        SetRelatedEntity(std::dynamic_pointer_cast<T>(std::move(value)));
    }
    // The entity's id; the entity must be set.
    std::int32_t Id() const {
        if (!_relatedEntity) throw vx::InvalidOperationException("The view has no entity");
        return _relatedEntity->Id();
    }

    bool Selected() const override { return _selected; }
    void SetSelected(bool value) override;
    vx::Event<bool>& SelectionChanged() override { return _selectionChanged; }
    bool SelectWhenClicked() const override { return SelectOnClick; }
    ISelectableUiCollection* RadioGroup() const override { return _radioGroupOwner.alive() ? _radioGroup : nullptr; }
    void SetRadioGroup(ISelectableUiCollection* value) override;
    vx::Event<>& Refreshed() override { return _refreshed; }
    Engine::InterfaceEvent<>& Click() override { return _click; }
    Engine::RectTransform* ElementTransform() const override {
        return gameObjectPtr() ? gameObjectPtr()->template GetComponent<Engine::RectTransform>().get() : nullptr;
    }

    // Redraws the current entity; with `includingSelection` a selected element is deselected and
    // selected again, so that its collection and listeners hear of it again.
    void ForceRefresh(bool includingSelection) override;
    void Invalidate() override;
    bool IsHighlighted() const override { return _isHighlighted; }
    void SetIsHighlighted(bool value) override;
    // A refresh is owed (asked for before the view could draw, or after Invalidate).
    bool NeedsRefresh() const noexcept { return _stillNeedToRefresh; }

    // Text components (plain or rich) named after members of T, written at each refresh.
    std::vector<vx::ObjectRef<Engine::Component>>& AutomaticallyAssignedFields() { return _automaticallyAssignedFields; }

    // Selects (with SelectOnClick), then invokes Click.
    void HandleClick();
    void OnPointerClick(Engine::PointerEventData& eventData) override { OnPointerClickEntry(eventData); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReleaseReferences() override {
        Engine::Component::ReleaseReferences();
        _click.RemoveAllListeners();
    }

protected:
    EntityMappedControl() = default;

    // Whether the element joins the first collection found among its object and parents.
    virtual bool AutoLinkToParentSelectableCollection() const { return false; }
    // True when the assignment changes nothing (the same object); subclasses may compare ids.
    virtual bool SkipEntityReassignment(const std::shared_ptr<T>& newEntity) const { return newEntity == _relatedEntity; }
    virtual bool ValidateSelectionChange(bool newValue) { return true; }
    virtual std::vector<IInvalidable*> InvalidableChildren() { return {}; }
    virtual void HandleHighlightChange() {}
    // Where subclasses add their mappings (when the object wakes).
    virtual void SetupMappings() {}
    virtual void InternalOnEnable() {}
    virtual void PerformAdditionalMappings() {}
    virtual void OnPointerClickEntry(Engine::PointerEventData&) { HandleClick(); }
    virtual void HandleOnDestroy() {}

    // At each refresh, `action` runs with the TComp of this object (empty name) or of the first
    // child of that name at any depth; nothing is registered when the object or component is missing.
    template <class TComp>
    void AddMapping(const std::string& objectName, std::function<void(TComp&)> action);

    void Refresh();

private:
    void LeaveCollection();

    std::shared_ptr<T> _relatedEntity;
    bool _uiInitializationTimeCompleted = false;
    bool _stillNeedToRefresh = false;
    vx::Event<> _refreshed;
    bool _alreadyCheckedForParentRadioGroup = false;
    ISelectableUiCollection* _radioGroup = nullptr;
    vx::ObjectRef<Engine::Component> _radioGroupOwner;
    std::vector<vx::ObjectRef<Engine::Component>> _automaticallyAssignedFields;
    bool _selected = false;
    Engine::InterfaceEvent<> _click;
    Engine::InterfaceEvent<>::Token _selectOnClickListener = 0;
    std::vector<std::pair<std::function<void()>, vx::ObjectRef<Engine::Component>>> _mappings;
    bool _isHighlighted = false;
    vx::Event<bool> _selectionChanged;
};

} // namespace Vexlings::Game::Battlefield::GUI

#include "utils/extensions/EventExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"

// The views are class templates: each concrete view's copy is made where it is used.
#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
template <class TComp>
void EntityMappedControl<T>::AddMapping(const std::string& objectName, std::function<void(TComp&)> action) {
    if (!action || !gameObjectPtr()) return;
    Engine::SceneObject* target = gameObjectPtr();
    vx::ObjectRef<Engine::SceneObject> child;
    if (!objectName.empty()) {
        child = Utils::ExtensionMethods::GetChild(gameObjectPtr(), objectName, true, false, false);
        target = child.get();
    }
    if (!target) return;
    auto component = target->template GetComponent<TComp>();
    if (!component) return;
    TComp* raw = component.get();
    vx::ObjectRef<Engine::Component> owner(component.get());
    _mappings.emplace_back([raw, owner, action = std::move(action)] {
        if (owner.alive()) action(*raw);
    }, owner);
}

template <class T>
void EntityMappedControl<T>::SetRelatedEntity(std::shared_ptr<T> value) {
    if (IsDestroyed()) return;
    if (SkipEntityReassignment(value) && !_stillNeedToRefresh) return;
    if (auto* linked = dynamic_cast<IEventLinkedEntityMappedControl<T>*>(this)) {
        if (_relatedEntity) linked->DeregisterEntity(_relatedEntity);
        _relatedEntity = std::move(value);
        if (_relatedEntity) linked->RegisterEntity(_relatedEntity);
    } else {
        _relatedEntity = std::move(value);
    }
    if (!_relatedEntity) {
        // The view keeps showing what it showed.
        Refresh();
        return;
    }
    if (SetGameObjectNameAsEntityName && gameObjectPtr()) gameObjectPtr()->SetName(_relatedEntity->Name().value_or(""));
    Refresh();
}

template <class T>
void EntityMappedControl<T>::Refresh() {
    if (!_relatedEntity || IsDestroyed()) return;
    if (!_uiInitializationTimeCompleted) {
        _stillNeedToRefresh = true;
        return;
    }
    if (SetGameObjectNameAsEntityName && gameObjectPtr()) gameObjectPtr()->SetName(_relatedEntity->Name().value_or(""));
    // A mapping or field that fails ends the refresh, which stays owed.
    _stillNeedToRefresh = true;
    const std::string name = gameObjectPtr() ? gameObjectPtr()->name() : std::string();
    auto mappings = _mappings;
    for (const auto& [mapping, component] : mappings) entity_view_detail::RunMapping(mapping, name);
    if (!_automaticallyAssignedFields.empty())
        entity_view_detail::WriteAutomaticFields(_automaticallyAssignedFields, static_cast<const T*>(_relatedEntity.get()),
                                                 T::Describe());
    PerformAdditionalMappings();
    _stillNeedToRefresh = false;
    Utils::ExtensionMethods::SafeInvoke(_refreshed);
}

template <class T>
void EntityMappedControl<T>::ForceRefresh(bool includingSelection) {
    Invalidate();
    SetRelatedEntity(_relatedEntity);
    if (includingSelection && _selected) {
        SetSelected(false);
        SetSelected(true);
    }
}

template <class T>
void EntityMappedControl<T>::Invalidate() {
    if (IsDestroyed()) return;
    for (IInvalidable* child : InvalidableChildren())
        if (child) child->Invalidate();
    _stillNeedToRefresh = true;
}

template <class T>
void EntityMappedControl<T>::SetIsHighlighted(bool value) {
    if (value == _isHighlighted) return;
    _isHighlighted = value;
    HandleHighlightChange();
}

template <class T>
void EntityMappedControl<T>::SetRadioGroup(ISelectableUiCollection* value) {
    if (value == RadioGroup()) return;
    if (auto* old = dynamic_cast<IManipulableSelectableUiCollection*>(RadioGroup())) old->RemoveButton(this);
    _radioGroup = value;
    _radioGroupOwner = vx::ObjectRef<Engine::Component>(dynamic_cast<Engine::Component*>(value));
    if (auto* manipulable = dynamic_cast<IManipulableSelectableUiCollection*>(value)) manipulable->AddButton(this);
}

template <class T>
void EntityMappedControl<T>::SetSelected(bool value) {
    if (value == _selected || Utils::ExecutionFlow::IsApplicationShuttingDown() || !ValidateSelectionChange(value)) return;
    _selected = value;
    if (ISelectableUiCollection* collection = RadioGroup()) {
        if (value) collection->SetSelectedButton(this);
        else if (collection->SelectedButton() == this) collection->SetSelectedButton(nullptr);
    }
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, _selected);
}

template <class T>
void EntityMappedControl<T>::HandleClick() {
    if (SelectOnClick) SetSelected(true);
    _click.Invoke();
}

template <class T>
void EntityMappedControl<T>::Awake() {
    SetupMappings();
}

template <class T>
void EntityMappedControl<T>::OnEnable() {
    if (_stillNeedToRefresh) Refresh();
    if (AutoLinkToParentSelectableCollection() && !RadioGroup() && !_alreadyCheckedForParentRadioGroup) {
        vx::ObjectRef<Engine::Component> owner;
        if (ISelectableUiCollection* found = entity_view_detail::FindCollection(gameObjectPtr(), owner)) SetRadioGroup(found);
        _alreadyCheckedForParentRadioGroup = true;
    }
    if (SelectWhenClicked()) {
        if (_selectOnClickListener) _click.RemoveListener(_selectOnClickListener);
        vx::ObjectRef<Engine::Component> self(this);
        _selectOnClickListener = _click.AddListener([this, self] {
            if (self.alive()) SetSelected(true);
        });
    }
    InternalOnEnable();
}

template <class T>
void EntityMappedControl<T>::Start() {
    _uiInitializationTimeCompleted = true;
    if (!_stillNeedToRefresh) return;
    vx::ObjectRef<Engine::Component> self(this);
    entity_view_detail::CallAtNextLateUpdate([this, self] {
        if (self.alive()) Refresh();
    });
}

template <class T>
void EntityMappedControl<T>::LeaveCollection() {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown() || !AutoLinkToParentSelectableCollection()) return;
    Engine::SceneObject* own = gameObjectPtr();
    // Only an element whose own object goes leaves: a disabled component or parent keeps it in.
    if (own && own->activeSelf() && !own->IsDestroyed()) return;
    if (auto* manipulable = dynamic_cast<IManipulableSelectableUiCollection*>(RadioGroup())) manipulable->RemoveButton(this);
    _radioGroup = nullptr;
    _radioGroupOwner.reset();
}

template <class T>
void EntityMappedControl<T>::OnDisable() {
    LeaveCollection();
}

template <class T>
void EntityMappedControl<T>::OnDestroy() {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    HandleOnDestroy();
    LeaveCollection();
}

} // namespace Vexlings::Game::Battlefield::GUI
