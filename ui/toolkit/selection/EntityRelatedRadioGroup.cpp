/*
 * Holds a list of member buttons and at most one selected button, and lets callers name the
 * selection by button, UI element, entity or id. Each of these routes ends in SetSelectedButton,
 * which updates the two buttons concerned and raises both events. Members and the selection carry
 * a reference to their owning component, so lookups pass over destroyed ones. Joining and leaving
 * also switch the placeholder. SafeSelectById repeats the attempt over several seconds, for an
 * entity whose button has not joined yet.
 */
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "models/extensions/ModelsExtensions.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/StepSequence.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Utils::Coroutines::NextStep;
using Utils::Coroutines::StepSequence;

// Each failed attempt is followed by a full wait, the last one too: tries fall at about 0, 1, ...
// 9 seconds, and the result false comes at about 10.
constexpr int kMaxSelectionAttempts = 10;
constexpr double kSecondsBetweenAttempts = 1.0;

// Yields true once the selection is made and false when it gives up; if the group is destroyed
// first, it ends without yielding a result. The group comes as an ObjectRef because it can go away
// between two steps.
StepSequence<bool> ApplySelectionOnlyWhenFullyLoaded(vx::ObjectRef<EntityRelatedRadioGroup> group,
                                                     std::optional<std::int32_t> id) {
    if (!group.alive()) co_return;
    if (!id.has_value()) {
        group->SetSelectedButton(nullptr);
        co_yield true;
        co_return;
    }
    // Compared after each wait to notice a selection made elsewhere. With nothing selected at the
    // start this is empty, so a pick of entity 7 during the wait ends the attempts.
    const std::optional<std::int32_t> selectedAtStart = group->SelectedId();
    int attempts = 0;
    while (true) {
        if (!group.alive()) co_return;
        if (group->TrySelectId(id)) {
            co_yield true;
            co_return;
        }
        const double until = Engine::Time::realtimeSinceStartupAsDouble() + kSecondsBetweenAttempts;
        // A frame that lands on the second (within rounding) counts as having waited it.
        while (Engine::Time::realtimeSinceStartupAsDouble() + 1e-6 < until) co_yield NextStep{};
        // The wait spans frames in which the group may have been destroyed, so it is checked again
        // before SelectedId() is called on it.
        if (!group.alive()) co_return;
        // Someone else picked meanwhile: their choice stands.
        if (group->SelectedId() != selectedAtStart) {
            co_yield false;
            co_return;
        }
        if (++attempts >= kMaxSelectionAttempts) {
            co_yield false;
            co_return;
        }
    }
}

} // namespace

// The selection is reset directly, not through SetSelectedButton, so no button is told and no
// event is raised.
void EntityRelatedRadioGroup::ReleaseReferences() {
    Engine::ComponentBase<EntityRelatedRadioGroup>::ReleaseReferences();
    _selectionChanged.Clear();
    _selectedEntityChanged.Clear();
    _buttons.clear();
    _selectedButton = {};
}

// An element that is no component gets no owner; ObjectOf then has no scene object to return for
// it.
EntityRelatedRadioGroup::Member EntityRelatedRadioGroup::MakeMember(ISelectableEntityRelatedUiElement* element) {
    Member member;
    member.element = element;
    if (auto* component = dynamic_cast<Engine::Component*>(element)) member.owner = vx::ObjectRef<Engine::Component>(component);
    return member;
}

Engine::SceneObject* EntityRelatedRadioGroup::ObjectOf(const Member& member) {
    if (!member.owner.alive()) return nullptr;
    return member.owner->gameObjectPtr();
}

// Returns a copy, so a caller's loop does not depend on _buttons staying unchanged.
std::vector<EntityRelatedRadioGroup::Member> EntityRelatedRadioGroup::LiveMembers() const {
    std::vector<Member> live;
    for (const Member& member : _buttons)
        if (member.Alive()) live.push_back(member);
    return live;
}

// Compares addresses only and never calls the element, so it also works for an entry whose button
// is already destroyed.
bool EntityRelatedRadioGroup::IsMember(ISelectableEntityRelatedUiElement* element) const {
    return std::any_of(_buttons.begin(), _buttons.end(), [element](const Member& m) { return m.element == element; });
}

ISelectableEntityRelatedUiElement* EntityRelatedRadioGroup::SelectedButton() const {
    return _selectedButton.Alive() ? _selectedButton.element : nullptr;
}

