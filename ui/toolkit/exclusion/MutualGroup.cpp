/*
 * Turns the associations into links when the component wakes and moves the selection between them.
 * A click passes through the shared handler to UpdateSelection, which may turn it into a
 * deselection, and on to Select; SetCurrentSelection enters Select directly. The raw interface
 * pointers in a link are guarded by the component references stored beside them.
 */
#include "ui/toolkit/exclusion/MutualGroup.h"

#include "utils/audio/AudioPlayer.h"
#include "runtime/events/SafeInvoke.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The first component of the object that is a T, with the component that carries it.
template <class T>
T* Find(const vx::ObjectRef<Engine::SceneObject>& object, vx::ObjectRef<Engine::Component>& carrier) {
    if (!object.alive()) return nullptr;
    for (const auto& component : object->components())
        if (component.alive())
            if (auto* found = dynamic_cast<T*>(component.get())) {
                // The interface pointer cannot tell whether its object still exists, so the caller
                // keeps the component to ask.
                carrier = component;
                return found;
            }
    return nullptr;
}

void PlaySound(const vx::ObjectRef<Engine::AudioClip>& clip) {
    if (clip.alive()) Utils::AudioPlayer::Play(clip, std::nullopt, 1.0f, 2, 1.0f);
}

} // namespace

void MutualGroup::ReleaseReferences() {
    Engine::ComponentBase<MutualGroup>::ReleaseReferences();
    // Handlers come off before the links are cleared, and only from live components, since
    // Selector is a raw pointer.
    for (auto& link : _links)
        if (link.SelectorComponent.alive()) link.Selector->Clicked().Remove(_clickHandler);
    _links.clear();
    _associations.clear();
    _currentSelection = nullptr;
    _currentlySelectedTargets = nullptr;
    _selectionChanged.Clear();
    _enabled.Clear();
    _clickHandler = {};
}

void MutualGroup::Awake() {
    _clickHandler = vx::Delegate<void(ISelectorUi*)>::FromCallable(
        "MutualGroup.UpdateSelection", [this](ISelectorUi* selector) { UpdateSelection(selector); },
        vx::ObjectRef<vx::Object>(this));
    _links.clear();
    _links.reserve(_associations.size());
    for (const auto& association : _associations) {
        Link link;
        link.Selector = Find<ISelectorUi>(association.Selector, link.SelectorComponent);
        if (association.Targets) {
            // Absent targets stay absent, unlike an empty list: Select skips such a link, and
            // choosing it leaves no current targets.
            link.Targets.emplace();
            for (const auto& target : *association.Targets) {
                vx::ObjectRef<Engine::Component> carrier;
                // A target without a selectable is stored as null with an empty carrier, which
                // keeps both lists at the same indexes.
                link.Targets->push_back(Find<ISelectableUi>(target, carrier));
                link.TargetComponents.push_back(carrier);
            }
        }
        if (link.Selector) link.Selector->Clicked().Add(_clickHandler);
        _links.push_back(std::move(link));
    }
}

void MutualGroup::OnEnable() { Utils::ExtensionMethods::SafeInvoke(_enabled); }

std::vector<ISelectorUi*> MutualGroup::Selectors() const {
    std::vector<ISelectorUi*> selectors;
    // The entry is null for an association whose object carries no selector.
    for (const auto& link : _links) selectors.push_back(link.Selector);
    return selectors;
}

void MutualGroup::UpdateSelection(ISelectorUi* selector) {
    // With DeselectOnSecondClick, the first click on a selector selects it and the next one passes
    // null, which clears the selection.
    if (selector == _currentSelection && selector && selector->DeselectOnSecondClick()) selector = nullptr;
    Select(selector);
}

void MutualGroup::Select(ISelectorUi* selector) {
    if (selector == _currentSelection) return;
    _currentSelection = selector;
    _currentlySelectedTargets = nullptr;
    for (const auto& link : _links) {
        if (!link.Selector || !link.Targets) continue;
        const bool chosen = link.Selector == selector;
        for (std::size_t i = 0; i < link.Targets->size(); ++i)
            if (ISelectableUi* target = (*link.Targets)[i]; target && link.TargetComponents[i].alive())
                target->SetSelected(chosen);
        // Points into _links, so it holds only until the links are cleared or rebuilt.
        if (chosen) _currentlySelectedTargets = &*link.Targets;
    }
    // Clearing the selection without an off sound falls back to the on sound.
    if (!_currentSelection && _offSound.alive()) PlaySound(_offSound);
    else PlaySound(_onSound);
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::MutualGroup);
