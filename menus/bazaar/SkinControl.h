#pragma once
// A skin's card in the lists of a race's skins: its name and a padlock while the logged-in player
// may not use it; the selected card stands out.

#include "models/staticdata/Skin.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Menu {

class SkinControl final : public Engine::ComponentBase<SkinControl, Battlefield::GUI::EntityMappedControl<Models::Skin>> {
public:
    // Template values.
    vx::ObjectRef<Engine::RichText> _name;
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::SceneObject> _lockedSymbol;

    template <class V>
    static void Fields(V& v) {
        Battlefield::GUI::EntityMappedControl<Models::Skin>::Fields(v);
        v.Link("Name", &SkinControl::_name);
        v.Link("Background", &SkinControl::_background);
        v.Link("LockedSymbol", &SkinControl::_lockedSymbol);
    }

    SkinControl();
    ~SkinControl() override;

    void SetSelected(bool value) override;

protected:
    void PerformAdditionalMappings() override;

private:
    void ShowSelection();
};

} // namespace Vexlings::Game::Menu
