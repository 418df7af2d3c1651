#pragma once
// A row of a list bound to an entity: it joins the list's selection collection, shows its selected
// background exactly while selected, and alternates its background with its neighbours.

#include "assets/ResourceManager.h"
#include "ui/toolkit/controls/EntityMappedControl.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class ListItemControl : public EntityMappedControl<T> {
public:
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::Image> _selectedBackground;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<T>::Fields(v);
        v.Link("Background", &ListItemControl::_background);
        v.Link("SelectedBackground", &ListItemControl::_selectedBackground);
    }

    // The first row (index 0) takes the alternate background, the second the default one, and so on.
    void SetCorrectAlternatingBackground() {
        if (!_background.alive() || !this->gameObjectPtr()) return;
        auto* resources = AssetsDatabase::ResourceManager::Singleton();
        bool odd = this->gameObjectPtr()->GetSiblingIndex() % 2 == 1;
        _background->SetSprite(odd ? resources->DefaultListElementBackground : resources->AlternateListElementBackground);
    }
    void SetBackground(bool selected) { GuiExtensions::ActivateGameObject(_selectedBackground, selected); }

protected:
    ListItemControl() = default;

    bool AutoLinkToParentSelectableCollection() const override { return true; }
    void SetupMappings() override {
        this->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable("ListItemControl.SetBackground", [this](bool selected) {
            SetBackground(selected);
        }));
    }
    void PerformAdditionalMappings() override { SetCorrectAlternatingBackground(); }
};

} // namespace Vexlings::Game::Battlefield::GUI
