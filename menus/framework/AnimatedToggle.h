#pragma once
// A panel that slides in and out of the screen from one side; its state says whether it is in.

#include "base/Enum.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

class AnimatedToggle : public Engine::ComponentBase<AnimatedToggle> {
public:
    VX_ENUM_IN_CLASS(ToggleDirection, std::uint8_t, (Top, 0), (Left, 1), (Bottom, 2), (Right, 3));

    bool Toggled() const noexcept { return _toggled; }
    void Toggle() { _toggled = !_toggled; }

private:
    bool _toggled = false;
};

} // namespace Vexlings::Game::Menu
