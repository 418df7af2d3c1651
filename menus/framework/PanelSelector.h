#pragma once
// The selector over panels: its buttons each show one panel and hide the others; the panel shown
// last is remembered by its index among the selector's panels.

#include "menus/framework/MultipleSelectorBase.h"

#include <vector>

namespace Vexlings::Game::Menu {

class PanelSelector final : public Engine::ComponentBase<PanelSelector, MultipleSelectorBase<Engine::SceneObject*>> {
public:
    using Base = MultipleSelectorBase<Engine::SceneObject*>;

    // A button and the panel it shows.
    struct Selection {
        vx::ObjectRef<SelectionButton> Button;
        vx::ObjectRef<Engine::SceneObject> Panel;
        template <class V>
        static void Fields(V& v) {
            v.Link("Button", &Selection::Button);
            v.Link("Panel", &Selection::Panel);
        }
    };

    // Scene data; the default panel is one of the panels (the first when none is set).
    std::vector<Selection> _selectionButtons;
    vx::ObjectRef<Engine::SceneObject> _defaultElement;

    template <class V>
    static void Fields(V& v) {
        Base::Fields(v);
        v.Link("_selectionButtons", &PanelSelector::_selectionButtons);
        v.Link("_defaultElement", &PanelSelector::_defaultElement);
    }

    const std::vector<vx::ObjectRef<Engine::SceneObject>>& Ids() const noexcept { return _ids; }

    void ReleaseReferences() override;

protected:
    Buttons SelectionButtons() const override;
    void Initialize() override;
    void LoadSelectedElement(Engine::SceneObject* panel) override;
    bool IsActive(Engine::SceneObject* panel) const override;
    // A number that names no panel is logged and means the default panel.
    Engine::SceneObject* ParseInt(int number) override;
    int GetInt(Engine::SceneObject* panel) const override;
    Engine::SceneObject* DefaultElement() const override;

private:
    std::vector<vx::ObjectRef<Engine::SceneObject>> _ids;
};

} // namespace Vexlings::Game::Menu
