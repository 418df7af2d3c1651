#pragma once
// A radio button that stands for one model entity in a radio group: it joins its group while
// enabled, becomes the group's selection when selected, and offers the group the element face of
// an entity-bound view (its entity, its click, its selection).

#include "ui/toolkit/selection/RadioButton.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "models/VexlingsEntity.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

class EntityRelatedRadioButton : public Engine::ComponentBase<EntityRelatedRadioButton, RadioButton>,
                                 public IClickableEntityRelatedUiElement<Models::VexlingsEntity>,
                                 public ISelectableEntityRelatedUiElement {
public:
    EntityRelatedRadioButton() = default;

    // A copy relates to no entity and no group until it is given them.
    template <class V>
    static void Fields(V& v) {
        RadioButton::Fields(v);
    }

    const std::shared_ptr<Models::VexlingsEntity>& RelatedEntity() const override { return _relatedEntity; }
    void SetRelatedEntity(std::shared_ptr<Models::VexlingsEntity> value) override { _relatedEntity = std::move(value); }
    std::shared_ptr<Models::VexlingsEntity> RelatedVexlingsEntity() const override { return _relatedEntity; }
    void SetRelatedVexlingsEntity(std::shared_ptr<Models::VexlingsEntity> value) override { _relatedEntity = std::move(value); }

    Engine::InterfaceEvent<>& Click() override { return RadioButton::Click(); }
    bool Selected() const override { return _selected; }
    // Ignored without a group. Selecting makes this the group's selection, then shows it;
    // deselecting only shows it (the group asked, or will be told by the new selection).
    void SetSelected(bool value) override;
    vx::Event<bool>& SelectionChanged() override { return RadioButton::SelectionChanged(); }
    bool SelectWhenClicked() const override { return SelectOnClick; }
    ISelectableUiCollection* RadioGroup() const override;
    // A collection that members cannot join is stored as none.
    void SetRadioGroup(ISelectableUiCollection* value) override;
    // Never raised: the button draws nothing from its entity.
    vx::Event<>& Refreshed() override { return _refreshed; }
    void ForceRefresh(bool) override {}
    Engine::RectTransform* ElementTransform() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Models::VexlingsEntity> _relatedEntity;
    IManipulableSelectableUiCollection* _radioGroup = nullptr;
    vx::ObjectRef<Engine::Component> _radioGroupOwner;
    vx::Event<> _refreshed;
};

} // namespace Vexlings::Game::Battlefield::GUI
