#pragma once
// The contract between interface elements bound to a model entity and the collections that keep one
// of them selected (radio groups, snapping carousels): what an element offers its collection and
// what a collection offers its elements. Elements and collections are components; they know each
// other by interface and tell the other when they go.

#include "base/types/Event.h"
#include "engine/ui/InterfaceEvent.h"

#include <memory>

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Vexlings::Models {
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {

class ISelectableUiCollection;

template <class T>
class IEntityRelatedUiElement {
public:
    virtual ~IEntityRelatedUiElement() = default;
    virtual const std::shared_ptr<T>& RelatedEntity() const = 0;
    virtual void SetRelatedEntity(std::shared_ptr<T> value) = 0;
};

template <class T>
class IClickableEntityRelatedUiElement : public IEntityRelatedUiElement<T> {
public:
    // Invoked when the element is clicked (listeners bound by the screen).
    virtual Engine::InterfaceEvent<>& Click() = 0;
};

// The face of an element that its collection uses, whatever the entity type.
class ISelectableEntityRelatedUiElement {
public:
    virtual ~ISelectableEntityRelatedUiElement() = default;
    virtual Engine::InterfaceEvent<>& Click() = 0;
    virtual std::shared_ptr<Models::VexlingsEntity> RelatedVexlingsEntity() const = 0;
    // An entity of another type than the element's is assigned as none.
    virtual void SetRelatedVexlingsEntity(std::shared_ptr<Models::VexlingsEntity> value) = 0;
    virtual bool Selected() const = 0;
    virtual void SetSelected(bool value) = 0;
    virtual vx::Event<bool>& SelectionChanged() = 0;
    virtual bool SelectWhenClicked() const = 0;
    virtual ISelectableUiCollection* RadioGroup() const = 0;
    virtual void SetRadioGroup(ISelectableUiCollection* value) = 0;
    virtual vx::Event<>& Refreshed() = 0;
    virtual void ForceRefresh(bool includingSelection) = 0;
    // The element's rectangle, which its collection reports as the selected element.
    virtual Engine::RectTransform* ElementTransform() const = 0;
};

class ISelectableUiCollection {
public:
    virtual ~ISelectableUiCollection() = default;
    virtual Engine::RectTransform* SelectedElement() const = 0;
    virtual void SetSelectedElement(Engine::RectTransform* value) = 0;
    virtual ISelectableEntityRelatedUiElement* SelectedButton() const = 0;
    virtual void SetSelectedButton(ISelectableEntityRelatedUiElement* value) = 0;
    virtual std::shared_ptr<Models::VexlingsEntity> SelectedEntity() const = 0;
    virtual void SetSelectedEntity(std::shared_ptr<Models::VexlingsEntity> value) = 0;
    // Raised with the selected element's rectangle, or null when nothing is selected.
    virtual vx::Event<Engine::RectTransform*>& SelectionChanged() = 0;
    // Shows the placeholder when the collection is empty; whether it is shown.
    virtual bool CheckForPlaceholderNeed() = 0;
};

// A collection its elements join and leave (the radio group).
class IManipulableSelectableUiCollection : public ISelectableUiCollection {
public:
    virtual void AddButton(ISelectableEntityRelatedUiElement* element) = 0;
    virtual void RemoveButton(ISelectableEntityRelatedUiElement* element) = 0;
    virtual bool IsActive() const = 0;
};

class IHighlightable {
public:
    virtual ~IHighlightable() = default;
    virtual bool IsHighlighted() const = 0;
    virtual void SetIsHighlighted(bool value) = 0;
};

class IInvalidable {
public:
    virtual ~IInvalidable() = default;
    // The next assignment of the entity redraws, even of the same entity.
    virtual void Invalidate() = 0;
};

// A view that follows events of its entity (player and match rows).
template <class T>
class IEventLinkedEntityMappedControl {
public:
    virtual ~IEventLinkedEntityMappedControl() = default;
    virtual void RegisterEntity(const std::shared_ptr<T>& entityToRegisterTo) = 0;
    virtual void DeregisterEntity(const std::shared_ptr<T>& entityToUnregisterFrom) = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
