#pragma once
// A panel that slides in and out of the screen from one side; its state says whether it is in.

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

class AnimatedToggle : public Engine::ComponentBase<AnimatedToggle> {
public:
    VX_ENUM_IN_CLASS(ToggleDirection, std::uint8_t, (Top, 0), (Left, 1), (Bottom, 2), (Right, 3));

    AnimatedToggle() = default;

    // A copy has no listeners of its own.
    template <class V>
    static void Fields(V& v) {
        v.Kept("Toggled", &AnimatedToggle::_toggled);
    }

    bool Toggled() const noexcept { return _toggled; }
    // Flips the state and raises ToggleChange with the new one.
    virtual void Toggle();
    // Raised with the new state at every switch.
    vx::Event<bool>& ToggleChange() { return _toggleChange; }

    void ReleaseReferences() override;

private:
    bool _toggled = false;
    vx::Event<bool> _toggleChange;
};

} // namespace Vexlings::Game::Menu
