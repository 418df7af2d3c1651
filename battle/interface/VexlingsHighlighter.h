#pragma once
// Puts a coloured highlight sprite behind every animal of one side of the battle, so a scene set up
// for it shows which fighters belong to that side; the highlights go with the component.

#include "models/match/ScreenSide.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <vector>

namespace Engine { class SceneObject; }

namespace Vexlings::Game::Battlefield::Core { class Animal; }

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsHighlighter : public Engine::ComponentBase<VexlingsHighlighter> {
public:
    VexlingsHighlighter();
    ~VexlingsHighlighter() override;

    // Scene data.
    Engine::Color _color = Engine::Color::white();
    vx::ObjectRef<Engine::SceneObject> _highlight;
    Models::ScreenSide _side = Models::ScreenSide::LeftSide;

    template <class V>
    static void Fields(V& v) {
        v.Value("_color", &VexlingsHighlighter::_color);
        v.Asset("_highlight", &VexlingsHighlighter::_highlight);
        v.Value("_side", &VexlingsHighlighter::_side);
    }

    // Outside a battle the component removes itself.
    void Awake() override;
    void OnDestroy() override;
    // A copy of the highlight as the first child of the animal's direct child "Body", coloured; an
    // animal without one is an ElementNotFoundException (the highlights made before stay).
    void ApplyHighlight(Core::Animal* animal);
    const std::vector<vx::ObjectRef<Engine::SceneObject>>& AppliedHighlights() const { return _appliedHighlights; }

private:
    std::vector<vx::ObjectRef<Engine::SceneObject>> _appliedHighlights;
};

} // namespace Vexlings::Game::Battlefield::GUI