// The new selection is stored before either button is told. A button's SetSelected(true) calls
// back into this method, and the first line ends that inner call because the value already
// matches; stored later, the two would keep calling each other. Events come last, when both
// buttons have been told.
void EntityRelatedRadioGroup::SetSelectedButton(ISelectableEntityRelatedUiElement* value) {
    if (value == SelectedButton()) return;
    ISelectableEntityRelatedUiElement* previous = SelectedButton();
    _selectedButton = value ? MakeMember(value) : Member{};
    if (previous) previous->SetSelected(false);
    // An element that selected itself and then asked the group is selected already.
    if (value && !value->Selected()) value->SetSelected(true);
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, SelectedElement());
    Utils::ExtensionMethods::SafeInvoke(_selectedEntityChanged, SelectedEntity());
}

// A selected element that is no component gives null here, although SelectedEntity can still
// return its entity.
Engine::RectTransform* EntityRelatedRadioGroup::SelectedElement() const {
    ISelectableEntityRelatedUiElement* selected = SelectedButton();
    if (!selected || !dynamic_cast<Engine::Component*>(selected)) return nullptr;
    return selected->ElementTransform();
}

void EntityRelatedRadioGroup::SetSelectedElement(Engine::RectTransform* value) {
    if (!value || !value->gameObjectPtr()) {
        SetSelectedButton(nullptr);
        return;
    }
    // The first live component on the object that can be selected is taken. An object without one
    // leaves this null, which clears the selection.
    ISelectableEntityRelatedUiElement* found = nullptr;
    for (const auto& component : value->gameObjectPtr()->components())
        if (!component->IsDestroyed())
            if ((found = dynamic_cast<ISelectableEntityRelatedUiElement*>(component.get()))) break;
    SetSelectedButton(found);
}

std::shared_ptr<Models::VexlingsEntity> EntityRelatedRadioGroup::SelectedEntity() const {
    ISelectableEntityRelatedUiElement* selected = SelectedButton();
    return selected ? selected->RelatedVexlingsEntity() : nullptr;
}

void EntityRelatedRadioGroup::SetSelectedEntity(std::shared_ptr<Models::VexlingsEntity> value) {
    if (IsDestroyed()) return;
    if (!value) {
        SetSelectedButton(nullptr);
        return;
    }
    if (ISelectableEntityRelatedUiElement* element = GetButton(value, false)) {
        SetSelectedButton(element);
        return;
    }
    // A missing button is logged, not thrown, and the current selection stays; SetSelectedId
    // throws in the same case.
    Engine::Debug::LogException(vx::InvalidOperationException(vx::Format(
        "Unable to select entity \"{0}\" because there is no RadioButton associated with. {1} has {2} elements.",
        value->Name().value_or(""), gameObjectPtr() ? gameObjectPtr()->name() : std::string(), ButtonsCount())));
}

std::optional<std::int32_t> EntityRelatedRadioGroup::SelectedId() const {
    auto entity = SelectedEntity();
    if (!entity) return std::nullopt;
    return entity->Id();
}

void EntityRelatedRadioGroup::SetSelectedId(std::optional<std::int32_t> id) {
    // TrySelectId returns true for an empty id, so *id is read only when it holds a value.
    if (!TrySelectId(id))
        throw vx::InvalidOperationException(vx::Format(
            "Unable to select entity with ID \"{0}\" because there is no RadioButton associated with.", *id));
}

bool EntityRelatedRadioGroup::TrySelectId(std::optional<std::int32_t> id) {
    if (!id.has_value()) {
        SetSelectedButton(nullptr);
        return true;
    }
    ISelectableEntityRelatedUiElement* element = GetButton(*id, false);
    if (!element) return false;
    SetSelectedButton(element);
    return true;
}

void EntityRelatedRadioGroup::SafeSelectById(std::optional<std::int32_t> id, std::shared_ptr<Callbacks<bool>> callbacks) {
    // The lambda is not a coroutine itself: it passes copies of the group reference and the id to
    // one, so the running steps do not rely on the lambda's captures.
    Utils::Coroutines::Async::Start(
        [group = vx::ObjectRef<EntityRelatedRadioGroup>(this)](std::optional<std::int32_t> wanted,
                                                               std::shared_ptr<Callbacks<bool>>) {
            return ApplySelectionOnlyWhenFullyLoaded(group, wanted);
        },
        id, std::move(callbacks));
}

