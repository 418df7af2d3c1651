#pragma once
// Links selector controls of one screen to sets of selectable targets: picking a selector selects
// its targets and deselects the targets of the others. Its links live and die with the component.

#include "ui/toolkit/selection/ISelectableUi.h"
#include "ui/toolkit/exclusion/ISelectorUi.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class MutualGroup : public Engine::ComponentBase<MutualGroup> {
public:
    struct Association {
        // Carries the selector.
        vx::ObjectRef<Engine::SceneObject> Selector;
        // Each carries a selectable; none stands for an association without targets.
        std::optional<std::vector<vx::ObjectRef<Engine::SceneObject>>> Targets;

        template <class V>
        static void Fields(V& v) {
            v.Link("Selector", &Association::Selector);
            v.Link("Targets", &Association::Targets);
        }
    };

    std::vector<Association> _associations;
    vx::ObjectRef<Engine::AudioClip> _onSound;
    vx::ObjectRef<Engine::AudioClip> _offSound;

    template <class V>
    static void Fields(V& v) {
        v.Link("Associations", &MutualGroup::_associations);
        v.Asset("OnSound", &MutualGroup::_onSound);
        v.Asset("OffSound", &MutualGroup::_offSound);
    }

    MutualGroup() = default;

    // The linked selectors in association order; empty before the component woke.
    std::vector<ISelectorUi*> Selectors() const;
    ISelectorUi* CurrentSelection() const noexcept { return _currentSelection; }
    void SetCurrentSelection(ISelectorUi* value) { Select(value); }
    // The targets of the current selector, or none.
    const std::vector<ISelectableUi*>* CurrentlySelectedTargets() const noexcept { return _currentlySelectedTargets; }
    vx::Event<>& SelectionChanged() { return _selectionChanged; }
    vx::Event<>& Enabled() { return _enabled; }

    void Awake() override;
    void OnEnable() override;
    void ReleaseReferences() override;

private:
    struct Link {
        ISelectorUi* Selector = nullptr;
        vx::ObjectRef<Engine::Component> SelectorComponent;
        std::optional<std::vector<ISelectableUi*>> Targets;
        std::vector<vx::ObjectRef<Engine::Component>> TargetComponents;
    };

    void UpdateSelection(ISelectorUi* selector);
    void Select(ISelectorUi* selector);

    std::vector<Link> _links;
    ISelectorUi* _currentSelection = nullptr;
    const std::vector<ISelectableUi*>* _currentlySelectedTargets = nullptr;
    vx::Event<> _selectionChanged;
    vx::Event<> _enabled;
    vx::Delegate<void(ISelectorUi*)> _clickHandler;
};

} // namespace Vexlings::Game::Battlefield::GUI
