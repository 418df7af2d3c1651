#pragma once
// Reports every input's press and release by its id (a mouse button's or a finger's), touches
// included.

#include "battle/presentation/input/InputManager.h"

#include "base/types/Event.h"

#include <map>

namespace Vexlings::Game::Battlefield {

class Click final : public InputManager::InputAction {
public:
    // The two events of one input id.
    struct MouseButtonActions {
        vx::Event<const FingerInfo&> MouseDown;
        vx::Event<const FingerInfo&> MouseUp;
        void RemoveBindings() {
            MouseDown.Clear();
            MouseUp.Clear();
        }
    };

    // Made on first use.
    MouseButtonActions& operator[](InputId id) { return _actions[id]; }

protected:
    void HandleNewInputInternal(const FingerInfo& info) override;
    void HandleTerminatedInputInternal(const FingerInfo& info) override;

private:
    std::map<InputId, MouseButtonActions> _actions;
};

} // namespace Vexlings::Game::Battlefield