ISelectableEntityRelatedUiElement* EntityRelatedRadioGroup::GetButton(
    const std::shared_ptr<Models::VexlingsEntity>& relatedEntity, bool throwExceptionIfNotFound) const {
    // A null entity throws even when throwExceptionIfNotFound is false; the flag covers only a
    // failed search. If two buttons share an entity, the one that joined first is returned.
    if (!relatedEntity) throw vx::ArgumentNullException("relatedEntity");
    for (const Member& member : LiveMembers())
        if (Utils::ModelsExtensions::IsSameEntity(member.element->RelatedVexlingsEntity().get(), relatedEntity.get()))
            return member.element;
    if (throwExceptionIfNotFound)
        throw Exceptions::ElementNotFoundException("Cannot find any Ui Element related to " + relatedEntity->ToString());
    return nullptr;
}

ISelectableEntityRelatedUiElement* EntityRelatedRadioGroup::GetButton(std::int32_t id, bool throwExceptionIfNotFound) const {
    for (const Member& member : LiveMembers())
        if (auto entity = member.element->RelatedVexlingsEntity(); entity && entity->Id() == id) return member.element;
    if (throwExceptionIfNotFound)
        throw Exceptions::ElementNotFoundException("Cannot find any Ui Element related to an entity with id " +
                                                   std::to_string(id));
    return nullptr;
}

bool EntityRelatedRadioGroup::IsSelected(const std::shared_ptr<Models::VexlingsEntity>& entity) const {
    if (!entity) throw vx::ArgumentNullException("entity");
    auto selected = SelectedEntity();
    return selected && Utils::ModelsExtensions::IsSameEntity(selected.get(), entity.get());
}

void EntityRelatedRadioGroup::AddButton(ISelectableEntityRelatedUiElement* element) {
    // A null or an element that already joined adds nothing, so one removal is enough to take a
    // button out.
    if (element && !IsMember(element)) _buttons.push_back(MakeMember(element));
    CheckForPlaceholderNeed();
}

void EntityRelatedRadioGroup::RemoveButton(ISelectableEntityRelatedUiElement* element) {
    if (element && IsMember(element)) {
        std::erase_if(_buttons, [element](const Member& m) { return m.element == element; });
        // The button has left the list before the selection is cleared, so listeners of the events
        // no longer find it among the members. While the group is disabled the selection is kept.
        if (_selectedButton.element == element && enabled()) SetSelectedButton(nullptr);
    }
    // Members destroyed without leaving go with any removal.
    std::erase_if(_buttons, [](const Member& m) { return !m.Alive(); });
    CheckForPlaceholderNeed();
}

void EntityRelatedRadioGroup::RemoveButton(const std::shared_ptr<Models::VexlingsEntity>& relatedEntity,
                                           bool throwExceptionIfNotFound, bool destroyButton) {
    if (!relatedEntity) throw vx::ArgumentNullException("relatedEntity");
    ISelectableEntityRelatedUiElement* element = GetButton(relatedEntity, throwExceptionIfNotFound);
    if (!element) return;
    // Taken before the removal, whose listeners may destroy the button; ObjectOf then returns null
    // and nothing is destroyed twice.
    const Member member = MakeMember(element);
    RemoveButton(element);
    if (destroyButton)
        if (Engine::SceneObject* object = ObjectOf(member)) Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(object));
}

void EntityRelatedRadioGroup::ShowPlaceholder(const std::string& message) {
    if (!_emptyCollectionPlaceholder.alive()) return;
    if (!message.empty())
        if (auto label = _emptyCollectionPlaceholder->GetComponentInChildren<Engine::RichText>(true); label.alive())
            label->SetText(message);
    // The group's object goes off before the placeholder goes on. Buttons disabled along with it
    // leave the group, and each departure sets the placeholder by whether members remain; the last
    // line therefore has the final word.
    if (auto* object = gameObjectPtr()) object->SetActive(false);
    _emptyCollectionPlaceholder->SetActive(true);
}

// The result is true only if a placeholder exists and was shown: an empty group without one
// returns false.
bool EntityRelatedRadioGroup::CheckForPlaceholderNeed() {
    const bool empty = LiveMembers().empty();
    if (!_emptyCollectionPlaceholder.alive()) return false;
    _emptyCollectionPlaceholder->SetActive(empty);
    return empty;
}

int EntityRelatedRadioGroup::ButtonsCount() const { return static_cast<int>(LiveMembers().size()); }

bool EntityRelatedRadioGroup::IsActive() const { return GuiExtensions::IsGameObjectActive(this); }

void EntityRelatedRadioGroup::OnEnable() {
    if (ClearSelectionOnComponentEnabled) SetSelectedButton(nullptr);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::EntityRelatedRadioGroup);
