#pragma once
// Slides an animated panel in while this object is enabled and out while it is disabled (or the
// other way round).

#include "ui/toolkit/controls/AnimatedToggle.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::GUI {

class ToggleTriggerer final : public Engine::ComponentBase<ToggleTriggerer> {
public:
    vx::ObjectRef<Menu::AnimatedToggle> _toggle;
    bool _inverseRelationship = false;

    template <class V>
    static void Fields(V& v) {
        v.Link("Toggle", &ToggleTriggerer::_toggle);
        v.Value("InverseRelationship", &ToggleTriggerer::_inverseRelationship);
    }

    ToggleTriggerer() = default;

    // Toggles the panel when its state is not the one `isEnabled` asks for.
    void Refresh(bool isEnabled);

    void OnEnable() override { Refresh(true); }
    void OnDisable() override { Refresh(false); }
};

} // namespace Vexlings::Game::Battlefield::GUI
