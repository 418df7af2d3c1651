#pragma once
// A race's card in the lists of races: its name, its colour, and a padlock while the logged-in
// player may not use it; the selected card stands out.

#include "models/staticdata/Race.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Menu {

class RaceControl final : public Engine::ComponentBase<RaceControl, Battlefield::GUI::EntityMappedControl<Models::Race>> {
public:
    // Template values.
    vx::ObjectRef<Engine::RichText> _name;
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::SceneObject> _lockedSymbol;

    template <class V>
    static void Fields(V& v) {
        Battlefield::GUI::EntityMappedControl<Models::Race>::Fields(v);
        v.Link("Name", &RaceControl::_name);
        v.Link("Background", &RaceControl::_background);
        v.Link("LockedSymbol", &RaceControl::_lockedSymbol);
    }

    RaceControl();
    ~RaceControl() override;

    void SetSelected(bool value) override;

protected:
    void PerformAdditionalMappings() override;

private:
    void ShowSelection();
};

} // namespace Vexlings::Game::Menu
